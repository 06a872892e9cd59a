/*
 * Draws plain text whose lines are too wide or too many with an ellipsis, and leaves the rest to
 * QLabel. elides() makes that choice for both shownText() and paintEvent(), measuring against
 * textWidth(), so the text returned and the text painted agree. The size hints pass through
 * limitedHeight(), which caps a wrapped label at its maximum line count.
 */
#include "platform/views/ElidingLabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>

#include <algorithm>

ElidingLabel::ElidingLabel(QWidget *parent) : ElidingLabel(QString(), parent) {}

ElidingLabel::ElidingLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}

void ElidingLabel::setMaximumLineCount(int lines)
{
    // A negative count becomes 0, no limit. The size hints depend on the count, so the layout must
    // hear of it too.
    m_maximumLineCount = qMax(0, lines);
    updateGeometry();
    update();
}

QString ElidingLabel::shownText() const
{
    if (!elides())
        return text();
    if (wordWrap()) {
        QStringList lines = wrappedLines();
        // The lines beyond the last shown one are what its ellipsis stands for.
        while (lines.size() > m_maximumLineCount) {
            // Folds the surplus back from the end: with a maximum of 2, lines A, B, C, D become A,
            // B, CD, then A, BCD. elides() has ruled out a maximum of 0, so a line is left to
            // append to.
            const QString beyond = lines.takeLast();
            lines.last() += beyond;
        }
        // A word longer than the line is cut too.
        for (QString &line : lines)
            line = fontMetrics().elidedText(line.trimmed(), Qt::ElideRight, textWidth());
        return lines.join(QLatin1Char('\n'));
    }
    QStringList lines = text().split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = fontMetrics().elidedText(line, Qt::ElideRight, textWidth());
    return lines.join(QLatin1Char('\n'));
}

QSize ElidingLabel::minimumSizeHint() const
{
    const QSize natural = QLabel::minimumSizeHint();
    if (wordWrap())
        return {natural.width(), limitedHeight(natural.height())};
    if (textFormat() != Qt::PlainText || text().isEmpty())
        return natural;
    // Width 0 lets a layout squeeze the label below its text, which is then elided.
    return QSize(0, natural.height());
}

QSize ElidingLabel::sizeHint() const
{
    const QSize natural = QLabel::sizeHint();
    return {natural.width(), limitedHeight(natural.height())};
}

int ElidingLabel::heightForWidth(int width) const
{
    return limitedHeight(QLabel::heightForWidth(width));
}

void ElidingLabel::paintEvent(QPaintEvent *event)
{
    if (!elides()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // indent() is negative while unset, hence the floor of 0; textWidth() takes off the same
    // amount.
    area.setLeft(area.left() + qMax(0, indent()));
    QStyleOption option;
    option.initFrom(this);
    const int flags = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&painter, area, flags, option.palette, isEnabled(), shownText(), foregroundRole());
}

bool ElidingLabel::elides() const
{
    if (textFormat() != Qt::PlainText || text().isEmpty())
        return false;
    if (wordWrap()) {
        if (m_maximumLineCount == 0)
            return false;
        const QStringList lines = wrappedLines();
        return lines.size() > m_maximumLineCount
            || std::any_of(lines.cbegin(), lines.cend(), [this](const QString &line) {
                   // WordWrap breaks only between words, so one long word can overflow even within
                   // the line count.
                   return fontMetrics().horizontalAdvance(line.trimmed()) > textWidth();
               });
    }
    const QStringList lines = text().split(QLatin1Char('\n'));
    return std::any_of(lines.cbegin(), lines.cend(),
                       [this](const QString &line) { return fontMetrics().horizontalAdvance(line) > textWidth(); });
}

int ElidingLabel::textWidth() const
{
    return contentsRect().width() - 2 * margin() - qMax(0, indent());
}

QStringList ElidingLabel::wrappedLines() const
{
    QString whole = text();
    // QTextLayout breaks at a line separator, not at a newline. Swapping one character for one
    // keeps the offsets into whole valid.
    whole.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(whole, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides where this line ends and the next createLine() starts.
        line.setLineWidth(textWidth());
        lines.append(whole.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator));
    }
    layout.endLayout();
    return lines;
}

int ElidingLabel::limitedHeight(int height) const
{
    if (!wordWrap() || m_maximumLineCount == 0)
        return height;
    const QMargins frame = contentsMargins();
    const int lines = m_maximumLineCount * fontMetrics().lineSpacing();
    // Two lines of 16 with a margin of 3 and no frame give 38: a height of 70 becomes 38, one of
    // 22 stays.
    return qMin(height, lines + frame.top() + frame.bottom() + 2 * margin());
}
