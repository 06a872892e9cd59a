#include "features/payments/cells/PaymentsMenuCell.h"

#include "platform/views/View.h"
#include "ui/extensions/RoundView.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/RemoteImageView.h"
#include "ui/views/TintedImageView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int logoSide = 36;
constexpr int containerSide = 40;
constexpr int paymentsMenuCellArrowSide = 18;

} // namespace

PaymentsMenuCell::PaymentsMenuCell(Style style, QWidget *parent)
    : CollectionViewCell(QString(), parent),
      m_logoView(new RemoteImageView),
      m_titleLabel(View::plainLabel(contentView(), 16, Qt::black)),
      m_arrowView(new TintedImageView(contentView()))
{
    View::setTag(m_logoView, logoTag);
    View::setTag(m_titleLabel, titleTag);
    View::setTag(m_arrowView, arrowTag);
    m_logoView->setFixedSize(logoSide, logoSide);
    m_arrowView->setFixedSize(paymentsMenuCellArrowSide, paymentsMenuCellArrowSide);
    m_titleLabel->setWordWrap(true);
    // Operator rows hide the logo; their titles stay in line with their company's.
    QSizePolicy logoPolicy = m_logoView->sizePolicy();
    // Without this the layout would close the gap of a hidden logo and the title would move left.
    logoPolicy.setRetainSizeWhenHidden(true);
    m_logoView->setSizePolicy(logoPolicy);

    auto *layout = new QHBoxLayout(contentView());
    layout->setContentsMargins(12, 0, 16, 0);
    layout->setSpacing(12);
    if (style == Style::Category) {
        auto *container = new QWidget(contentView());
        container->setFixedSize(containerSide, containerSide);
        auto *inside = new QHBoxLayout(container);
        // The margins fill the container exactly: 2 + 36 + 2 = 40.
        inside->setContentsMargins(2, 2, 2, 2);
        inside->addWidget(m_logoView);
        RoundView::roundView(container);
        RoundView::roundViewWithShadow(container);
        layout->addWidget(container);
    } else {
        RoundView::roundView(m_logoView);
        // Spacers of (40 - 36) / 2 = 2 on both sides stand in for the container's margins. The
        // title starts at 12 + 40 + 12 = 64 in either style.
        layout->addSpacing((containerSide - logoSide) / 2);
        layout->addWidget(m_logoView);
        layout->addSpacing((containerSide - logoSide) / 2);
    }
    // The stretch gives the title all the spare width, which keeps the arrow at the right edge.
    layout->addWidget(m_titleLabel, 1);
    layout->addWidget(m_arrowView);
}

void PaymentsMenuCell::setPlaceholderName(const QString &name)
{
    const qreal scale = devicePixelRatioF();
    // The image is allocated in device pixels but painted in logical ones: at a ratio of 2 it
    // holds 72 x 72 pixels while the code below still draws in a 36 x 36 area. The ratio must be
    // set before the painter starts.
    QImage disc(QSize(logoSide, logoSide) * scale, QImage::Format_ARGB32_Premultiplied);
    disc.setDevicePixelRatio(scale);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BrandPalette::lightGreen());
    const QRectF area(0, 0, logoSide, logoSide);
    painter.drawEllipse(area);
    QFont font = m_titleLabel->font();
    font.setPixelSize(logoSide / 2);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(BrandPalette::brandGreen());
    // Trimming first keeps a leading space from becoming the letter; an empty name leaves a plain
    // disc.
    painter.drawText(area, Qt::AlignCenter, name.trimmed().left(1).toUpper());
    painter.end();
    m_logoView->setPlaceholder(disc);
}
