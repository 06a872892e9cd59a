/*
 * Builds a card tile from stacked child widgets, fills them from a card and reports presses. The
 * buttons speak to the delegate, while the tile body and the strip along its top both end in
 * tapped(). Two inputs decide which buttons take Tab: the geometry set on resize and the shown
 * height given by the stack. The check is run after either one changes, so they may come in any
 * order.
 */
#include "features/cards/cells/CardCell.h"

#include "client/models/cards/CardWrapper.h"
#include "features/cards/cells/CardCellDelegate.h"
#include "features/cards/cells/CardStackLayout.h"
#include "features/cards/cells/CardView.h"
#include "platform/NVLocalized.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/DateNorvik.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr int cardCellInset = 20;
constexpr int cardCellButtonHeight = 36;
constexpr int buttonMargin = 16;
constexpr int buttonGap = 28;
const QString monthFormat = QStringLiteral("MM/yy");

// An invalid date gives an empty text, so the label stays blank; a date in March 2027 reads 03/27.
QString monthText(const QDateTime &date)
{
    return date.isValid() ? DateNorvik::toStringWithFormat(date, monthFormat) : QString();
}

} // namespace

CardCell::CardCell(QWidget *parent)
    : QWidget(parent),
      m_cardView(new CardView(this)),
      m_cardNumberLabel(View::plainLabel(this, 20, Qt::white)),
      m_validFromCaption(View::plainLabel(this, 12, BrandPalette::captionGray())),
      m_validFromLabel(View::plainLabel(this, 17, BrandPalette::brandGreen())),
      m_expiresInCaption(View::plainLabel(this, 12, BrandPalette::captionGray())),
      m_expiresInLabel(View::plainLabel(this, 17, BrandPalette::brandGreen())),
      m_availableBalanceLabel(View::plainLabel(this, 17, BrandPalette::brandGreen())),
      m_availableBalanceInfoLabel(View::plainLabel(this, 12, BrandPalette::captionGray())),
      m_statusLabel(View::plainLabel(this, 17, BrandPalette::brandGreen())),
      m_movBtn(makeButton(NVLocalized("CARD_MOVEMENTS"))),
      m_cancelBtn(makeButton(NVLocalized("CANCEL_CARD"))),
      m_addBtn(makeButton(QStringLiteral("+"))),
      m_topBtn(new ZELUIButton(this))
{
    // The face goes to the bottom of the stack, so the labels and buttons draw over it.
    m_cardView->lower();
    QFont number = m_cardNumberLabel->font();
    number.setBold(true);
    number.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    m_cardNumberLabel->setFont(number);
    m_validFromCaption->setText(NVLocalized("CARD_VALID_FROM"));
    m_expiresInCaption->setText(NVLocalized("CARD_VALID_UNTIL"));
    m_availableBalanceLabel->hide();
    m_availableBalanceInfoLabel->hide();
    m_addBtn->hide();
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->hide();
    // The delegate is looked up at each click rather than captured, so a press after it was
    // replaced goes to the new one, and a press after it was destroyed does nothing.
    connect(m_movBtn, &QAbstractButton::clicked, this, [this] {
        if (CardCellDelegate *target = delegate())
            target->didPressMovementsBtnIn(this);
    });
    connect(m_cancelBtn, &QAbstractButton::clicked, this, [this] {
        if (CardCellDelegate *target = delegate())
            target->didPressCancelCardBtnIn(this);
    });
    connect(m_topBtn, &QAbstractButton::clicked, this, &CardCell::tapped);
    connect(m_addBtn, &QAbstractButton::clicked, this, [this] {
        if (CardCellDelegate *target = delegate())
            target->didPressAddBtnIn(this);
    });
}

ZELUIButton *CardCell::makeButton(const QString &title)
{
    auto *button = new ZELUIButton(this);
    button->setText(View::buttonTitle(title));
    button->setCornerRadius(8);
    button->setTitleColor(BrandPalette::lightBackground());
    button->setNormalBackgroundColor(BrandPalette::brandGreen());
    button->setNormalBorderColor(BrandPalette::brandGreen());
    button->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    button->setHighlitedBorderColor(BrandPalette::lightBackground());
    return button;
}

CardCellDelegate *CardCell::delegate() const
{
    // The pointer is kept as a QObject because QPointer needs one to notice destruction; this cast
    // goes back to the interface and gives null once the object is gone.
    return dynamic_cast<CardCellDelegate *>(m_delegate.data());
}

void CardCell::setDelegate(CardCellDelegate *delegate)
{
    // A delegate that is not a QObject casts to null here, and its presses are then dropped
    // without a word.
    m_delegate = dynamic_cast<QObject *>(delegate);
}

void CardCell::setShownHeight(int height)
{
    m_shownHeight = height;
    takeTabWhereShown();
}

void CardCell::takeTabWhereShown()
{
    for (ZELUIButton *button : {m_movBtn, m_cancelBtn, m_addBtn}) {
        // bottom() is the last row inside the button, hence the strict comparison. On a tile 216
        // high the lower buttons span rows 164 to 199: with 64 shown they take no Tab, with 216
        // shown they do.
        const bool shown = button->geometry().bottom() < m_shownHeight;
        button->setFocusPolicy(shown ? Qt::TabFocus : Qt::NoFocus);
        // Gone under the next tile as this one closed: the keyboard stays on this tile, at its top.
        if (!shown && button->hasFocus())
            m_topBtn->setFocus(Qt::OtherFocusReason);
    }
}

void CardCell::setCard(const std::shared_ptr<CardWrapper> &card)
{
    m_card = card;
    m_cardNumberLabel->setText(card ? card->cardNumber : QString());
    // The top button has no text of its own, so assistive tools are given the card number as its
    // name.
    m_topBtn->setAccessibleName(card ? card->cardNumber : QString());
    // The balance stays hidden on every tile, debit or not.
    m_availableBalanceLabel->hide();
    m_availableBalanceInfoLabel->hide();
    m_validFromLabel->setText(card ? monthText(card->issueDate) : QString());
    m_expiresInLabel->setText(card ? monthText(card->expiryDate) : QString());
    // A cancelled card says so in place of its buttons.
    const bool cancelled = card && card->isCancelled();
    // The bank's own wording wins; the general text steps in when it is empty, as it is right
    // after a cancellation made in the app. The tile copies these values, so a card changed later
    // needs setCard() again.
    m_statusLabel->setText(
        cancelled ? (card->statusDescriptive.isEmpty() ? NVLocalized("CARD_CANCELLED") : card->statusDescriptive)
                  : QString());
    m_statusLabel->setVisible(cancelled);
    m_movBtn->setVisible(!cancelled);
    m_cancelBtn->setVisible(!cancelled);
}

void CardCell::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // Only a left release inside the tile counts: pressing on it and dragging off before letting
    // go reports nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

void CardCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_cardView->setGeometry(rect());
    m_cardNumberLabel->setGeometry(cardCellInset, 18, w - 2 * cardCellInset, 28);
    const int column = (w - 2 * cardCellInset) / 2;
    // The dates start just below the middle. A tile 343 by 216 gives two columns of 151 with their
    // captions at 114.
    const int datesTop = h / 2 + 6;
    m_validFromCaption->setGeometry(cardCellInset, datesTop, column, 16);
    m_validFromLabel->setGeometry(cardCellInset, datesTop + 16, column, 24);
    m_expiresInCaption->setGeometry(cardCellInset + column, datesTop, column, 16);
    m_expiresInLabel->setGeometry(cardCellInset + column, datesTop + 16, column, 24);
    m_availableBalanceInfoLabel->setGeometry(cardCellInset, 52, w - 2 * cardCellInset, 16);
    m_availableBalanceLabel->setGeometry(cardCellInset, 68, w - 2 * cardCellInset, 24);
    const int buttonsTop = h - buttonMargin - cardCellButtonHeight;
    const int buttonWidth = (w - 2 * buttonMargin - buttonGap) / 2;
    m_movBtn->setGeometry(buttonMargin, buttonsTop, buttonWidth, cardCellButtonHeight);
    // Placed from the right edge, so a rounding remainder falls into the gap. At width 343 each
    // button is 141 wide: the first covers 16 to 156 and this one starts at 186, which leaves 29
    // between them instead of 28.
    m_cancelBtn->setGeometry(w - buttonMargin - buttonWidth, buttonsTop, buttonWidth, cardCellButtonHeight);
    m_statusLabel->setGeometry(buttonMargin, buttonsTop, w - 2 * buttonMargin, cardCellButtonHeight);
    m_addBtn->setGeometry(w - cardCellInset - cardCellButtonHeight, 14, cardCellButtonHeight, cardCellButtonHeight);
    // The strip is as high as the part a closed tile shows, so keyboard focus stays visible under
    // the next tile. Clicks on it reach tapped() through this button, not through
    // mouseReleaseEvent().
    m_topBtn->setGeometry(0, 0, w, std::min(h, CardStackLayout::closedPeek));
    m_topBtn->raise();
    // Comes last, as the check compares the button positions just set.
    takeTabWhereShown();
}
