#include "features/transfers/cells/BeneficiaryAvatar.h"

#include "client/models/transfers/BeneficiaryWrapper.h"
#include "platform/views/ImageNamed.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/RemoteImageView.h"

#include <QPainter>
#include <QRegion>

namespace {

constexpr int borderWidth = 2;

} // namespace

BeneficiaryAvatar::BeneficiaryAvatar(int side, QWidget *parent)
    : QWidget(parent),
      m_imageView(new RemoteImageView(this))
{
    setFixedSize(side, side);
    // Inside the ring, whether it shows or not, so the picture keeps its size.
    m_imageView->setGeometry(rect().adjusted(borderWidth, borderWidth, -borderWidth, -borderWidth));
    m_imageView->setMask(QRegion(m_imageView->rect(), QRegion::Ellipse));
    // In its own colours: the empty avatar is an opaque disc, which drawn as a template would be a plain green one.
    m_imageView->setPlaceholder(imageNamed(QStringLiteral("icon_avatar_empty")));
}

void BeneficiaryAvatar::setBeneficiary(const std::shared_ptr<BeneficiaryWrapper> &beneficiary, RemotePictures *pictures)
{
    const QString url = beneficiary ? beneficiary->imageURL : QString();
    m_border = !url.isEmpty();
    m_imageView->setImageWithURL(url, pictures);
    update();
}

void BeneficiaryAvatar::paintEvent(QPaintEvent *)
{
    if (!m_border)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(BrandPalette::brandGreen(), borderWidth));
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}
