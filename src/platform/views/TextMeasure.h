#pragma once

#include <QSize>

class QFont;
class QString;

// The size a text takes when wrapped at words within a width: what a label of that font and width draws.
namespace TextMeasure {

QSize sizeForText(const QString &text, const QFont &font, int width);

} // namespace TextMeasure
