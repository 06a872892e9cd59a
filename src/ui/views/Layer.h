#pragma once

#include <QtGlobal>

class QAbstractButton;
class QPointF;
class QSizeF;
class QWidget;
class ViewLayer;

// Operations on the layers of a view: layers found again by an integer tag, underlines, an animated move of a
// layer, and masks that fade out the edges of a view or keep a triangle of it.
namespace Layer {

// The tag of a view's underline layer.
constexpr qint32 underlineTag = 101;
// The key under which a layer keeps its tag.
constexpr const char *tagKey = "LayerTag";

// Tags the layer and puts it on top of the view's layers and subviews.
void addSublayer(QWidget *view, ViewLayer *layer, qint32 tag);
// The first of the view's own layers (back to front) with the tag, or null.
ViewLayer *sublayerWithTag(const QWidget *view, qint32 tag);
void removeSublayerWithTag(QWidget *view, qint32 tag);
bool hasSublayerWithTag(const QWidget *view, qint32 tag);

ViewLayer *underLineLayerInView(const QWidget *view);
// A selected (checked) button gets a line of its title colour along its bottom, thickness points high; an
// unselected one loses it. An existing line stays as it was made.
void underlineLayerForButton(QAbstractButton *button, double borderSize);
// Puts an existing underline back along the bottom of the view as it is now.
void fixUnderLineLayerInView(QWidget *view, double borderSize);
// A line of the size centred on x = offset along the bottom of the view, made without colour (the caller
// colours it); with an underline already there, that one slides over instead.
ViewLayer *partialUnderlineLayerForView(QWidget *view, const QSizeF &size, double offset);
// Puts the layer's centre at the point at once and shows the move there over half a second; a later move, or
// removing the animation, never leaves it half-way.
void moveLayer(ViewLayer *layer, const QPointF &to);

// The view fades out over the first and last twentieth of its width.
void fadeOutMaskInView(QWidget *view);
// The view fades out over the first (left) or last fraction of its width; the fraction is 0 to 1.
void fadeOutMaskInView(QWidget *view, bool left, double widthPct);
void fadeOutVerticalMaskInView(QWidget *view, bool top, double heightPct);

// Right-angle corner of the half of the view that stays visible, the other half cut off along a diagonal.
enum Corner : unsigned { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
// Any other corner hides the whole view.
void triangularMaskInView(QWidget *view, unsigned corner);
// The same triangle with one vertex (fixed per corner) rounded with the radius.
void triangularMaskInView(QWidget *view, unsigned roundedCorner, double radius);

} // namespace Layer
