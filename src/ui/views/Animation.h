#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

#include <functional>

class QPainter;
class QWidget;
class ViewController;
class ViewLayer;

// Ready-made view effects: swapping child screens with a fade, drawing into a new image, snapshots and blurred
// snapshots, refreshes that dissolve or slide a view's old look away, repeating animations of a view (zoom,
// spin, pulse) and of a layer's path, and a painter for a ring of gradient-coloured segments.
namespace Animation {

// The tag of the blurred snapshot that hideViewWithBlur puts over a view.
constexpr int blurOverlayTag = 9099;

using Completion = std::function<void()>;
using FinishedCompletion = std::function<void(bool finished)>;
using DrawBlock = std::function<void(QPainter &context)>;
// Take the progress along the ring, 0 to 1.
using RadiusBlock = std::function<float(float progress)>;
using ColorBlock = std::function<QColor(float progress)>;

// Directions of the sliding refresh: where the content goes.
enum SlideDirection : unsigned { SlideLeft = 0, SlideRight = 1, SlideUp = 2, SlideDown = 3 };

// Replaces the old child screen of the parent (either may be null) by the new one, sized to the container
// and placed in it, fading over 0.3 seconds when animated; the old one is detached at the end (its owner
// keeps it). The completion runs at the end.
void childViewTransitionIn(ViewController *parent, QWidget *container, ViewController *from, ViewController *to,
                           bool animated, Completion completion = {});

// A transparent image of the size at the view's screen scale, drawn by the block.
QImage createImageWithSize(const QWidget *view, const QSizeF &size, const DrawBlock &drawBlock);
// The view as it looks now, at its screen scale; null for a view without area.
QImage captureView(QWidget *view);
// A Gaussian blur of the radius (pixels), the same size as the image, one point per pixel.
QImage blurredImage(const QImage &image, int blurLevel);
QImage blurredImage(const QImage &image);
// Covers the view with a blurred snapshot of itself (once).
void hideViewWithBlur(QWidget *view);
void removeBlurViewFrom(QWidget *view);

// Over 0.5 seconds, the view's look of now dissolves into whatever the view shows by then.
void animateDissolveRefreshForView(QWidget *view, QWidget *superView, FinishedCompletion completion = {});
// Over 0.5 seconds, the view's look of now slides out one side while the view slides in from the other.
void animateSlidingRefreshForView(QWidget *view, QWidget *superView, unsigned direction,
                                  FinishedCompletion completion = {});

// Repeating animations of the view, each replacing its own running one; a repeat count of 0 runs once.
void zoomToScale(QWidget *view, double scale, double from, double duration, bool reverse, unsigned repeatCount);
void spinForDuration(QWidget *view, double duration, bool clockwise, bool reverse, unsigned repeatCount);
// Counter-clockwise.
void spinForDuration(QWidget *view, double duration, bool reverse, unsigned repeatCount);
void stopSpin(QWidget *view);
void pulseForDuration(QWidget *view, double duration, bool reverse, unsigned repeatCount);
void stopPulse(QWidget *view);
// Animates the layer's path from one to the other; the layer shows its own path again at the end.
void animateLayerMask(ViewLayer *layer, const QPainterPath &fromPath, const QPainterPath &toPath, double duration);

// A ring from the start to the end angle (radians) in segments, each filled with the colour of the block at
// its start; the radii come from the blocks. Each segment is scaled about its own centre. With a stroke colour
// and a stroke width above 0, the outline is drawn 1 point wide. Angles that are not numbers draw nothing.
void drawGradientInContext(QPainter &context, float startingAngle, float endingAngle, const RadiusBlock &intRadius,
                           const RadiusBlock &outRadius, const ColorBlock &withGradientBlock, qint32 withSubdiv,
                           const QPointF &withCenter, float withScale, const QColor &strokeColor, float strokeWidth);
// The outline of that ring, unscaled.
QPainterPath newPathForTrapezoidWithStartingAngle(float startingAngle, float endingAngle, const RadiusBlock &intRadius,
                                                  const RadiusBlock &outRadius, qint32 withSubdiv,
                                                  const QPointF &withCenter);
QPointF pointForTrapezoidWithAngle(float angle, float radius, const QPointF &center);

} // namespace Animation
