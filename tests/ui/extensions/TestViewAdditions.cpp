/*
 * Exercises the helpers that dim, blur, capture, shake and mark a view, on a fresh white 200 by
 * 100 widget with one label for each test. The helper widgets are found by tag among the subviews,
 * so a count reveals duplicates. Animations are instant, which lets a test read the end state
 * right after the call; the shake test switches that off for itself.
 */
#include "platform/views/View.h"
#include "platform/views/ViewEffect.h"
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"
#include "ui/extensions/ViewAdditions.h"
#include "ui/views/TintedImageView.h"

#include <QLabel>
#include <QtTest>

namespace TestViewAdditionsScope {

using namespace ViewAdditions;

// Keeps the order of View::subviews. The list is empty when nothing carries the tag, so first()
// needs a match.
QList<QWidget *> withTag(QWidget *view, int tag)
{
    QList<QWidget *> found;
    for (QWidget *subview : View::subviews(view)) {
        if (View::tag(subview) == tag)
            found.append(subview);
    }
    return found;
}

class TestViewAdditions : public QObject
{
    Q_OBJECT

private:
    // Created in init() and deleted in cleanup(); the label is its child and goes with it.
    QWidget *view = nullptr;
    QLabel *content = nullptr;

private Q_SLOTS:
    void initTestCase() { AnimationStyle::setInstant(true); }

    void init()
    {
        view = new QWidget;
        view->resize(200, 100);
        View::setBackgroundColor(view, Qt::white);
        content = new QLabel(QStringLiteral("Saldo"), view);
        content->setGeometry(10, 10, 100, 30);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
    }

    void cleanup()
    {
        delete view;
        // Runs deletions still pending from deleteLater(), so that they don't spill into the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void dimmingTwiceMakesOneCoverThatUndimmingLeavesTransparent()
    {
        dim(view, 0.5f);
        dim(view, 0.7f);
        const QList<QWidget *> covers = withTag(view, dimViewTag);
        QCOMPARE(covers.size(), 1);
        QCOMPARE(covers.first()->geometry(), view->rect());
        // The cover comes after the label in the subviews, so it lies over the content.
        QCOMPARE(View::subviews(view).last(), covers.first());
        // 0.7f widened to qreal differs from 0.7, so the expected value passes through float too.
        QCOMPARE(ViewEffect::alpha(covers.first()), qreal(0.7f));
        unDim(view);
        // Undimming keeps the same widget and just makes it transparent.
        QCOMPARE(withTag(view, dimViewTag), covers);
        QCOMPARE(ViewEffect::alpha(covers.first()), qreal(0));
    }

    void blurringTwiceMakesOneSnapshotInPlaceOfTheContent()
    {
        // Taken before the content is hidden, for comparison with the picture the snapshot holds
        // after two calls.
        const QImage before = takeScreenshot(view);
        blur(view);
        blur(view);
        const QList<QWidget *> snapshots = withTag(view, blurViewTag);
        QCOMPARE(snapshots.size(), 1);
        QVERIFY(content->isHidden());
        const QImage shot = static_cast<TintedImageView *>(snapshots.first())->image();
        QCOMPARE(shot, before);

        sharpen(view);
        QVERIFY(withTag(view, blurViewTag).isEmpty());
        QVERIFY(!content->isHidden());
    }

    void sharpeningWithoutBlurChangesNothing()
    {
        // Hidden by the test and not by blur(), so sharpen() must not show it. The two subviews
        // are this one and the label.
        auto *hidden = new QWidget(view);
        hidden->hide();
        sharpen(view);
        QVERIFY(hidden->isHidden());
        QCOMPARE(View::subviews(view).size(), 2);
    }

    void theScreenshotIsOnePixelPerPoint()
    {
        const QImage shot = takeScreenshot(view);
        QCOMPARE(shot.size(), QSize(200, 100));
        // This point is clear of the label, which ends at x 109 and y 39.
        QCOMPARE(shot.pixelColor(190, 90), QColor(Qt::white));
    }

    void theDummyViewIsReusedAndCentredOnThePoint()
    {
        QVERIFY(!dummyView(view));
        // A widget of one by one centred on 50.5 has its left edge at 50.5 - 0.5 = 50.
        QWidget *dummy = dummyViewAtPosition(view, QPointF(50.5, 20.5));
        QCOMPARE(dummy->geometry(), QRect(50, 20, 1, 1));
        QCOMPARE(dummyView(view), dummy);
        QCOMPARE(dummyViewAtPosition(view, QPointF(5.5, 5.5)), dummy);
        QCOMPARE(dummy->geometry(), QRect(5, 5, 1, 1));
        QCOMPARE(withTag(view, dummyViewTag).size(), 1);
    }

    void theShakeRunsUnderItsKeyUntilUnshaken()
    {
        // The test needs an animation that is still running, and the setting is shared, so it is
        // switched back at the end.
        AnimationStyle::setInstant(false);
        shake(content);
        QVERIFY(ViewEffect::of(content)->animations().animation(shakeAnimationKey));
        unshake(content);
        QVERIFY(!ViewEffect::of(content)->animations().animation(shakeAnimationKey));
        AnimationStyle::setInstant(true);
    }

    void theSnapshotTurnsHalfRound()
    {
        blur(view);
        rotateBlur(view);
        QCOMPARE(ViewEffect::of(withTag(view, blurViewTag).first())->rotation(), M_PI);
    }
};

NORVIK_TEST_MAIN(TestViewAdditions)
} // namespace TestViewAdditionsScope
#include "TestViewAdditions.moc"
