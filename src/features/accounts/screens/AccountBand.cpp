#include "features/accounts/screens/AccountBand.h"

#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/controls/TintedImageView.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

namespace {

constexpr int accountBandArrowSide = 16;

} // namespace

AccountBand::AccountBand(const QColor &arrowTint, QWidget *parent)
    : QWidget(parent),
      m_button(new ZELUIButton(this)),
      m_arrow(new TintedImageView(imageNamed(QStringLiteral("arrow_rigth")), m_button))
{
    View::setBackgroundColor(this, BrandPalette::brandGreen());
    m_button->setHighlitedBackgroundColor(BrandPalette::secondaryGreen());
    m_arrow->setTintColor(arrowTint);
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AccountBand::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_button->setGeometry(rect());
    m_arrow->setGeometry(width() - 40, (height() - accountBandArrowSide) / 2, accountBandArrowSide,
                         accountBandArrowSide);
}
