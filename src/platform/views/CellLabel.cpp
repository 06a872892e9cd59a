#include "platform/views/CellLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace {

// Wider than any label: a line breaks only at its line separators.
constexpr qreal unlimitedLineWidth = 1e6;

// Whether Qt draws the font's text on a widget in grey levels only, as it always draws it into an image. Where the
// desktop asks for subpixel antialiasing, text drawn on a widget gets coloured edges instead, which a picture made
// ahead cannot hold. Qt does not tell which, so black text drawn on a white widget is looked at, once per font.
bool fontDrawsGreyText(const QFont &font)
{
    static QHash<QString, bool> grey;
    const QString key = font.key();
    const auto known = grey.constFind(key);
    if (known != grey.constEnd())
        return *known;
    QLabel probe(QStringLiteral("Ag"));
    probe.setFont(font);
    QPalette palette = probe.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    probe.setPalette(palette);
    probe.setAutoFillBackground(true);
    probe.adjustSize();
    const QImage image = probe.grab().toImage().convertToFormat(QImage::Format_RGB32);
    bool onlyGrey = true;
    for (int y = 0; y < image.height() && onlyGrey; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width() && onlyGrey; ++x)
            onlyGrey = qRed(line[x]) == qGreen(line[x]) && qGreen(line[x]) == qBlue(line[x]);
    }
    grey.insert(key, onlyGrey);
    return onlyGrey;
}

} // namespace

CellLabel::CellLabel(QWidget *parent) : ElidingLabel(parent) {}

QSize CellLabel::minimumSizeHint() const
{
    if (!laysOutOnce())
        return ElidingLabel::minimumSizeHint();
    // A long text shrinks to fit, as ElidingLabel's does.
    return QSize(0, sizeHint().height());
}

QSize CellLabel::sizeHint() const
{
    if (!laysOutOnce())
        return ElidingLabel::sizeHint();
    const QSizeF text = wholeLines().size;
    const QMargins frame = contentsMargins();
    return QSize(int(std::ceil(text.width())) + frame.left() + frame.right(),
                 int(std::ceil(text.height())) + frame.top() + frame.bottom())
        .expandedTo(minimumSize());
}

void CellLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        m_laidOut = false;
        m_greyText.reset();
    }
    ElidingLabel::changeEvent(event);
}

void CellLabel::paintEvent(QPaintEvent *event)
{
    if (!laysOutOnce()) {
        ElidingLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (frameShape() != QFrame::NoFrame)
        drawFrame(&painter);
    const Lines &lines = shownLines(contentsRect().width());
    const Placement placement = place(lines);
    // The widget's palette is in the colour group of its state, as a style option's would be.
    const QBrush brush = palette().brush(foregroundRole());
    const qreal ratio = devicePixelRatioF();
    // At a fractional ratio, or through a painter that scales or shifts by part of a pixel (a widget rendered into
    // another picture), the picture would not land on whole device pixels.
    const QTransform device = painter.deviceTransform();
    const bool wholePixels = ratio == std::round(ratio) && device.type() <= QTransform::TxScale && device.m11() == ratio
        && device.m22() == ratio && device.dx() == std::round(device.dx()) && device.dy() == std::round(device.dy());
    if (!wholePixels || !drawsGreyText()) {
        drawLines(painter, lines, placement, brush);
        return;
    }
    const PictureKey key{lines.generation,    placement.area, pictureBox(lines, placement),
                         placement.alignment, brush,          ratio};
    // The label shows nothing there: the painter clips to its rect.
    if (key.box.isEmpty())
        return;
    if (key != m_pictureKey) {
        // One image the label's size is kept, and only the part the last text took is cleared: a new image and its
        // paint engine per text cost more than the drawing.
        const QSize pixels = size() * ratio;
        QRect stale = m_pictureKey.box;
        if (m_picture.size() != pixels || m_picture.devicePixelRatio() != ratio) {
            m_picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            m_picture.setDevicePixelRatio(ratio);
            stale = rect();
        }
        m_pictureKey = key;
        QPainter picture(&m_picture);
        picture.setCompositionMode(QPainter::CompositionMode_Source);
        picture.fillRect(stale, Qt::transparent);
        picture.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Nothing outside the box, which alone is cleared next time.
        picture.setClipRect(key.box);
        drawLines(picture, lines, placement, brush);
    }
    painter.drawImage(QRectF(key.box), m_picture,
                      QRectF(QRectF(key.box).topLeft() * ratio, QSizeF(key.box.size()) * ratio));
}

CellLabel::Placement CellLabel::place(const Lines &lines) const
{
    Placement placement;
    const QRect area = contentsRect();
    placement.area = area;
    const QTextLayout &layout = *lines.layout;
    // Lines below the area are left out, and only those above its bottom count for the centring.
    while (placement.lineCount < layout.lineCount() && (placement.lineCount == 0 || placement.height < area.height())) {
        const QTextLine line = layout.lineAt(placement.lineCount++);
        placement.height = line.y() + line.ascent() + line.descent();
    }
    const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    placement.alignment = align;
    placement.top = area.y();
    if (align & Qt::AlignBottom)
        placement.top += area.height() - placement.height;
    else if (align & Qt::AlignVCenter)
        placement.top += (area.height() - placement.height) / 2;
    placement.left = area.x();
    if (align & Qt::AlignRight)
        placement.left += area.width() - lines.size.width();
    else if (align & Qt::AlignHCenter)
        placement.left += (area.width() - lines.size.width()) / 2;
    return placement;
}

void CellLabel::drawLines(QPainter &painter, const Lines &lines, const Placement &placement, const QBrush &brush) const
{
    const QRect &area = placement.area;
    if (!QRectF(area).contains(QRectF(placement.left, placement.top, lines.size.width(), placement.height)))
        painter.setClipRect(area, Qt::IntersectClip);
    painter.setPen(QPen(brush, painter.pen().widthF()));
    for (int index = 0; index < placement.lineCount; ++index) {
        const QTextLine line = lines.layout->lineAt(index);
        qreal x = area.x();
        if (placement.alignment & Qt::AlignRight)
            x += area.width() - line.horizontalAdvance();
        else if (placement.alignment & Qt::AlignHCenter)
            x += (area.width() - line.horizontalAdvance()) / 2;
        line.draw(&painter, QPointF(x, placement.top));
    }
}

QRect CellLabel::pictureBox(const Lines &lines, const Placement &placement) const
{
    const int em = fontMetrics().height();
    const int left = int(std::floor(placement.left)) - em;
    const int right = int(std::ceil(placement.left + lines.size.width())) + em;
    return QRect(left, 0, right - left, height()).intersected(rect());
}

bool CellLabel::drawsGreyText() const
{
    if (!m_greyText)
        m_greyText = fontDrawsGreyText(font());
    return *m_greyText;
}

bool CellLabel::laysOutOnce() const
{
    if (wordWrap() || textFormat() != Qt::PlainText || margin() != 0 || frameWidth() != 0 || indent() > 0 || buddy()
        || !isEnabled() || layoutDirection() != Qt::LeftToRight
        || (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)))
        return false;
    ensurePolished();
    wholeLines();
    return m_plainLeftToRight;
}

const CellLabel::Lines &CellLabel::wholeLines() const
{
    const QString shown = text();
    if (m_laidOut && shown == m_text)
        return m_whole;
    m_text = shown;
    m_laidOut = true;
    m_elidedWidth = -1;
    // Carriage returns and tabs are drawn their own way by QPainter::drawText.
    m_plainLeftToRight = !shown.isEmpty() && !shown.contains(QLatin1Char('\t')) && !shown.contains(QLatin1Char('\r'))
        && !shown.isRightToLeft();
    if (m_plainLeftToRight)
        layOut(m_whole, shown);
    return m_whole;
}

const CellLabel::Lines &CellLabel::shownLines(int width) const
{
    const Lines &whole = wholeLines();
    // ElidingLabel's test: a line wider than the label, its advance rounded as QFontMetrics rounds it.
    bool elides = false;
    for (int index = 0; index < whole.layout->lineCount() && !elides; ++index)
        elides = qRound(whole.layout->lineAt(index).horizontalAdvance()) > width;
    if (!elides)
        return whole;
    if (m_elidedWidth != width) {
        QStringList lines = m_text.split(QLatin1Char('\n'));
        for (QString &line : lines)
            line = fontMetrics().elidedText(line, Qt::ElideRight, width);
        layOut(m_elided, lines.join(QLatin1Char('\n')));
        m_elidedWidth = width;
    }
    return m_elided;
}

void CellLabel::layOut(Lines &lines, const QString &text) const
{
    QString separated = text;
    separated.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout &layout = lines.layout.emplace(separated, font(), this);
    lines.generation = ++m_generations;
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font(), this).leading();
    qreal height = -leading;
    qreal width = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(unlimitedLineWidth);
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    lines.size = QSizeF(width, height);
}
