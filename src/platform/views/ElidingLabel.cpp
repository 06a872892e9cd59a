#include "platform/views/ElidingLabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

ElidingLabel::ElidingLabel(QWidget *parent) : ElidingLabel(QString(), parent) {}

ElidingLabel::ElidingLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}

QString ElidingLabel::shownText() const
{
    if (!elides())
        return text();
    QStringList lines = text().split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = fontMetrics().elidedText(line, Qt::ElideRight, textWidth());
    return lines.join(QLatin1Char('\n'));
}

QSize ElidingLabel::minimumSizeHint() const
{
    if (wordWrap() || textFormat() != Qt::PlainText || text().isEmpty())
        return QLabel::minimumSizeHint();
    return QSize(0, QLabel::minimumSizeHint().height());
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
    area.setLeft(area.left() + qMax(0, indent()));
    QStyleOption option;
    option.initFrom(this);
    const int flags = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&painter, area, flags, option.palette, isEnabled(), shownText(), foregroundRole());
}

bool ElidingLabel::elides() const
{
    if (wordWrap() || textFormat() != Qt::PlainText || text().isEmpty())
        return false;
    const QStringList lines = text().split(QLatin1Char('\n'));
    return std::any_of(lines.cbegin(), lines.cend(),
                       [this](const QString &line) { return fontMetrics().horizontalAdvance(line) > textWidth(); });
}

int ElidingLabel::textWidth() const
{
    return contentsRect().width() - 2 * margin() - qMax(0, indent());
}
