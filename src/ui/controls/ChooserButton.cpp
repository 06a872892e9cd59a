#include "ui/controls/ChooserButton.h"

#include "platform/views/AttributedLabel.h"
#include "platform/views/FocusRing.h"
#include "platform/views/Window.h"

#include <QPainter>

namespace {

// The image's left edge sits this far short of the screen's width, as on the phone.
constexpr int imageInsetFromScreenEdge = 40;
constexpr int imageSide = 16;
// The keyboard's ring runs along the edge, two points wide; the title and the image keep clear of it.
constexpr int ringClearance = 4;

} // namespace

ChooserButton::ChooserButton(QWidget *parent) : QPushButton(parent), m_title(new AttributedLabel(this))
{
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    FocusRing::setInset(this, 0);
}

QString ChooserButton::title() const
{
    return m_title->text();
}

void ChooserButton::setTitle(const QString &title)
{
    m_title->setText(title);
    updateGeometry();
}

void ChooserButton::setAttributedTitle(const AttributedString &title)
{
    m_title->setAttributedText(title);
    updateGeometry();
}

void ChooserButton::setImage(const QImage &image)
{
    m_image = image;
    update();
}

QSize ChooserButton::sizeHint() const
{
    const QSize title = m_title->sizeHint();
    return {2 * ringClearance + title.width() + imageSide + 8, qMax(title.height(), 30)};
}

QRect ChooserButton::imageRect() const
{
    const int left = qMin(width() - imageSide - ringClearance, Window::phoneWidth - imageInsetFromScreenEdge);
    return QRect(qMax(0, left), (height() - imageSide) / 2, imageSide, imageSide);
}

void ChooserButton::paintEvent(QPaintEvent *)
{
    // The row behind it is its background: only the image is drawn.
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(imageRect(), m_image);
}

void ChooserButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    m_title->setGeometry(ringClearance, 0, imageRect().left() - 4 - ringClearance, height());
}
