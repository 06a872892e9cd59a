#pragma once

#include <QColor>

class QWidget;

// What the payment cells share of their look: the grey titles, the faint bottom line and the error red.
namespace ParameterCellLook {

constexpr int titleFontSize = 15;
constexpr int valueFontSize = 15;

inline QColor titleGray()
{
    return QColor(128, 128, 128);
}
// Black at 5 %.
inline QColor separatorColor()
{
    return QColor(0, 0, 0, 13);
}
inline QColor errorRed()
{
    return QColor(255, 0, 0);
}

// A one-point line in the separator colour, in the parent.
QWidget *separator(QWidget *parent);

} // namespace ParameterCellLook
