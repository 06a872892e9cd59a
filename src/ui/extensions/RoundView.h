#pragma once

class QColor;
class QPointF;
class QWidget;

// Round tiles: a white rounded shape (corners of half the view's width, at most half its height) behind the
// view's content, kept in step with the view's size.
namespace RoundView {

// Also clips the view and its children to the shape.
void roundView(QWidget *view);
// With a soft black shadow: radius 2, opacity 0.2, offset (1, 1).
void roundViewWithShadow(QWidget *view);
// The shadow takes the shape and falls outside the view's bounds. Calling it again changes the shadow and keeps
// the one background.
void roundViewWithShadow(QWidget *view, const QColor &shadowColor, double shadowRadius, double shadowOpacity,
                         const QPointF &offset);

} // namespace RoundView
