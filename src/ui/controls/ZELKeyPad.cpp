/*
 * Draws a grid of keys described by strings and turns a pressed cell into a call on the delegate.
 * The type and mode choose the rows, and the rows alone decide the geometry: they share the height
 * equally, and the keys of a row share its width. Touch and mouse positions go to m_touches, whose
 * highlights are painted over the keys. A key's string serves both drawing and pressing: a leading
 * underscore marks a special key, which may name an image, a text or both. The delegate can also
 * supply icons the pad does not draw itself.
 */
#include "ui/controls/ZELKeyPad.h"

#include "platform/views/ImageNamed.h"
#include "ui/controls/Shapes.h"
#include "ui/controls/ZELKeyPadDelegate.h"
#include "ui/extensions/SimpleResize.h"
#include "ui/views/Animation.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>

#include <cmath>

namespace {

// Stands between the image name and the text in a key that shows both.
const QString imageSeparator = QStringLiteral("<&img>");
// One id for press, move and release, so that m_touches can follow the mouse as a single touch.
constexpr int mouseTouchId = -1;

// Splits at each single space; two in a row would make an empty key.
QStringList keys(const char *spaced)
{
    return QString::fromUtf8(spaced).split(u' ');
}

QList<QStringList> pinRows()
{
    return {keys("1 2 3"), keys("4 5 6"), keys("7 8 9"), {"_imgDraw:arrow_left", "0", "_imgDraw:cross"}};
}

QList<QStringList> textRows(quint64 mode)
{
    const QStringList specialKeys = {"_imgDraw:backspace", "_imgDraw:space", "_imgDraw:enter"};
    if (mode == 1) {
        // The last key of the fourth row, "__", is a special key named "_": it is drawn as "_" and
        // reaches the delegate through didPressSpecialKey, not didPressKey.
        return {keys("1 2 3 4 5 6 7 8 9 0"), keys("Q W E R T Y U I O P"), keys("A S D F G H J K L \u00C7"),
                keys("Z X C V B N M ; : __"), QStringList{"_imgDraw:shift_selected"} + specialKeys};
    }
    // Caps lock keeps the lower-case letters; only its shift key differs.
    return {keys("1 2 3 4 5 6 7 8 9 0"), keys("q w e r t y u i o p"), keys("a s d f g h j k l \u00E7"),
            keys("z x c v b n m , . -"),
            QStringList{mode == 0 ? "_imgDraw:shift" : "_imgDraw:shift_caps"} + specialKeys};
}

// Fitted into the size when larger, never enlarged.
QImage fitted(const QImage &image, const QSizeF &size)
{
    // Measured in points, not pixels: an image 48 pixels wide at a device ratio of 2 counts as 24.
    const QSizeF points = image.deviceIndependentSize();
    if (points.width() <= size.width() && points.height() <= size.height())
        return image;
    return SimpleResize::imageByScalingAspectFitSize(image, size);
}

} // namespace

ZELKeyPad::ZELKeyPad(QWidget *parent) : QWidget(parent), m_touches(this)
{
    // Without this attribute Qt hands touches over as mouse events, and only one finger could be
    // followed.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setRowsForType(0);
}

ZELKeyPad::~ZELKeyPad() = default;

void ZELKeyPad::setType(qint64 type)
{
    m_type = type;
    setRowsForType(quint64(type));
}

// Rebuilds the rows of the current type; the mode makes a difference to type 1 alone.
void ZELKeyPad::setMode(quint64 mode)
{
    m_mode = mode;
    setRowsForType(quint64(m_type));
}

// Type 2 leaves the rows as they are, for those given through setRows. Other unknown types clear
// them, and so does a negative one, which becomes a huge number when setType casts it.
void ZELKeyPad::setRowsForType(quint64 type)
{
    if (type == 0)
        m_rows = pinRows();
    else if (type == 1)
        m_rows = textRows(m_mode);
    else if (type != 2)
        m_rows.clear();
    update();
}

// Does not touch the type: under type 0 or 1 the next setMode or setType puts the built-in rows
// back, so set type 2 to keep these.
void ZELKeyPad::setRows(const QList<QStringList> &rows)
{
    m_rows = rows;
    update();
}

void ZELKeyPad::setKeyColor(const QColor &color)
{
    m_keyColor = color;
    update();
}

void ZELKeyPad::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void ZELKeyPad::setSelectedButtonColor(const QColor &color)
{
    m_selectedButtonColor = color;
    update();
}

void ZELKeyPad::setSelectedKeyColor(const QColor &color)
{
    m_selectedKeyColor = color;
    update();
}

void ZELKeyPad::setFontSize(qint64 size)
{
    m_fontSize = size;
    update();
}

void ZELKeyPad::setBordersEnabled(bool enabled)
{
    m_bordersEnabled = enabled;
    update();
}

// Kept as a fraction so that the rows fill the pad exactly: 4 rows in 250 are 62.5 each.
double ZELKeyPad::heightForLine() const
{
    return m_rows.isEmpty() ? 0 : double(height()) / m_rows.size();
}

double ZELKeyPad::widthForLine(qint64 row) const
{
    // A row without keys has no key width: nothing to divide the width by.
    if (row < 0 || row >= m_rows.size() || m_rows[row].isEmpty())
        return 0;
    return double(width()) / m_rows[row].size();
}

// Gives the column as x and the row as y. A point outside the pad counts for the nearest edge key:
// with the PIN rows in 300 by 200, keys are 100 by 50, so (250, 120) is column 2 of row 2, the
// "9", and (310, -5) is the "3". Nothing comes back only when there are no rows or the row found
// has no keys.
std::optional<QPoint> ZELKeyPad::itemForPoint(const QPointF &point) const
{
    if (m_rows.isEmpty())
        return std::nullopt;
    const int lastRow = int(m_rows.size()) - 1;
    const double lineHeight = heightForLine();
    // In a pad without height the sign of y picks the first or the last row, which avoids a
    // division by zero; the column does the same without width.
    const int row = lineHeight > 0 ? std::clamp(int(std::floor(point.y() / lineHeight)), 0, lastRow)
                                   : (point.y() < 0 ? 0 : lastRow);
    const int keyCount = int(m_rows[row].size());
    if (keyCount == 0)
        return std::nullopt;
    const double keyWidth = widthForLine(row);
    const int column = keyWidth > 0 ? std::clamp(int(std::floor(point.x() / keyWidth)), 0, keyCount - 1)
                                    : (point.x() < 0 ? 0 : keyCount - 1);
    return QPoint(column, row);
}

// An item whose row no longer exists gets a rectangle of no width.
QRectF ZELKeyPad::keyRect(const QPoint &item) const
{
    const double keyWidth = widthForLine(item.y());
    const double lineHeight = heightForLine();
    return QRectF(item.x() * keyWidth, item.y() * lineHeight, keyWidth, lineHeight);
}

// Sends one press to the delegate. The item is checked against the rows as they are now, since a
// change of mode or type may have replaced those it was found in.
void ZELKeyPad::keyPressed(const QPoint &item)
{
    if (item.y() < 0 || item.y() >= m_rows.size() || item.x() < 0 || item.x() >= m_rows[item.y()].size())
        return;
    // A copy, because setMode below replaces the rows it comes from.
    const QString key = m_rows[item.y()][item.x()];
    // Ordinary keys send their own label. Without a delegate nothing happens at all, so a shift
    // key does not change the mode either.
    if (!key.startsWith(u'_') || !m_delegate) {
        if (m_delegate)
            m_delegate->didPressKey(this, key);
        return;
    }
    const QString name = key.mid(1);
    // Each test falls through to the next when the delegate does not take the press.
    if (name.contains(QStringLiteral("shift"))) {
        const quint64 previous = m_mode;
        // Goes 0, 1, 2 and back to 0; a mode of 3 or more stays. Changed before the delegate is
        // asked, so that it hears the new mode, and put back below if it declines.
        if (m_mode < 3)
            setMode((m_mode + 1) % 3);
        if (m_delegate->didPressShiftKey(this, name, m_mode))
            return;
        setMode(previous);
    }
    // Tested before the space key, because "backspace" also contains "space" and would otherwise
    // be offered as a blank first.
    if ((name.contains(QStringLiteral("backspace")) || name.contains(QStringLiteral("arrow_left")))
        && m_delegate->didPressBackSpaceKey(this, name))
        return;
    if (name.contains(QStringLiteral("space")) && m_delegate->didPressKey(this, QStringLiteral(" ")))
        return;
    if (name.contains(QStringLiteral("enter")) && m_delegate->didPressProceedKey(this, name))
        return;
    if (name.contains(QStringLiteral("cross")) && m_delegate->didPressClearKey(this, name))
        return;
    // Receives what no test above matched or the delegate declined. The name keeps its image
    // prefix, as in "imgDraw:enter".
    m_delegate->didPressSpecialKey(this, name);
}

QList<QPoint> ZELKeyPad::highlightedKeys() const
{
    QList<QPoint> keys;
    for (const KeyPadTouches::Shown &shown : m_touches.highlights())
        keys.append(shown.item);
    return keys;
}

// Drawing.

void ZELKeyPad::paintEvent(QPaintEvent *)
{
    if (m_rows.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = this->font();
    // QFont does not accept a pixel size of 0 or less.
    font.setPixelSize(int(std::max<qint64>(1, m_fontSize)));
    for (int row = 0; row < m_rows.size(); ++row) {
        for (int column = 0; column < m_rows[row].size(); ++column) {
            const QRectF rect = keyRect(QPoint(column, row));
            if (m_bordersEnabled) {
                painter.setPen(QPen(m_borderColor, 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
            }
            drawKey(painter, m_rows[row][column], rect, font);
        }
    }
    // The highlights: a shape as large as the key with corners of half its shorter side, scaled about the
    // key's centre and clipped to the key.
    QColor highlight = m_selectedButtonColor;
    // Replaces whatever alpha the colour had, so that the key's label shows through the highlight
    // painted over it.
    highlight.setAlphaF(0.3f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(highlight);
    for (const KeyPadTouches::Shown &shown : m_touches.highlights()) {
        const QRectF rect = keyRect(shown.item);
        const qreal radius = std::min(rect.width(), rect.height()) / 2;
        // Saved for each highlight, or its clip and scale would carry over to the next.
        painter.save();
        painter.setClipRect(rect);
        // The origin moves to the key's centre before scaling, so the shape grows evenly: at scale
        // 0.5 a key of 100 by 50 gets a shape of 50 by 25 in its middle.
        painter.translate(rect.center());
        painter.scale(shown.scale, shown.scale);
        painter.drawRoundedRect(QRectF(-rect.width() / 2, -rect.height() / 2, rect.width(), rect.height()), radius,
                                radius);
        painter.restore();
    }
}

// Chooses by the key's form: "A" and "_A" both draw the text A, "_img:" takes a named image and
// "_imgDraw:" a drawn icon.
void ZELKeyPad::drawKey(QPainter &painter, const QString &key, const QRectF &rect, const QFont &font) const
{
    painter.setFont(font);
    painter.setPen(m_keyColor);
    if (!key.startsWith(u'_')) {
        drawVerticalyCenteredText(painter, key, rect);
        return;
    }
    const QString name = key.mid(1);
    const bool resource = name.startsWith(QStringLiteral("img:"));
    const bool drawn = name.startsWith(QStringLiteral("imgDraw:"));
    if (!resource && !drawn) {
        drawVerticalyCenteredText(painter, name, rect);
        return;
    }
    // The prefix, 4 or 8 characters long, is cut off first: "imgDraw:enter<&img>OK" leaves "enter"
    // and "OK".
    const QStringList parts = name.mid(resource ? 4 : 8).split(imageSeparator);
    const QImage image = resource ? imageNamed(parts.first())
                                  : drawnImageWithName(parts.first(), QSizeF(m_fontSize + 4, m_fontSize + 4));
    if (parts.size() == 1) {
        drawSingleImage(painter, image, rect);
        return;
    }
    // Image and text side by side: margins of 8 points around two boxes of equal width.
    const qreal box = (rect.width() - 24) / 2;
    // A key 124 wide has boxes of 50: the image from 8 to 58, the text from 66 to 116. Without an
    // image the text still keeps to the right box.
    if (!image.isNull()) {
        const QImage scaled = fitted(image, QSizeF(box, rect.height()));
        const QSizeF size = scaled.deviceIndependentSize();
        const QPointF centre(rect.x() + 8 + box / 2, rect.y() + rect.height() / 2);
        painter.drawImage(centre - QPointF(size.width() / 2, size.height() / 2), scaled);
    }
    drawVerticalyCenteredText(painter, parts.last(), QRectF(rect.x() + 16 + box, rect.y(), box, rect.height()));
}

void ZELKeyPad::drawSingleImage(QPainter &painter, const QImage &image, const QRectF &rect) const
{
    if (image.isNull())
        return;
    const QImage scaled = fitted(image, rect.size());
    const QSizeF size = scaled.deviceIndependentSize();
    painter.drawImage(
        QPointF(rect.x() + rect.width() / 2 - size.width() / 2, rect.y() + rect.height() / 2 - size.height() / 2),
        scaled);
}

void ZELKeyPad::drawVerticalyCenteredText(QPainter &painter, const QString &text, const QRectF &rect) const
{
    const QFontMetricsF metrics(painter.font());
    const qreal textWidth = metrics.horizontalAdvance(text);
    // The spare width is rounded down before halving: a text of 33.4 in 100 leaves 66, so it
    // starts 33 in. A text wider than the key sticks out on both sides.
    const qreal x = rect.x() + std::floor(rect.width() - textWidth) * 0.5;
    const qreal y = rect.y() + std::floor(rect.height() - metrics.height()) * 0.5;
    // Raised by a baseline offset of 1 point.
    painter.drawText(QPointF(x, y + metrics.ascent() - 1), text);
}

// Icons.

QImage ZELKeyPad::iconImage(const QSizeF &size, const std::function<void(QPainter &)> &draw) const
{
    // An empty size gives a null image, which the drawing code skips.
    if (size.isEmpty())
        return {};
    return Animation::createImageWithSize(this, size, [&](QPainter &context) {
        QPen pen(m_keyColor, 2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        context.setPen(pen);
        context.setBrush(Qt::NoBrush);
        draw(context);
    });
}

// Called at each painting of an icon key, so the icon follows the present key colour and font
// size. Names must match exactly here; others are left to the delegate. The cross and the plain
// arrows take their size from the font size, not from the size passed.
QImage ZELKeyPad::drawnImageWithName(const QString &name, const QSizeF &size) const
{
    if (name == QStringLiteral("backspace"))
        return imageBackspaceWithSize(size);
    if (name == QStringLiteral("enter"))
        return imageEnterWithSize(size);
    if (name == QStringLiteral("shift"))
        return imageShiftWithSize(size, 0);
    if (name == QStringLiteral("shift_selected"))
        return imageShiftWithSize(size, 1);
    if (name == QStringLiteral("shift_caps"))
        return imageShiftWithSize(size, 2);
    if (name == QStringLiteral("space"))
        return imageSpaceWithSize(size);
    if (name == QStringLiteral("arrow_up"))
        return imageArrowWithWithSize(size, 2);
    if (name == QStringLiteral("arrow_down"))
        return imageArrowWithWithSize(size, 3);
    if (name == QStringLiteral("arrow_right"))
        return imageArrowWithWithSize(size, 1);
    if (name == QStringLiteral("arrow_left"))
        return imageArrowWithWithSize(size, 0);
    if (name == QStringLiteral("cross"))
        return imageCrossWithWithSize(size);
    return m_delegate ? m_delegate->keyPadIconWithSize(size, name) : QImage();
}

QImage ZELKeyPad::imageBackspaceWithSize(const QSizeF &size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    return iconImage(size, [&](QPainter &context) {
        // In 24 by 24 the shaft runs along y = 12 towards x = 1, and the barbs end at (9, 6) and
        // (9, 18). Stopping at 1 leaves room for half of the 2 wide pen.
        context.drawPath(
            Shapes::bezierPathWithArrowFromPoint(QPointF(w, h / 2), QPointF(1, h / 2), 1, w / 2, w / 3, false));
    });
}

QImage ZELKeyPad::imageEnterWithSize(const QSizeF &size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    return iconImage(size, [&](QPainter &context) {
        QPainterPath path =
            Shapes::bezierPathWithArrowFromPoint(QPointF(w, 3 * h / 4), QPointF(1, 3 * h / 4), 1, w / 2, w / 3, false);
        // The arrow comes back as a closed path, so the hook starts with a move of its own. In 24
        // by 24 it runs (18, 6), (23, 6), (23, 18), down to the arrow's level.
        path.moveTo(3 * w / 4, h / 4);
        path.lineTo(w - 1, h / 4);
        path.lineTo(w - 1, 3 * h / 4);
        context.drawPath(path);
    });
}

QImage ZELKeyPad::imageSpaceWithSize(const QSizeF &size) const
{
    const qreal w = size.width();
    const qreal h = size.height();
    return iconImage(size, [&](QPainter &context) {
        // An open tray: in 24 by 24 from (1, 8) down to (1, 16), across to (23, 16) and up to (23,
        // 8).
        QPainterPath path(QPointF(1, h / 2 - h / 6));
        path.lineTo(1, h / 2 + h / 6);
        path.lineTo(w - 1, h / 2 + h / 6);
        path.lineTo(w - 1, h / 2 - h / 6);
        context.drawPath(path);
    });
}

// State 0 is an outlined arrow pointing up, 1 a filled one, 2 a filled one with a bar beneath; a
// higher state gives a null image.
QImage ZELKeyPad::imageShiftWithSize(const QSizeF &size, quint64 state) const
{
    if (state > 2)
        return {};
    const qreal w = size.width();
    const qreal h = size.height();
    return iconImage(size, [&](QPainter &context) {
        const QPainterPath arrow = Shapes::bezierPathWithArrowFromPoint(
            QPointF(w / 2, 4 * h / 5), QPointF(w / 2, h / 5), w / 3, w / 1.5, w / 3, true);
        if (state == 0) {
            context.drawPath(arrow);
            return;
        }
        context.fillPath(arrow, m_keyColor);
        // The bar lies 4 below the arrow's tail and is as wide as it: in 30 by 30 from (10, 28) to
        // (20, 28).
        if (state == 2)
            context.drawLine(QPointF(w / 2 - w / 6, 4 * h / 5 + 4), QPointF(w / 2 + w / 6, 4 * h / 5 + 4));
    });
}

QImage ZELKeyPad::imageCrossWithWithSize(const QSizeF &) const
{
    // A font size of 20 gives a square of 19; a font size of 1 or less gives no image.
    const qreal s = qreal(m_fontSize - 1);
    return iconImage(QSizeF(s, s), [&](QPainter &context) {
        context.drawLine(QPointF(1, 1), QPointF(s - 1, s - 1));
        context.drawLine(QPointF(s - 1, 1), QPointF(1, s - 1));
    });
}

// Directions are 0 left, 1 right, 2 up and 3 down.
QImage ZELKeyPad::imageArrowWithWithSize(const QSizeF &, quint64 direction) const
{
    const qreal s = qreal(m_fontSize - 1);
    const QPointF left(1, s / 2), right(s, s / 2), top(s / 2, 1), bottom(s / 2, s);
    QPointF from, to;
    switch (direction) {
    case 0:
        from = right;
        to = left;
        break;
    case 1:
        from = left;
        to = right;
        break;
    case 2:
        from = bottom;
        to = top;
        break;
    case 3:
        from = top;
        to = bottom;
        break;
    default:
        return {}; // no direction, no arrow
    }
    return iconImage(QSizeF(s, s), [&](QPainter &context) {
        // The head is as wide as the square, so the strokes start in its corners: pointing left in
        // 19 they run from (19, 0) and (19, 19) to (1, 9.5).
        context.drawPath(Shapes::bezierPathWithNoTailArrowFromPoint(from, to, s));
    });
}

// Touches: the mouse is one more finger.

bool ZELKeyPad::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // One event carries several fingers, each with its own state, so the point's state decides
        // and not the event's type. Fingers that have not moved are passed over.
        for (const QEventPoint &point : static_cast<QTouchEvent *>(event)->points()) {
            if (point.state() == QEventPoint::Pressed)
                m_touches.began(point.id(), point.position());
            else if (point.state() == QEventPoint::Updated)
                m_touches.moved(point.id(), point.position());
            else if (point.state() == QEventPoint::Released)
                m_touches.ended(point.id(), point.position());
        }
        // A touch whose begin is not accepted brings no further updates here, and Qt may repeat it
        // as mouse events.
        event->accept();
        return true;
    case QEvent::TouchCancel:
        m_touches.cancelAll();
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void ZELKeyPad::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_touches.began(mouseTouchId, event->position());
}

void ZELKeyPad::mouseMoveEvent(QMouseEvent *event)
{
    // Without mouse tracking, moves arrive while some button is held, perhaps not the left one, so
    // moved can get this id without a began before it.
    m_touches.moved(mouseTouchId, event->position());
}

void ZELKeyPad::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_touches.ended(mouseTouchId, event->position());
}

void ZELKeyPad::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A pad hidden under a held finger may not see the release, so its touches are dropped here.
    m_touches.cancelAll();
}
