#pragma once

#include <QStringList>

class QWidget;

// What a picture of the app must show, checked on the widgets that make it: at most one alert; a failure told
// once (no alert over an empty state that says the same text); no text cut by its label; no two texts of one
// view over each other. Each fault is one line.
namespace PictureCheck {

QStringList faults(QWidget *widget);

} // namespace PictureCheck
