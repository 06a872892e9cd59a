#pragma once

#include <QIcon>
#include <QString>

// The application's image of that name (imageNamed) as an icon.
QIcon iconNamed(const QString &name);
