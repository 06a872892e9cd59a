/*
 * Changes how a view looks by adding tagged subviews or animating its effect. No state is kept
 * here: each call finds the cover, the snapshot or the placed view again by its tag, so those
 * three tags must not be used for other views below the same view. blur() and sharpen() form a
 * pair, and rotateBlur() acts only between them.
 */
#include "ui/extensions/ViewAdditions.h"

#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "ui/views/Animation.h"
#include "ui/views/TintedImageView.h"

#include <QPropertyAnimation>
#include <QWidget>

#include <cmath>
#include <numbers>

namespace {

// A little under 3 degrees.
constexpr double shakeAngle = std::numbers::pi / 64;
constexpr double shakeSeconds = 0.15;

// Below the view, never the view itself.
QWidget *subviewWithTag(QWidget *view, int tag)
{
    for (QWidget *subview : View::subviews(view)) {
        if (QWidget *found = View::viewWithTag(subview, tag))
            return found;
    }
    return nullptr;
}

} // namespace

namespace ViewAdditions {

void dim(QWidget *view, float alpha)
{
    // An existing cover is reused, so repeated calls change its alpha instead of stacking darker
    // layers.
    QWidget *cover = subviewWithTag(view, dimViewTag);
    if (!cover) {
        cover = new QWidget(view);
        cover->setGeometry(view->rect());
        View::setBackgroundColor(cover, Qt::black);
        View::setTag(cover, dimViewTag);
        cover->show();
    }
    ViewEffect::setAlpha(cover, alpha);
    // Subviews added since the last call would otherwise lie in front of the cover.
    cover->raise();
}

void unDim(QWidget *view)
{
    if (QWidget *cover = subviewWithTag(view, dimViewTag))
        ViewEffect::setAlpha(cover, 0.0);
}

QImage takeScreenshot(QWidget *view)
{
    QImage shot = Animation::captureView(view);
    // The capture can have more pixels than the view has points: at a ratio of 2 a 100 x 50 view
    // gives 200 x 100, which is scaled back down below. A null capture is returned as it is.
    if (shot.isNull() || shot.size() == view->size())
        return shot;
    shot = shot.scaled(view->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    shot.setDevicePixelRatio(1);
    return shot;
}

void blur(QWidget *view)
{
    // A second snapshot would picture the first one and then hide it.
    if (subviewWithTag(view, blurViewTag))
        return;
    // Taken before the subviews hide, or they would be missing from the picture. The snapshot view
    // in turn is made after the loop, which would otherwise hide it too.
    const QImage shot = takeScreenshot(view);
    for (QWidget *subview : View::subviews(view))
        subview->hide();
    auto *snapshot = new TintedImageView(shot, view);
    snapshot->setGeometry(view->rect());
    View::setTag(snapshot, blurViewTag);
    snapshot->show();
}

void sharpen(QWidget *view)
{
    QWidget *snapshot = subviewWithTag(view, blurViewTag);
    if (!snapshot)
        return;
    // Out of the view at once, since deleteLater() waits for the event loop and the loop below
    // would show the snapshot again.
    View::removeFromSuperview(snapshot);
    snapshot->deleteLater();
    for (QWidget *subview : View::subviews(view))
        subview->show();
}

void rotateBlur(QWidget *view)
{
    if (QWidget *snapshot = subviewWithTag(view, blurViewTag)) {
        ViewEffect *effect = ViewEffect::of(snapshot);
        // The remainder keeps the angle below a full turn: 0 goes to pi, and pi goes back to 0, so
        // two calls restore the picture.
        effect->setRotation(std::fmod(effect->rotation() + std::numbers::pi, 2 * std::numbers::pi));
    }
}

QWidget *dummyView(QWidget *view)
{
    return subviewWithTag(view, dummyViewTag);
}

QWidget *dummyViewAtPosition(QWidget *view, const QPointF &position)
{
    QWidget *dummy = dummyView(view);
    // The same widget is moved each time, so a pointer from an earlier call stays in use and
    // follows the newest position.
    if (dummy) {
        View::removeFromSuperview(dummy);
    } else {
        dummy = new QWidget;
        dummy->resize(1, 1);
        View::setTag(dummy, dummyViewTag);
    }
    // setParent() hides a widget, hence the show() below even for one that was visible before.
    dummy->setParent(view);
    // The position is the centre, so half the size is taken off: 10 - 0.5 rounds to 10 for the
    // one-point view.
    dummy->move(qRound(position.x() - dummy->width() / 2.0), qRound(position.y() - dummy->height() / 2.0));
    dummy->show();
    return dummy;
}

void shake(QWidget *view)
{
    ViewEffect *effect = ViewEffect::of(view);
    // Added under a fixed key, by which unshake() finds it again.
    effect->animations().add(
        shakeAnimationKey,
        ViewAnimation::transient(effect, "rotation", shakeAngle, 0.0, shakeSeconds, std::pow(2.0f, 64.0f), true));
}

void unshake(QWidget *view)
{
    // Looks only at the effect the view already has; a view without a ViewEffect is left alone.
    if (auto *effect = qobject_cast<ViewEffect *>(view->graphicsEffect()))
        effect->animations().remove(shakeAnimationKey);
}

} // namespace ViewAdditions
