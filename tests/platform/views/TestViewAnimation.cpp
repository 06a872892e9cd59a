#include "platform/views/ViewAnimation.h"
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <QVariantAnimation>

namespace TestViewAnimationScope {

// The view layer's clock: how a running animation ends.
class TestViewAnimation : public QObject
{
    Q_OBJECT

    // A second's fade of a new object's value, run; the completions it made are appended to the list.
    static QVariantAnimation *runFade(QObject *owner, QList<bool> &completions)
    {
        auto *animation = new QVariantAnimation(owner);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setDuration(1000);
        ViewAnimation::run(animation, [&completions](bool finished) { completions.append(finished); });
        return animation;
    }

private Q_SLOTS:
    // First, before any test changes the style: the platform's own style animates (a desktop's default).
    void thePlatformsStyleAnimates()
    {
        QVERIFY(!ViewAnimation::isInstant());
        QList<bool> completions; // outlives the owner, whose deletion may complete an animation
        QObject owner;
        QCOMPARE(runFade(&owner, completions)->state(), QAbstractAnimation::Running);
        bool called = false;
        ViewAnimation::after(0.01, &owner, [&called] { called = true; });
        QVERIFY(!called);
        QTRY_VERIFY(called);
        QTRY_COMPARE(completions, QList<bool>{true});
    }

    // A style whose animations last no time (a desktop's animations turned off) makes every animation end at once,
    // finished, and every delay run at once; its own duration back, they run in time again.
    void aStyleWithoutAnimationsMakesThemInstant()
    {
        AnimationStyle::setInstant(true);
        QVERIFY(ViewAnimation::isInstant());
        QList<bool> completions; // outlives the owner, whose deletion may complete an animation
        QObject owner;
        runFade(&owner, completions);
        QCOMPARE(completions, QList<bool>{true});
        bool called = false;
        ViewAnimation::after(10, &owner, [&called] { called = true; });
        QVERIFY(called);

        AnimationStyle::setInstant(false);
        QVERIFY(!ViewAnimation::isInstant());
        completions.clear();
        QCOMPARE(runFade(&owner, completions)->state(), QAbstractAnimation::Running);
        QVERIFY(completions.isEmpty());
    }

    // A keypad's highlight still running when its screen is deleted: the completion runs once, unfinished.
    void animationDeletedWithItsOwnerCompletesOnceUnfinished()
    {
        AnimationStyle::setInstant(false);
        auto *owner = new QObject;
        auto *animation = new QVariantAnimation(owner);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setDuration(10000);
        QList<bool> completions;
        ViewAnimation::run(animation, [&completions](bool finished) { completions.append(finished); });
        QCOMPARE(animation->state(), QAbstractAnimation::Running);
        delete owner;
        QCOMPARE(completions, QList<bool>{false});
    }
};

NORVIK_TEST_MAIN(TestViewAnimation)
} // namespace TestViewAnimationScope
#include "TestViewAnimation.moc"
