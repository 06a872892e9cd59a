/*
 * Fades, snapshots, blurs, repeating animations and ring drawing, as free functions without state
 * of their own. Most effects on a widget act through its ViewEffect, whose opacity, scale and
 * rotation are animated, while slides animate the widget's position. The refreshes start from a
 * picture taken by captureView and animate that label over the view. Completion callbacks hold
 * QPointers, because a widget may be destroyed while its animation runs. The two ring functions
 * share the same point and radius helpers, so their corners agree.
 */
#include "ui/views/Animation.h"

#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewController.h"
#include "platform/views/ViewEffect.h"
#include "platform/views/ViewLayer.h"

#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>
#include <QtMath>

#include <cmath>
#include <vector>

namespace {

constexpr double childFadeSeconds = 0.3;
constexpr double refreshSeconds = 0.5;
constexpr int overlayBlurRadius = 5;
constexpr int defaultBlurRadius = 10;
// 2 pi in single precision, as the spin turns.
constexpr float fullTurn = 6.2831855f;

// A missing radius block counts as radius 0, which puts that edge of the ring on the centre.
float valueOf(const Animation::RadiusBlock &block, float progress)
{
    return block ? block(progress) : 0.0f;
}

// A label showing the view's look of now over the same frame in the superview, centred, not scaled.
QLabel *snapshotOver(QWidget *view, QWidget *superView)
{
    // The geometry is relative to the view's own parent, so superView has to be that parent for
    // the label to lie exactly over the view. The label belongs to superView until the animation's
    // callback deletes it.
    auto *snapshot = new QLabel(superView);
    snapshot->setAlignment(Qt::AlignCenter);
    snapshot->setPixmap(QPixmap::fromImage(Animation::captureView(view)));
    snapshot->setGeometry(view->geometry());
    snapshot->show();
    snapshot->raise();
    return snapshot;
}

// Joins a group instead of starting at once, so that the old and the new screen fade together and
// share one completion.
void fade(QWidget *view, qreal to, QParallelAnimationGroup *group)
{
    group->addAnimation(ViewAnimation::property(ViewEffect::of(view), "opacity", to, childFadeSeconds));
}

// Both ways the arc of the platform: from one angle to the other, decreasing the angle when clockwise is set.
void addArc(QPainterPath &path, const QPointF &centre, qreal radius, qreal start, qreal end, bool clockwise)
{
    const qreal turn = 2 * M_PI;
    // The double fmod brings the difference into 0 up to one turn, also for negative input; the
    // sign then sets the way round. From 0 to pi/2 the sweep is pi/2, but with clockwise set it is
    // -3pi/2, the long way.
    qreal sweep = clockwise ? -std::fmod(std::fmod(start - end, turn) + turn, turn)
                            : std::fmod(std::fmod(end - start, turn) + turn, turn);
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Qt's angles run counter-clockwise on screen, these clockwise.
    path.arcTo(circle, -qRadiansToDegrees(start), -qRadiansToDegrees(sweep));
}

// One pass of a Gaussian kernel along rows (horizontal) or columns; outside the image is transparent.
std::vector<float> blurPass(const std::vector<float> &source, int width, int height, const std::vector<float> &kernel,
                            bool horizontal)
{
    // The sums go into a second buffer, because each one must read its neighbours as they were
    // before this pass.
    std::vector<float> result(source.size(), 0.0f);
    const int half = int(kernel.size() / 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int k = -half; k <= half; ++k) {
                const int sx = horizontal ? x + k : x;
                const int sy = horizontal ? y : y + k;
                // Skipped samples add nothing and the remaining weights are not scaled up, so the
                // picture fades out towards its borders.
                if (sx < 0 || sy < 0 || sx >= width || sy >= height)
                    continue;
                const float weight = kernel[size_t(k + half)];
                // Four floats per pixel, row by row: in an image 10 wide, pixel (2, 1) starts at
                // (1 * 10 + 2) * 4 = 48.
                const size_t at = (size_t(sy) * size_t(width) + size_t(sx)) * 4;
                for (int c = 0; c < 4; ++c)
                    sum[c] += source[at + size_t(c)] * weight;
            }
            const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
            for (int c = 0; c < 4; ++c)
                result[at + size_t(c)] = sum[c];
        }
    }
    return result;
}

} // namespace

// Three cases: an attached old screen leaves, with or without a successor; a new screen arrives
// alone; or there is no new screen and nothing attached to leave. Without animation the completion
// runs before this function returns.
void Animation::childViewTransitionIn(ViewController *parent, QWidget *container, ViewController *from,
                                      ViewController *to, bool animated, Completion completion)
{
    // Read once and captured by the callbacks, so each begin of an appearance transition gets its
    // matching end even if the parent's state changes during the fade.
    const bool onScreen = parent->isAppearing();
    // setParent hides a widget, so show() has to come after it. The child gets its size before its
    // view is loaded.
    auto addTo = [container](ViewController *child) {
        child->setParent(container);
        child->setGeometry(container->rect());
        child->loadViewIfNeeded();
        child->show();
    };
    // The callbacks may run after the fade, when one of these controllers may already be gone.
    QPointer<ViewController> leaving(from);
    QPointer<ViewController> arriving(to);
    QPointer<ViewController> host(parent);

    // Only an old screen that has a parent controller goes through the leaving steps and the
    // cross-fade.
    if (from && from->parentViewController()) {
        from->willMoveToParentViewController(nullptr);
        if (to) {
            parent->addChildViewController(to);
            // A new screen already inside the container keeps its present geometry and visibility.
            if (to->parentWidget() != container)
                addTo(to);
        }
        if (onScreen) {
            from->beginAppearanceTransition(false, animated);
            if (to)
                to->beginAppearanceTransition(true, animated);
        }
        // The finished flag is ignored: the old screen is detached however the animation ended.
        // Its view goes first, then the controller link, and the end of the appearance transition
        // is reported last.
        auto finish = [leaving, arriving, host, onScreen, completion](bool) {
            if (leaving) {
                View::removeFromSuperview(leaving);
                leaving->removeFromParentViewController();
                if (onScreen)
                    leaving->endAppearanceTransition();
            }
            if (arriving) {
                arriving->didMoveToParentViewController(host);
                if (onScreen)
                    arriving->endAppearanceTransition();
            }
            if (completion)
                completion();
        };
        if (!animated) {
            finish(true);
            return;
        }
        auto *group = new QParallelAnimationGroup;
        if (to) {
            // Made transparent before the animation starts, so the new screen does not flash at
            // full opacity over the old one.
            ViewEffect::setAlpha(to, 0.0);
            fade(to, 1.0, group);
        }
        fade(from, 0.0, group);
        ViewAnimation::run(group, finish);
        return;
    }

    // With no old screen to wait for, the move to the parent is reported at once; only the end of
    // the appearance transition and the completion wait for the fade.
    if (to) {
        parent->addChildViewController(to);
        addTo(to);
        to->didMoveToParentViewController(parent);
        if (onScreen)
            to->beginAppearanceTransition(true, animated);
        auto finish = [arriving, onScreen, completion](bool) {
            if (arriving && onScreen)
                arriving->endAppearanceTransition();
            if (completion)
                completion();
        };
        if (!animated) {
            finish(true);
            return;
        }
        ViewEffect::setAlpha(to, 0.0);
        auto *group = new QParallelAnimationGroup;
        fade(to, 1.0, group);
        ViewAnimation::run(group, finish);
        return;
    }

    // Reached without a new screen, when the old one is null or has no parent controller. It is
    // taken out of its superview without a fade or controller calls.
    if (from)
        View::removeFromSuperview(from);
    if (completion)
        completion();
}

QImage Animation::createImageWithSize(const QWidget *view, const QSizeF &size, const DrawBlock &drawBlock)
{
    // A null view means ratio 1. At ratio 2, a size of 100 by 50 gives 200 by 100 pixels.
    const qreal ratio = view ? view->devicePixelRatioF() : 1.0;
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that the block draws in the units of size and not in
    // pixels.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    if (drawBlock)
        drawBlock(painter);
    painter.restore();
    return image;
}

QImage Animation::captureView(QWidget *view)
{
    if (view->width() <= 0 || view->height() <= 0)
        return QImage();
    // The grab includes the view's children, so an overlay lying inside the view would be in the
    // picture too.
    return view->grab().toImage();
}

// The image is converted to premultiplied pixels, spread into floats, blurred along rows and then
// columns, and packed again.
QImage Animation::blurredImage(const QImage &image, int blurLevel)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = source.width();
    const int height = source.height();
    // Nothing to blur: the picture is returned as it is, but with ratio 1 like the blurred result,
    // so callers get the same pixel-sized image either way.
    if (source.isNull() || blurLevel <= 0) {
        QImage copy = source;
        copy.setDevicePixelRatio(1.0);
        return copy;
    }
    const float sigma = float(blurLevel);
    // Three sigmas on each side hold nearly all of the bell curve. Level 5 gives half = 15 and a
    // kernel of 31 weights; level 10 gives 30 and 61.
    const int half = int(std::ceil(3 * sigma));
    std::vector<float> kernel(size_t(2 * half + 1));
    float total = 0;
    for (int k = -half; k <= half; ++k) {
        kernel[size_t(k + half)] = std::exp(-float(k * k) / (2 * sigma * sigma));
        total += kernel[size_t(k + half)];
    }
    // With weights that sum to 1, an evenly coloured area keeps its colour away from the borders.
    for (float &weight : kernel)
        weight /= total;

    // Channel order is alpha, red, green, blue, and the packing below relies on it. The colours
    // are premultiplied, so transparent pixels bring no colour of their own into their neighbours.
    std::vector<float> pixels(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
            pixels[at] = float(qAlpha(line[x]));
            pixels[at + 1] = float(qRed(line[x]));
            pixels[at + 2] = float(qGreen(line[x]));
            pixels[at + 3] = float(qBlue(line[x]));
        }
    }
    // A Gaussian splits into two one-dimensional passes with the same result: for 31 weights that
    // is 62 samples per pixel instead of 961.
    pixels = blurPass(blurPass(pixels, width, height, kernel, true), width, height, kernel, false);

    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 4;
            // Rounds to the nearest whole value and keeps it in a byte's range.
            auto channel = [&](int c) { return qBound(0, int(std::lround(pixels[at + size_t(c)])), 255); };
            const int alpha = channel(0);
            // A premultiplied colour may not exceed its alpha, which rounding errors in the floats
            // could otherwise cause.
            line[x] = qRgba(qMin(channel(1), alpha), qMin(channel(2), alpha), qMin(channel(3), alpha), alpha);
        }
    }
    return result;
}

QImage Animation::blurredImage(const QImage &image)
{
    return blurredImage(image, defaultBlurRadius);
}

void Animation::hideViewWithBlur(QWidget *view)
{
    // A second call would otherwise stack another overlay, made from a picture of the first.
    if (View::viewWithTag(view, blurOverlayTag))
        return;
    const QImage snapshot = captureView(view);
    if (snapshot.isNull())
        return;
    auto *overlay = new QLabel(view);
    // The blurred image has ratio 1, so on a screen of ratio 2 it is twice the view's size in each
    // direction; scaling fits it to the label.
    overlay->setScaledContents(true);
    overlay->setPixmap(QPixmap::fromImage(blurredImage(snapshot, overlayBlurRadius)));
    // Sized once: the overlay is a child of the view and moves with it, but this code does not
    // resize it when the view changes size.
    overlay->setGeometry(view->rect());
    View::setTag(overlay, blurOverlayTag);
    overlay->show();
    overlay->raise();
}

void Animation::removeBlurViewFrom(QWidget *view)
{
    if (QWidget *overlay = View::viewWithTag(view, blurOverlayTag)) {
        // Taken out at once, since deleteLater waits for the event loop and the tag should not be
        // found in the meantime by another hideViewWithBlur.
        View::removeFromSuperview(overlay);
        overlay->deleteLater();
    }
}

// The picture is taken during this call, so change the view's content after it. Only the label on
// top is animated; the view beneath stays as it is and shows through more and more.
void Animation::animateDissolveRefreshForView(QWidget *view, QWidget *superView, FinishedCompletion completion)
{
    QLabel *snapshot = snapshotOver(view, superView);
    // The label dies with superView, in which case the callback must not touch it but still calls
    // the completion.
    QPointer<QLabel> guard(snapshot);
    ViewAnimation::animate(ViewEffect::of(snapshot), "opacity", 0.0, refreshSeconds,
                           [guard, completion](bool finished) {
                               if (guard)
                                   guard->deleteLater();
                               if (completion)
                                   completion(finished);
                           });
}

// The view jumps one frame aside and slides back to its place, while the snapshot moves the same
// distance out on the other side.
void Animation::animateSlidingRefreshForView(QWidget *view, QWidget *superView, unsigned direction,
                                             FinishedCompletion completion)
{
    QLabel *snapshot = snapshotOver(view, superView);
    const QRect frame = view->geometry();
    // With SlideLeft and a frame 300 wide at x = 20, the view starts at 320 and ends at 20, while
    // the snapshot goes from 20 to -280. An unknown direction leaves the shift at zero, so neither
    // moves.
    QPoint shift;
    switch (direction) {
    case SlideLeft:
        shift = QPoint(frame.width(), 0);
        break;
    case SlideRight:
        shift = QPoint(-frame.width(), 0);
        break;
    case SlideUp:
        shift = QPoint(0, frame.height());
        break;
    case SlideDown:
        shift = QPoint(0, -frame.height());
        break;
    }
    // Must follow the snapshot, which copied its place from the view, and the reading of frame,
    // which holds the place to return to.
    view->move(frame.topLeft() + shift);
    auto *group = new QParallelAnimationGroup;
    group->addAnimation(ViewAnimation::property(view, "pos", frame.topLeft(), refreshSeconds));
    group->addAnimation(ViewAnimation::property(snapshot, "pos", frame.topLeft() - shift, refreshSeconds));
    QPointer<QLabel> guard(snapshot);
    ViewAnimation::run(group, [guard, completion](bool finished) {
        if (guard)
            guard->deleteLater();
        if (completion)
            completion(finished);
    });
}

// Zoom, spin and pulse are stored under different keys on the view's effect, so they do not
// replace one another.
void Animation::zoomToScale(QWidget *view, double scale, double from, double duration, bool reverse,
                            unsigned repeatCount)
{
    ViewEffect *layer = ViewEffect::of(view);
    layer->animations().add(
        QStringLiteral("PopZoom"),
        ViewAnimation::transient(layer, "scale", from, double(float(scale)), duration, float(repeatCount), reverse));
}

void Animation::spinForDuration(QWidget *view, double duration, bool clockwise, bool reverse, unsigned repeatCount)
{
    ViewEffect *layer = ViewEffect::of(view);
    // A positive full turn runs clockwise. The key is the one stopSpin removes, so both must
    // change together.
    layer->animations().add(QStringLiteral("Spin"),
                            ViewAnimation::transient(layer, "rotation", 0.0, double(clockwise ? fullTurn : -fullTurn),
                                                     duration, float(repeatCount), reverse));
}

// In this overload the first flag is reverse, not clockwise: spinForDuration(view, 1, true, 3)
// turns counter-clockwise and reverses.
void Animation::spinForDuration(QWidget *view, double duration, bool reverse, unsigned repeatCount)
{
    spinForDuration(view, duration, false, reverse, repeatCount);
}

void Animation::stopSpin(QWidget *view)
{
    ViewEffect::of(view)->animations().remove(QStringLiteral("Spin"));
}

// Opacity runs from 1 down to 0; reverse brings it back up. stopPulse finds the animation by the
// same key.
void Animation::pulseForDuration(QWidget *view, double duration, bool reverse, unsigned repeatCount)
{
    ViewEffect *layer = ViewEffect::of(view);
    layer->animations().add(
        QStringLiteral("pulseOpacity"),
        ViewAnimation::transient(layer, "opacity", 1.0, 0.0, duration, float(repeatCount), reverse));
}

void Animation::stopPulse(QWidget *view)
{
    ViewEffect::of(view)->animations().remove(QStringLiteral("pulseOpacity"));
}

void Animation::animateLayerMask(ViewLayer *layer, const QPainterPath &fromPath, const QPainterPath &toPath,
                                 double duration)
{
    layer->animations().add(
        QStringLiteral("maskAnimation"),
        ViewAnimation::transient(layer, "path", QVariant::fromValue(fromPath), QVariant::fromValue(toPath), duration));
}

// The y axis points down, so growing angles turn clockwise on screen: angle pi/2 with radius 10
// around (50, 50) gives (50, 60), below the centre.
QPointF Animation::pointForTrapezoidWithAngle(float angle, float radius, const QPointF &center)
{
    return QPointF(center.x() + double(radius) * std::cos(double(angle)),
                   center.y() + double(radius) * std::sin(double(angle)));
}

// Walks the ring one segment at a time, carrying the end edge of each segment over as the start
// edge of the next, and collects both outlines on the way for the stroke at the end.
void Animation::drawGradientInContext(QPainter &context, float startingAngle, float endingAngle,
                                      const RadiusBlock &intRadius, const RadiusBlock &outRadius,
                                      const ColorBlock &withGradientBlock, qint32 withSubdiv, const QPointF &withCenter,
                                      float withScale, const QColor &strokeColor, float strokeWidth)
{
    if (std::isnan(startingAngle) || std::isnan(endingAngle))
        return;
    context.save();
    QPointF inner = pointForTrapezoidWithAngle(startingAngle, valueOf(intRadius, 0), withCenter);
    QPointF outer = pointForTrapezoidWithAngle(startingAngle, valueOf(outRadius, 0), withCenter);
    const QPointF firstInner = inner;
    const QPointF firstOuter = outer;
    QPainterPath outerOutline(outer);
    QPainterPath innerOutline(inner);
    // A count of 0 or less draws no segments; the end edge then equals the start edge.
    for (qint32 k = 0; k < withSubdiv; ++k) {
        // Progress at the segment's far edge. With 4 segments from 0 to pi, the first one ends at
        // progress 0.25, angle pi/4.
        const float progress = float(k + 1) / float(withSubdiv);
        const float angle = startingAngle + (endingAngle - startingAngle) * progress;
        const QPointF nextInner = pointForTrapezoidWithAngle(angle, valueOf(intRadius, progress), withCenter);
        const QPointF nextOuter = pointForTrapezoidWithAngle(angle, valueOf(outRadius, progress), withCenter);

        const QPolygonF segment{inner, nextInner, nextOuter, outer};
        const QPointF centroid = (inner + nextInner + nextOuter + outer) / 4;
        // Qt applies the last added step first: the centroid moves to the origin, the segment is
        // scaled, then moved back. A scale above 1 makes neighbours overlap, below 1 it draws them
        // apart.
        QTransform scale;
        scale.translate(centroid.x(), centroid.y());
        scale.scale(withScale, withScale);
        scale.translate(-centroid.x(), -centroid.y());
        QPainterPath quad;
        quad.addPolygon(scale.map(segment));
        quad.closeSubpath();
        // Taken at the near edge, so 4 segments ask for 0, 0.25, 0.5 and 0.75, and the colour at 1
        // is not used.
        const float colourProgress = float(k) / float(withSubdiv);
        const QColor fill = withGradientBlock ? withGradientBlock(colourProgress) : QColor(Qt::black);
        // The edge is drawn in the fill's colour, which covers thin seams between neighbours. The
        // block is called twice per segment and should return the same colour both times.
        QPen pen(withGradientBlock ? withGradientBlock(colourProgress) : QColor(Qt::black), 1.0);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setMiterLimit(0);
        context.setPen(pen);
        context.setBrush(fill);
        context.drawPath(quad);

        // The outlines follow the unscaled points, so the stroke stays continuous whatever
        // withScale is.
        outerOutline.lineTo(nextOuter);
        innerOutline.lineTo(nextInner);
        inner = nextInner;
        outer = nextOuter;
    }
    if (strokeColor.isValid() && strokeWidth > 0) {
        context.setPen(QPen(strokeColor, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        context.setBrush(Qt::NoBrush);
        context.drawPath(outerOutline);
        context.drawPath(innerOutline);
        // After the loop, inner and outer hold the ring's end edge; the saved first points give
        // the start edge.
        context.drawLine(inner, outer);
        context.drawLine(firstInner, firstOuter);
    }
    context.restore();
}

// Builds two subpaths: the end edge with the outer arc running back to the start, and the start
// edge with the inner arc running to the end.
QPainterPath Animation::newPathForTrapezoidWithStartingAngle(float startingAngle, float endingAngle,
                                                             const RadiusBlock &intRadius, const RadiusBlock &outRadius,
                                                             qint32 withSubdiv, const QPointF &withCenter)
{
    QPainterPath path;
    if (std::isnan(startingAngle) || std::isnan(endingAngle))
        return path;
    const QPointF startInner = pointForTrapezoidWithAngle(startingAngle, valueOf(intRadius, 0), withCenter);
    const QPointF startOuter = pointForTrapezoidWithAngle(startingAngle, valueOf(outRadius, 0), withCenter);
    // Without segments the end edge falls on the start edge, as in drawGradientInContext.
    const bool hasSegments = withSubdiv >= 1;
    const QPointF endInner =
        hasSegments ? pointForTrapezoidWithAngle(endingAngle, valueOf(intRadius, 1), withCenter) : startInner;
    const QPointF endOuter =
        hasSegments ? pointForTrapezoidWithAngle(endingAngle, valueOf(outRadius, 1), withCenter) : startOuter;
    path.moveTo(endInner);
    path.lineTo(endOuter);
    // The arc uses the radius at progress 0 for its whole length. If the block gives another
    // radius at progress 1, arcTo joins the two with a straight line.
    addArc(path, withCenter, valueOf(outRadius, 0), endingAngle, startingAngle, true);
    path.moveTo(startInner);
    path.lineTo(startOuter);
    // The current point is on the outer radius, so arcTo first draws back along the start edge to
    // the inner one.
    addArc(path, withCenter, valueOf(intRadius, 0), startingAngle, endingAngle, false);
    return path;
}
