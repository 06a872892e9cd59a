/*
 * Styles the two labels of a subtitle cell as caption and value and adds a button that carries the
 * icon. A click on the button leaves the cell as iconTapped, and both a new icon and a resize go
 * through placeIcon, so the button follows the image and the cell's size.
 */
#include "features/accounts/cells/AccInfoDetailCell.h"

#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QToolButton>

namespace {

constexpr int iconMargin = 15;
const QSize boxSize(30, 20);

} // namespace

AccInfoDetailCell::AccInfoDetailCell(QWidget *parent)
    : TableViewCell(Style::Subtitle, QString::fromLatin1(identifier), parent),
      m_iconButton(new QToolButton(this))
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
    m_iconButton->setAutoRaise(true);
    m_iconButton->setCursor(Qt::PointingHandCursor);
    m_iconButton->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    connect(m_iconButton, &QToolButton::clicked, this, &AccInfoDetailCell::iconTapped);
    // Hidden until setIcon brings an image that is not null.
    m_iconButton->hide();
}

void AccInfoDetailCell::setIcon(const QImage &image, bool boxed)
{
    m_iconButton->setIcon(QIcon(QPixmap::fromImage(image)));
    // The size is stored because placeIcon needs it again at each resize, so it must be set before
    // the call below.
    m_iconSize = boxed ? boxSize : image.size();
    m_iconButton->setIconSize(m_iconSize);
    m_iconButton->setVisible(!image.isNull());
    placeIcon();
}

void AccInfoDetailCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    placeIcon();
}

void AccInfoDetailCell::placeIcon()
{
    // The icon stays where it was drawn; the tap target grows around it.
    const QRect icon(width() - iconMargin - m_iconSize.width(), (height() - m_iconSize.height()) / 2,
                     m_iconSize.width(), m_iconSize.height());
    // With a cell of 320 x 60 and a boxed icon, the icon lies at 275, 20 and the 44 x 44 target at
    // 268, 8. An icon larger than tapSide keeps its own size.
    QRect target(0, 0, qMax(tapSide, icon.width()), qMax(tapSide, icon.height()));
    target.moveCenter(icon.center());
    m_iconButton->setGeometry(target);
}
