#include "platform/views/ViewAnimation.h"
#include "support/TestRegistry.h"

#include <QTest>
#include <QVariantAnimation>

namespace TestViewAnimationScope {

// The view layer's clock: how a running animation ends.
class TestViewAnimation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A keypad's highlight still running when its screen is deleted: the completion runs once, unfinished.
    void animationDeletedWithItsOwnerCompletesOnceUnfinished()
    {
        ViewAnimation::setInstant(false);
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
