#pragma once

#include <QColor>

class QLabel;
class QVBoxLayout;
class QWidget;

// The labels and the stacking that the display cells share: a small gray caption over a larger value, all plain
// text (server texts are never read as markup).
namespace CellLabels {

constexpr int captionSize = 14;
constexpr int valueSize = 16;
constexpr int margin = 15;

// A caption in the platform's gray.
QLabel *caption(QWidget *parent);
// A value in the colour; long values wrap.
QLabel *value(QWidget *parent, const QColor &color);
// The widgets top to bottom, centred in the height of the content view, 15 points from its sides.
QVBoxLayout *stack(QWidget *contentView, const QList<QWidget *> &widgets);

} // namespace CellLabels
