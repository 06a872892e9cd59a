/*
 * Gives Qt's font metrics a rectangle of practically unlimited height, so only the width wraps the
 * text.
 */
#include "platform/views/TextMeasure.h"

#include <QFontMetrics>
#include <QRect>

#include <climits>

QSize TextMeasure::sizeForText(const QString &text, const QFont &font, int width)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, INT_MAX), Qt::TextWordWrap, text).size();
}
