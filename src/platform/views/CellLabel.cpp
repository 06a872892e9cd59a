#include "platform/views/CellLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOption>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace {

// Wider than any label: a line breaks only at its line separators.
constexpr qreal unlimitedLineWidth = 1e6;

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
    if (event->type() == QEvent::FontChange)
        m_laidOut = false;
    ElidingLabel::changeEvent(event);
}

void CellLabel::paintEvent(QPaintEvent *event)
{
    if (!laysOutOnce()) {
        ElidingLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();
    const Lines &lines = shownLines(area.width());
    const QTextLayout &layout = *lines.layout;
    // Lines below the area are left out, and only those above its bottom count for the centring.
    int shown = 0;
    qreal height = 0;
    while (shown < layout.lineCount() && (shown == 0 || height < area.height())) {
        const QTextLine line = layout.lineAt(shown++);
        height = line.y() + line.ascent() + line.descent();
    }
    const Qt::Alignment align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    qreal top = area.y();
    if (align & Qt::AlignBottom)
        top += area.height() - height;
    else if (align & Qt::AlignVCenter)
        top += (area.height() - height) / 2;
    qreal left = area.x();
    if (align & Qt::AlignRight)
        left += area.width() - lines.size.width();
    else if (align & Qt::AlignHCenter)
        left += (area.width() - lines.size.width()) / 2;
    if (!QRectF(area).contains(QRectF(left, top, lines.size.width(), height)))
        painter.setClipRect(area, Qt::IntersectClip);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    for (int index = 0; index < shown; ++index) {
        const QTextLine line = layout.lineAt(index);
        qreal x = area.x();
        if (align & Qt::AlignRight)
            x += area.width() - line.horizontalAdvance();
        else if (align & Qt::AlignHCenter)
            x += (area.width() - line.horizontalAdvance()) / 2;
        line.draw(&painter, QPointF(x, top));
    }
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
