/*
 * Builds property animations and starts them so that a completion is called once, whatever stops
 * them. property and transient only build; run starts an animation and hands its deletion to Qt,
 * and animate joins property and run. When the style's animation duration is 0, run jumps to the
 * end and after calls at once, so callers must expect their callbacks before these functions
 * return.
 */
#include "platform/views/ViewAnimation.h"

#include <QApplication>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStyle>
#include <QTimer>

#include <climits>
#include <memory>

bool ViewAnimation::isInstant()
{
    // Asked each time: the style, and what it says, may change while the app runs.
    const QStyle *style = QApplication::style();
    return style && style->styleHint(QStyle::SH_Widget_Animation_Duration) == 0;
}

QAbstractAnimation *ViewAnimation::run(QAbstractAnimation *animation, Completion completion)
{
    // Read once started: an animation deleted while it runs (its parent went) stops inside its destructor, where
    // the duration can no longer be asked.
    auto total = std::make_shared<int>(0);
    if (completion) {
        // A stop, whether at the end, early, or because the animated object went, completes it once.
        auto called = std::make_shared<bool>(false);
        QObject::connect(animation, &QAbstractAnimation::stateChanged,
                         [animation, called, completion, total](QAbstractAnimation::State state) {
                             if (state != QAbstractAnimation::Stopped || *called)
                                 return;
                             *called = true;
                             // True means it ran to the end: stopped at 200 of 300 ms it is false,
                             // while any stop of an endless animation, whose total is negative,
                             // counts as finished. A zero-length one stops inside start, while the
                             // total still holds 0, and 0 == 0 gives true.
                             completion(*total < 0 || animation->currentTime() == *total);
                         });
    }
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    *total = animation->totalDuration();
    if (*total == 0 || isInstant()) {
        // Jumping to the end finishes a finite animation; stopping finishes an endless one.
        if (*total < 0)
            animation->stop();
        else
            animation->setCurrentTime(*total);
    }
    return animation;
}

QPropertyAnimation *ViewAnimation::property(QObject *target, const QByteArray &name, const QVariant &to, double seconds)
{
    // With no start value set, Qt starts from the value the property has when the animation
    // starts.
    auto *animation = new QPropertyAnimation(target, name);
    animation->setEndValue(to);
    animation->setDuration(milliseconds(seconds));
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    return animation;
}

QAbstractAnimation *ViewAnimation::animate(QObject *target, const QByteArray &name, const QVariant &to, double seconds,
                                           Completion completion)
{
    return run(property(target, name, to, seconds), std::move(completion));
}

QPropertyAnimation *ViewAnimation::transient(QObject *target, const QByteArray &name, const QVariant &from,
                                             const QVariant &to, double seconds, float repeatCount, bool autoreverses)
{
    auto *animation = new QPropertyAnimation(target, name);
    const int cycle = milliseconds(seconds);
    animation->setStartValue(from);
    // There and back is one loop of double length: 0.3 seconds give 600 ms, with the far value
    // reached at 300.
    if (autoreverses) {
        animation->setKeyValueAt(0.5, to);
        animation->setEndValue(from);
        animation->setDuration(2 * cycle);
    } else {
        animation->setEndValue(to);
        animation->setDuration(cycle);
    }
    // Compared as a float, because converting so large a count to int would overflow. Below that,
    // fractions are dropped and one loop is the least: 2.7 gives 2 and 0 gives 1.
    if (repeatCount >= float(INT_MAX))
        animation->setLoopCount(-1);
    else
        animation->setLoopCount(qMax(1, int(repeatCount)));

    // Read before the animation touches the property and set again when it stops, so the effect
    // leaves no trace. This connection is made before run adds its own, so a completion already
    // sees the restored value.
    const QVariant before = target->property(name);
    QPointer<QObject> guard(target);
    QObject::connect(animation, &QAbstractAnimation::stateChanged, target,
                     [guard, name, before](QAbstractAnimation::State state) {
                         if (state == QAbstractAnimation::Stopped && guard)
                             guard->setProperty(name, before);
                     });
    return animation;
}

void ViewAnimation::after(double seconds, QObject *context, std::function<void()> call)
{
    // The call is made directly here, unlike the timer's, which waits for the event loop and is
    // dropped if the context is destroyed first.
    if (isInstant()) {
        if (context)
            call();
        return;
    }
    QTimer::singleShot(milliseconds(seconds), context, std::move(call));
}

int ViewAnimation::milliseconds(double seconds)
{
    // 0.25 gives 250; a negative time counts as 0.
    return qMax(0, qRound(seconds * 1000.0));
}
