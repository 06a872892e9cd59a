/*
 * Builds the account header as one button with the arrow and the two labels as children on top of
 * it. The constructor sets colours and how the texts share the width, and showAccount fills the
 * labels and reveals them. resizeEvent places the button, the arrow and the label area by hand,
 * while constraints place the labels inside that area. Clicks are left to the screen, which
 * connects to the button.
 */
#include "features/accounts/screens/AccountBand.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "platform/views/ElidingLabel.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "platform/views/VisualFormat.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/MissingValue.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

namespace {

constexpr int accountBandArrowSide = 16;
// The labels end where the arrow's room begins.
constexpr int accountBandArrowRoom = 40;

} // namespace

AccountBand::AccountBand(const QColor &arrowTint, QWidget *parent)
    : QWidget(parent),
      m_button(new ZELUIButton(this)),
      m_arrow(new TintedImageView(imageNamed(QStringLiteral("arrow_rigth")), m_button)),
      m_labels(new QWidget(m_button)),
      m_description(new ElidingLabel(m_labels)),
      m_number(new ElidingLabel(m_labels))
{
    View::setBackgroundColor(this, BrandPalette::brandGreen());
    m_button->setHighlitedBackgroundColor(BrandPalette::secondaryGreen());
    m_arrow->setTintColor(arrowTint);
    // Mouse events pass through to the button beneath, so a press on the arrow counts as a press
    // on the button; the label area below does the same.
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_labels->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_labels->hide();
    for (QLabel *label : {m_description, m_number}) {
        // Shows the text as it is; by default a label guesses whether its text is rich text.
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    }
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The number keeps its width; the description gives way.
    m_description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_number->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    const QMap<QString, QWidget *> views{{QStringLiteral("desc"), m_description}, {QStringLiteral("number"), m_number}};
    // In a band 360 wide the label area is 320; a number 110 wide then leaves 320 - 8 - 10 - 110 =
    // 192 for the description.
    VisualFormat::addConstraints(m_labels, QStringLiteral("H:|-8-[desc]-10-[number]|"), {}, views);
    VisualFormat::addConstraints(m_labels, QStringLiteral("V:|-20-[desc]-20-|"), {}, views);
    VisualFormat::addConstraints(m_labels, QStringLiteral("V:|-20-[number]-20-|"), {}, views);
}

void AccountBand::showAccount(const BankAccountWrapper &account)
{
    QFont smaller = m_number->font();
    // Two pixels below the number's font, 15 for 17. QFontInfo gives pixels even for a font set in
    // points, where QFont::pixelSize() is -1. The number's own font stays unchanged, so repeated
    // calls do not shrink the text further.
    smaller.setPixelSize(qMax(1, QFontInfo(smaller).pixelSize() - 2));
    m_description->setFont(smaller);
    m_description->setText(MissingValue::orDash(account.accountDescription));
    m_number->setText(MissingValue::orDash(account.accountNumber));
    m_labels->show();
}

void AccountBand::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_button->setGeometry(rect());
    // Centred in height: in a band of 360 by 70 the arrow sits at (320, 27).
    m_arrow->setGeometry(width() - accountBandArrowRoom, (height() - accountBandArrowSide) / 2, accountBandArrowSide,
                         accountBandArrowSide);
    m_labels->setGeometry(0, 0, qMax(0, width() - accountBandArrowRoom), height());
}
