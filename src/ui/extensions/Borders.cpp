/*
 * Lays a coloured child widget along one edge of a view, in the rectangle that lineGeometry works
 * out from the view's size.
 */
#include "ui/extensions/Borders.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace {

// For a view of 100 by 40 and a thickness of 2, Bottom gives (0, 38, 100, 2) and Right gives (98,
// 0, 2, 40).
QRect lineGeometry(unsigned side, int w, int h, int s)
{
    switch (side) {
    case Borders::Top:
        return {0, 0, w, s};
    case Borders::Bottom:
        return {0, h - s, w, s};
    case Borders::Left:
        return {0, 0, s, h};
    case Borders::Right:
        return {w - s, 0, s, h};
    default:
        return {0, 0, 0, 0};
    }
}

} // namespace

namespace Borders {

void addBorderTo(QWidget *view, unsigned side, const QColor &color, int size)
{
    auto *line = new QWidget(view);
    // Without this the line would take the clicks that fall on the view's edge.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, color);
    line->setPalette(palette);
    // A plain child widget paints no background by default, so the palette's colour would not
    // show.
    line->setAutoFillBackground(true);
    line->setGeometry(lineGeometry(side, view->width(), view->height(), size));
    line->raise();
    // A child added to a parent that is already visible stays hidden until it is shown.
    line->show();
}

} // namespace Borders
