#pragma once

#include <QIcon>
#include <QString>

// How much of a disabled control's title and image shows.
inline constexpr qreal disabledOpacity = 0.35;

// The application's image of that name (imageNamed) as an icon, faded while its control is disabled: the
// platform's own disabled image of a white picture stays white and looks enabled.
QIcon iconNamed(const QString &name);
