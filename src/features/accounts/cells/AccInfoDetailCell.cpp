#include "features/accounts/cells/AccInfoDetailCell.h"

#include "ui/controls/TintedImageView.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

namespace {

constexpr int iconMargin = 15;
const QSize boxSize(30, 20);

} // namespace

AccInfoDetailCell::AccInfoDetailCell(QWidget *parent)
    : TableViewCell(Style::Subtitle, QString::fromLatin1(identifier), parent),
      m_iconView(new TintedImageView(this))
{
    QFont caption = textLabel()->font();
    caption.setPixelSize(14);
    textLabel()->setFont(caption);
    QPalette captionPalette = textLabel()->palette();
    captionPalette.setColor(QPalette::WindowText, Qt::gray);
    textLabel()->setPalette(captionPalette);
    QFont value = detailTextLabel()->font();
    value.setPixelSize(16);
    detailTextLabel()->setFont(value);
    QPalette valuePalette = detailTextLabel()->palette();
    valuePalette.setColor(QPalette::WindowText, BrandPalette::brandGreen());
    detailTextLabel()->setPalette(valuePalette);
    detailTextLabel()->setWordWrap(true);
    m_iconView->hide();
}

void AccInfoDetailCell::setIcon(const QImage &image, bool boxed)
{
    m_iconView->setImage(image);
    m_boxed = boxed;
    m_iconView->setVisible(!image.isNull());
    placeIcon();
}

void AccInfoDetailCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    placeIcon();
}

void AccInfoDetailCell::placeIcon()
{
    const QSize size = m_boxed ? boxSize : m_iconView->image().size();
    m_iconView->setGeometry(width() - iconMargin - size.width(), (height() - size.height()) / 2, size.width(),
                            size.height());
}
