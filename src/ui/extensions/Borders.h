#pragma once

class QColor;
class QWidget;

// Coloured lines along one side of a view.
namespace Borders {

enum Side : unsigned { Top = 0, Bottom = 1, Left = 2, Right = 3 };

// A line of the colour and thickness (pixels) over the view's content along the side, sized to the view as it
// is now; each call adds one. Any other side adds an empty line.
void addBorderTo(QWidget *view, unsigned side, const QColor &color, int size);

} // namespace Borders
