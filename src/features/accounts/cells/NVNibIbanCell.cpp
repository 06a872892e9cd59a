/*
 * Shows one bank account as a four-row table inside a rounded card with a shadow. The cell is its
 * own table's data source and delegate: setAccount stores the account and reloads, and the table
 * then asks back for row count, heights and contents. Rows are made by makeRow, reused under one
 * identifier and refilled from m_account. A resize fits the table, cuts the corners and reloads,
 * because row heights and strip widths follow the table's size.
 */
#include "features/accounts/cells/NVNibIbanCell.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/views/View.h"
#include "platform/views/ViewEffect.h"
#include "ui/format/MissingValue.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QPainterPath>
#include <QRegion>

namespace {

constexpr qreal nibIbanCellCornerRadius = 10;
constexpr int nibIbanCellStripHeight = 2;

// A row with the white strip along its top.
TableViewCell *makeRow()
{
    auto *row = new TableViewCell(TableViewCell::Style::Subtitle, QString::fromLatin1(NVNibIbanCell::rowIdentifier));
    auto *strip = new QWidget(row);
    View::setBackgroundColor(strip, Qt::white);
    // cellForRowAtIndexPath finds the strip again by this name; the two must match, or the lookup
    // there returns null.
    strip->setObjectName(QStringLiteral("strip"));
    QPalette palette = row->detailTextLabel()->palette();
    palette.setColor(QPalette::WindowText, BrandPalette::brandGreen());
    row->detailTextLabel()->setPalette(palette);
    return row;
}

} // namespace

NVNibIbanCell::NVNibIbanCell(QWidget *parent) : CollectionViewCell(QString::fromLatin1(identifier), parent)
{
    setBackgroundColor(Qt::white);
    ViewEffect::of(this)->setShadow(QColor(0, 0, 0, 80), 2, QPointF(2, 0));
    m_tableView = new TableView(contentView());
    View::setBackgroundColor(m_tableView, Qt::transparent);
    m_tableView->setAllowsSelection(false);
    m_tableView->registerCell(QString::fromLatin1(rowIdentifier), makeRow);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

// A null account is accepted: the rows then show the general captions with placeholder values.
void NVNibIbanCell::setAccount(const std::shared_ptr<BankAccountWrapper> &account)
{
    m_account = account;
    m_tableView->reloadData();
}

int NVNibIbanCell::numberOfRowsInSection(TableView *, int)
{
    return rows;
}

int NVNibIbanCell::heightForRowAtIndexPath(TableView *tableView, const IndexPath &)
{
    // Integer division: a table 203 pixels high gives rows of 50, and the last 3 pixels stay free.
    return tableView->height() / rows;
}

TableViewCell *NVNibIbanCell::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *row = tableView->dequeueReusableCell(QString::fromLatin1(rowIdentifier), indexPath);
    row->setSeparatorInset(0);
    // No layout manages the strip, so its width is set at each fill; a row reused after a resize
    // would otherwise keep the old one.
    row->findChild<QWidget *>(QStringLiteral("strip"))->setGeometry(0, 0, tableView->width(), nibIbanCellStripHeight);
    const BankAccountWrapper *account = m_account.get();
    QString caption;
    QString value;
    // Starts from white for every row, since a reused row may still have the tinted background of
    // another one.
    QColor background = Qt::white;
    switch (indexPath.row()) {
    case 0:
        caption = account ? account->accountDescription : NVLocalized("ACCOUNT_NAME");
        value = MissingValue::orDash(account ? account->accountNumber : QString());
        break;
    case 1:
        caption = NVLocalized("NIB");
        value = MissingValue::orDash(account ? account->nib : QString());
        background = BrandPalette::lightBackground();
        break;
    case 2:
        caption = NVLocalized("IBAN");
        value = MissingValue::orDash(account ? account->iban : QString());
        background = BrandPalette::lightBackground();
        break;
    // Row 3, the last of the four; its value is shown as it stands, without the dash used for the
    // others.
    default:
        caption = NVLocalized("SWIFT");
        value = account ? account->swift : QString();
        break;
    }
    row->setBackgroundColor(background);
    row->textLabel()->setText(caption);
    row->detailTextLabel()->setText(value);
    return row;
}

void NVNibIbanCell::resizeEvent(QResizeEvent *event)
{
    CollectionViewCell::resizeEvent(event);
    // The table needs its new size before the reload below, since the row height is a share of it.
    m_tableView->setGeometry(contentView()->rect());
    // The path is in the cell's coordinates. The mask belongs to the content view, so it is
    // shifted by that view's position: with the view at (4, 4), the point (0, 0) becomes (-4, -4).
    QPainterPath corners;
    corners.addRoundedRect(QRectF(rect()), nibIbanCellCornerRadius, nibIbanCellCornerRadius);
    ViewEffect::of(this)->setClipPath(corners);
    // The rows are opaque, so without a mask Qt would count the clipped-off corners as covered and paint nothing
    // beneath them: black corners after a re-layout or a scroll.
    contentView()->setMask(QRegion(corners.translated(-contentView()->pos()).toFillPolygon().toPolygon()));
    m_tableView->reloadData();
}
