/*
 * Fills a cell with one green button whose title switches between validating and editing a card
 * number. The cell keeps no checked state of its own: the caller sets it, and it changes just the
 * title. Clicks are passed on through validatePressed in either state, so the receiver has to know
 * which one applies.
 */
#include "features/payments/cells/ValidateButtonCell.h"

#include "platform/NVLocalized.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

namespace {

constexpr int validateButtonCellSideInset = 25;
constexpr int topInset = 8;
constexpr qreal validateButtonCellCornerRadius = 10;

} // namespace

ValidateButtonCell::ValidateButtonCell(QWidget *parent)
    : CollectionViewCell(QString::fromLatin1(identifier), parent),
      m_button(new ZELUIButton(this))
{
    m_button->setNormalBackgroundColor(BrandPalette::brandGreen());
    m_button->setHighlitedBackgroundColor(BrandPalette::brandGreen().darker(120));
    m_button->setTitleColor(Qt::white);
    m_button->setCornerRadius(validateButtonCellCornerRadius);
    // Gives the button its first title; without this call it would stay blank until a caller set
    // the state.
    setChecked(false);
    connect(m_button, &QPushButton::clicked, this, &ValidateButtonCell::validatePressed);
}

void ValidateButtonCell::setChecked(bool checked)
{
    m_button->setText(
        NVLocalized(checked ? "Payments.MultiChoice.CardNumber.Edit" : "Payments.MultiChoice.CardNumber.Validate"));
}

void ValidateButtonCell::resizeEvent(QResizeEvent *event)
{
    CollectionViewCell::resizeEvent(event);
    // A cell of 320 x 56 gives a button of 270 x 40 at (25, 8); the lower bound of 0 covers cells
    // smaller than the insets.
    m_button->setGeometry(validateButtonCellSideInset, topInset, qMax(0, width() - 2 * validateButtonCellSideInset),
                          qMax(0, height() - 2 * topInset));
}
