#pragma once

#include <functional>

class QAbstractAnimation;
class QByteArray;
class QObject;
class QPropertyAnimation;
class QVariant;

// The one clock of the view layer. Every animation of the views and layers runs through run(), so that the
// application's style makes all of them instant when its animations last no time (SH_Widget_Animation_Duration 0,
// as a style does on a desktop whose animations are turned off): an instant animation jumps to its end at once and
// still completes.
class ViewAnimation
{
public:
    // finished is false when the animation was stopped before its end.
    using Completion = std::function<void(bool finished)>;

    // Whether the application's style has its animations last no time.
    static bool isInstant();

    // Starts the animation, which deletes itself when it stops. The completion runs once, when it stops: at its
    // end, when stopped early, or when the object it animates is deleted (then with finished false). Property
    // animations here have no parent; the ones not run belong to the caller.
    static QAbstractAnimation *run(QAbstractAnimation *animation, Completion completion = {});

    // A property animation to the value over the seconds, ease in and ease out (not started).
    static QPropertyAnimation *property(QObject *target, const QByteArray &name, const QVariant &to, double seconds);
    // Runs property() at once.
    static QAbstractAnimation *animate(QObject *target, const QByteArray &name, const QVariant &to, double seconds,
                                       Completion completion = {});

    // A layer animation that the platform removes on completion (not started): linear from one value to the
    // other, forward and back when autoreverses, repeatCount times (0 is once, a huge count is for ever); when
    // it stops the property takes back the value it had before.
    static QPropertyAnimation *transient(QObject *target, const QByteArray &name, const QVariant &from,
                                         const QVariant &to, double seconds, float repeatCount = 0,
                                         bool autoreverses = false);

    // Calls the function after the seconds, on the main loop, unless the context has gone by then; at once
    // when animations are instant. Every screen delay goes through here.
    static void after(double seconds, QObject *context, std::function<void()> call);

    static int milliseconds(double seconds);
};
