/*
 * Builds one movement's lines once, in viewDidLoad(), from the movement set beforehand; setting
 * another one later does not redraw them. Four plain text rows come from a pair of parallel lists,
 * and the value row follows with its own attributed label. addRow() gives both kinds the same
 * caption and layout. The bar and the rows are then placed by resizeEvent().
 */
#include "features/cards/screens/CardMovementsDetailViewController.h"

#include "client/models/cards/CardMovementWrapper.h"
#include "features/cards/screens/OwnBar.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/View.h"
#include "ui/format/AttributedStringNorvik.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/DateNorvik.h"
#include "ui/format/MissingValue.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int cardMovementsDetailMargin = 16;

// "CREDIT" above zero, "DEBIT" below; "-" for a zero, which moved nothing, and for an amount that is not a number.
QString movementType(const Decimal &amount)
{
    // The order matters: not-a-number and zero are ruled out first, so the sign test below sees
    // real amounts only. So "-12.50" gives DEBIT, "12.50" gives CREDIT and "0" gives the dash.
    if (amount.isNaN() || CurrencyFormat::showsZero(amount))
        return MissingValue::orDash(QString());
    return NVLocalized(amount.isNegative() ? "DEBIT" : "CREDIT");
}

} // namespace

CardMovementsDetailViewController::CardMovementsDetailViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void CardMovementsDetailViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    m_navBar = OwnBar::make(this, NVLocalized("MOVEMENT_DETAIL"), [this] { closeBtnPressed(); });
    m_rows = new QWidget(this);
    auto *layout = new QVBoxLayout(m_rows);
    layout->setContentsMargins(cardMovementsDetailMargin, cardMovementsDetailMargin, cardMovementsDetailMargin,
                               cardMovementsDetailMargin);
    layout->setSpacing(cardMovementsDetailMargin);

    // Stands in when no movement was set, so the rows are still built. It must live as long as the
    // reference below, which may point to it.
    const CardMovementWrapper empty;
    const CardMovementWrapper &movement = m_movement ? *m_movement : empty;
    const Decimal amount = Decimal::exactFromString(movement.amount);
    const QStringList details{movement.movementDescription, movement.terminalLocation,
                              DateNorvik::toStringWithAppFormat(movement.requestDateTime), movementType(amount)};
    const char *const titles[] = {"TRANSFER_DESCRIPTION", "Generic.Local", "OPERATION_DATE", "BANK_CHECK_TYPE"};
    // Titles and details are matched by position and the loop runs over the details, so a new
    // detail needs its title at the same place, or the read goes past the array.
    for (int row = 0; row < details.size(); ++row) {
        // Made without a parent: the row's layout in addRow() gives it one.
        QLabel *detail = View::plainLabel(nullptr, 16, BrandPalette::brandGreen());
        detail->setText(details.at(row));
        detail->setWordWrap(true);
        m_detailLabels.append(detail);
        addRow(titles[row], detail);
    }
    m_valueLabel = new AttributedLabel;
    QFont font = m_valueLabel->font();
    font.setPixelSize(16);
    m_valueLabel->setFont(font);
    m_valueLabel->setTextColor(BrandPalette::brandGreen());
    m_valueLabel->setAttributedText(AttributedStringNorvik::formatValueString(amount, movement.currency));
    // This row adds a title but no entry in m_detailLabels, so title 4 has no counterpart in that
    // list.
    addRow("VALUE", m_valueLabel);
    // Takes up the spare height, which keeps the rows together at the top.
    layout->addStretch();
}

QWidget *CardMovementsDetailViewController::addRow(const char *titleKey, QWidget *detail)
{
    auto *row = new QWidget(m_rows);
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel *title = View::plainLabel(row, 13, BrandPalette::captionGray());
    title->setText(NVLocalized(titleKey));
    m_titleLabels.append(title);
    column->addWidget(title);
    column->addWidget(detail);
    m_rows->layout()->addWidget(row);
    return row;
}

void CardMovementsDetailViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // A resize can come before viewDidLoad() has made the bar and the rows.
    if (!m_navBar)
        return;
    m_navBar->setGeometry(0, 0, width(), OwnBar::height);
    m_rows->setGeometry(0, OwnBar::height, width(), height() - OwnBar::height);
}

void CardMovementsDetailViewController::closeBtnPressed()
{
    dismissViewController(true);
}
