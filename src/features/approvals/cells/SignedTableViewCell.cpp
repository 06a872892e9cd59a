/*
 * Fills one table row with a signer's share, name and signing date. setWrapper sets the texts and
 * then redoes the layout itself, because the name's position depends on whether the date is shown.
 * A null wrapper blanks the row, which also clears what a reused cell showed before.
 */
#include "features/approvals/cells/SignedTableViewCell.h"

#include "client/models/operations/OperationSigningMemberWrapper.h"
#include "platform/views/View.h"
#include "ui/format/DateNorvik.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

namespace {

constexpr int percentageWidth = 56;

} // namespace

SignedTableViewCell::SignedTableViewCell(QWidget *parent)
    : TableViewCell(QString(), parent),
      m_percentageLabel(View::plainLabel(contentView(), 16, BrandPalette::brandGreen())),
      m_nameLabel(View::plainLabel(contentView(), 15, BrandPalette::signatureText())),
      m_dateLabel(View::plainLabel(contentView(), 12, BrandPalette::signatureDateText()))
{
    m_percentageLabel->setAlignment(Qt::AlignCenter);
}

QString SignedTableViewCell::dateText(const QDateTime &date)
{
    return DateNorvik::toStringWithFormat(date, QStringLiteral("dd'/'MMM '/'yyyy'   'HH:mm"));
}

void SignedTableViewCell::setWrapper(const std::shared_ptr<OperationSigningMemberWrapper> &wrapper)
{
    m_wrapper = wrapper;
    m_nameLabel->setText(wrapper ? wrapper->name : QString());
    // A weight above 100 is shown as 100%, so 130 reads the same as 100.
    m_percentageLabel->setText(wrapper ? QString::asprintf("%.0f%%", double(qMin(wrapper->weight, 100.0f)))
                                       : QString());
    const bool signedMember = wrapper && wrapper->date.isValid();
    m_dateLabel->setText(signedMember ? dateText(wrapper->date) : QString());
    m_dateLabel->setVisible(signedMember);
    // The null event asks for a new layout alone; resizeEvent then skips the base class, which
    // expects a real event.
    resizeEvent(nullptr);
}

void SignedTableViewCell::resizeEvent(QResizeEvent *event)
{
    if (event)
        TableViewCell::resizeEvent(event);
    const int w = contentView()->width();
    const int h = contentView()->height();
    m_percentageLabel->setGeometry(8, 0, percentageWidth, h);
    const int left = 8 + percentageWidth + 8;
    // A signed member's name moves up to make room for the date on the line below; read before the cell is shown.
    const int shift = m_dateLabel->isHidden() ? 0 : 10;
    // With a content height of 60 an unsigned name starts at 19. A signed one starts at 9 and ends
    // at 31, just above the date at 32.
    m_nameLabel->setGeometry(left, h / 2 - 11 - shift, w - left - 8, 22);
    m_dateLabel->setGeometry(left, h / 2 + 2, w - left - 8, 18);
}
