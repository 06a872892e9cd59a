/*
 * Checks a step bar that asks a data source for its count, texts, width and colours and shows one
 * label per step, the selected one wide. A test makes a Steps, hands it to the view, changes an
 * answer or the selection, and compares the labels' text, geometry and fill with worked-out
 * values. The Steps is declared before the view and so outlives it, as the view is given only a
 * pointer. Animation is instant for the whole run; the two tests that need a real move switch that
 * off just around the call that starts it.
 */
#include "platform/views/ViewLayer.h"
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVStepIndicatorView.h"
#include "ui/controls/NVStepIndicatorViewDataSource.h"

#include <QAbstractAnimation>
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace TestStepIndicatorScope {

// Answers what the test sets; an answer left empty is not given.
class Steps : public NVStepIndicatorViewDataSource
{
public:
    // Fits the 375 wide bar of prepare(): the selected step takes 250 and the other three share
    // the remaining 125, about 41.67 each.
    qint64 count = 4;
    std::optional<double> selectedWidth = 250.0;
    bool titled = false;
    std::optional<QColor> selectedColor;
    // An empty optional is no answer and leaves the view its own grey; an optional holding an
    // invalid QColor is an answer that says no colour, and then there is no gradient at all.
    std::optional<QColor> gradientEnd;
    // One pass over four steps adds 4. Tests that read it set it back to 0 first, because
    // prepare() has already caused a pass.
    int textsAsked = 0;

    qint64 numberOfStepsForStepIndicator(const NVStepIndicatorView *) override { return count; }
    std::optional<double> selectedItemWidthForStepIndicator(const NVStepIndicatorView *) override
    {
        return selectedWidth;
    }
    std::optional<QString> textForStepAtIndex(const NVStepIndicatorView *indicator, qint64 index) override
    {
        // Counted before the check on titled, so a question that gets no answer counts too.
        ++textsAsked;
        if (!titled)
            return std::nullopt;
        // The selection is read back from the view, so the view must have stored its new index
        // before it asks. With index 1 selected the texts are "1", "2. Passo", "3" and "4".
        return index == indicator->selectedItemIndex() ? QStringLiteral("%1. Passo").arg(index + 1)
                                                       : QString::number(index + 1);
    }
    std::optional<QColor> selectedColorForStepIndicator(const NVStepIndicatorView *) override { return selectedColor; }
    std::optional<QColor> selectedColorGradientEndForStepIndicator(const NVStepIndicatorView *) override
    {
        return gradientEnd;
    }
};

// Takes the exact frames, not the label geometry, which is rounded to whole pixels.
QList<double> lefts(const NVStepIndicatorView &indicator)
{
    QList<double> result;
    for (qsizetype i = 0; i < indicator.items().size(); ++i)
        result.append(indicator.frameForItemAtIndex(i).x());
    return result;
}

// A label without autoFillBackground does not paint its palette's window colour, so it counts as
// transparent whatever the palette holds.
QColor fill(const QLabel *label)
{
    return label->autoFillBackground() ? label->palette().color(QPalette::Window) : QColor(Qt::transparent);
}

class TestStepIndicator : public QObject
{
    Q_OBJECT

private:
    // A 375 by 40 bar whose data source is already set.
    static void prepare(NVStepIndicatorView &indicator, Steps &steps, qint64 selected = 0)
    {
        // No reload follows, yet tests read the labels right after this call, so setting the data
        // source has to build them from the size and selection given before it.
        indicator.resize(375, 40);
        indicator.setSelectedItemIndex(selected);
        indicator.setDataSource(&steps);
    }

private Q_SLOTS:
    // Tests read geometry straight after a change, so a move has to be over when the call returns.
    void initTestCase() { AnimationStyle::setInstant(true); }

    void theSelectedStepIsWideAndTheOthersShareTheRest_data()
    {
        QTest::addColumn<qint64>("selected");
        QTest::addColumn<QList<double>>("x");
        // The width of an unselected step, (375 - 250) / 3. Steps up to the selected one start at
        // multiples of d, and those after it are pushed on by 250: with "second" the left edges
        // are 0, 41.67, 291.67 and 333.33.
        const double d = 125.0 / 3;
        QTest::newRow("first") << qint64(0) << QList<double>{0, 250, 250 + d, 250 + 2 * d};
        QTest::newRow("second") << qint64(1) << QList<double>{0, d, 250 + d, 250 + 2 * d};
        QTest::newRow("third") << qint64(2) << QList<double>{0, d, 2 * d, 250 + 2 * d};
        QTest::newRow("last") << qint64(3) << QList<double>{0, d, 2 * d, 3 * d};
    }

    void theSelectedStepIsWideAndTheOthersShareTheRest()
    {
        QFETCH(qint64, selected);
        QFETCH(QList<double>, x);
        Steps steps;
        NVStepIndicatorView indicator;
        prepare(indicator, steps, selected);

        QCOMPARE(indicator.items().size(), 4);
        const QList<double> actual = lefts(indicator);
        for (int i = 0; i < 4; ++i) {
            // Thirds have no exact binary form, hence the tolerance.
            QVERIFY2(qAbs(actual[i] - x[i]) < 0.01, qPrintable(QStringLiteral("step %1 at %2").arg(i).arg(actual[i])));
            const QRectF frame = indicator.frameForItemAtIndex(i);
            QCOMPARE(frame.width(), i == selected ? 250.0 : 125.0 / 3);
            // On whole pixels, each label starts where the one before ends.
            const QRect geometry = indicator.items()[i]->geometry();
            // Rounding the edges and not the widths leaves no gap: with the first step selected,
            // the third starts at 291.67, so at pixel 292, and the second covers 250 to 291.
            QCOMPARE(geometry.left(), qRound(x[i]));
            QCOMPARE(geometry.height(), 40);
            if (i > 0)
                QCOMPARE(geometry.left(), indicator.items()[i - 1]->geometry().right() + 1);
        }
        // QRect::right() is the last pixel inside, so a bar of 375 ends at 374.
        QCOMPARE(indicator.items().last()->geometry().right(), 374);
    }

    void aSingleStepTakesTheWholeBar()
    {
        Steps steps;
        steps.count = 1;
        NVStepIndicatorView indicator;
        // The data source still asks for 250 here; with no other step to take the rest, that
        // answer gives way to the full 375.
        prepare(indicator, steps);
        QCOMPARE(indicator.items().size(), 1);
        QCOMPARE(indicator.items().first()->geometry(), QRect(0, 0, 375, 40));
    }

    void withoutStepsOnlyTheBlackBackgroundShows_data()
    {
        QTest::addColumn<bool>("withDataSource");
        QTest::newRow("no data source") << false;
        QTest::newRow("no steps") << true;
    }

    void withoutStepsOnlyTheBlackBackgroundShows()
    {
        QFETCH(bool, withDataSource);
        Steps steps;
        steps.count = 0;
        NVStepIndicatorView indicator;
        indicator.resize(375, 40);
        // The two rows reach the same empty state by different ways: a view that was never given a
        // data source, and one whose source answers 0.
        if (withDataSource)
            indicator.setDataSource(&steps);
        QVERIFY(indicator.items().isEmpty());
        QVERIFY(indicator.findChildren<QLabel *>().isEmpty());
        // A point near the middle of the bar, where a label would cover the background if there
        // were one.
        QCOMPARE(indicator.grab().toImage().pixelColor(180, 20), QColor(Qt::black));
    }

    void aChangedCountRebuildsTheLabelsAndAnUnchangedOneRetitlesThem()
    {
        Steps steps;
        steps.titled = true;
        NVStepIndicatorView indicator;
        prepare(indicator, steps, 1);
        const QList<QLabel *> built = indicator.items();
        QCOMPARE(built[1]->text(), QStringLiteral("2. Passo"));
        // A new label may take a deleted one's address: watch the old ones instead of comparing pointers.
        QList<QPointer<QLabel>> watched(built.cbegin(), built.cend());

        // The count stays 4, so the reload must keep the same label objects and only ask the texts
        // again and lay them out anew.
        steps.selectedWidth = 200;
        steps.textsAsked = 0;
        indicator.reloadData();
        QCOMPARE(indicator.items(), built);
        QCOMPARE(steps.textsAsked, 4);
        QCOMPARE(built[1]->width(), 200);

        // Any other count replaces the whole set, even though three of the four labels could have
        // stayed. No deferred deletes are sent before the checks, so the old labels must be gone
        // when reloadData() returns.
        steps.count = 3;
        indicator.reloadData();
        QCOMPARE(indicator.items().size(), 3);
        QCOMPARE(indicator.findChildren<QLabel *>().size(), 3);
        for (const QPointer<QLabel> &label : watched)
            QVERIFY(label.isNull());
        QCOMPARE(indicator.items()[1]->text(), QStringLiteral("2. Passo"));
    }

    // The view's own fallback counts from 0 and makes no difference for the selected step, unlike
    // the texts of Steps, which count from 1.
    void withoutTextsTheStepsShowTheirIndexes()
    {
        Steps steps;
        NVStepIndicatorView indicator;
        prepare(indicator, steps, 2);
        QStringList texts;
        for (QLabel *label : indicator.items())
            texts.append(label->text());
        QCOMPARE(texts, (QStringList{"0", "1", "2", "3"}));
    }

    void theColoursComeFromTheDataSourceFirst()
    {
        Steps steps;
        NVStepIndicatorView indicator;
        indicator.setSelectedColor(Qt::blue);
        prepare(indicator, steps);
        QCOMPARE(indicator.selectedColor(), QColor(Qt::blue));
        QCOMPARE(indicator.unselectedColor(), QColor(Qt::black));
        QCOMPARE(indicator.selectedColorGradientEnd(), QColor(128, 128, 128));
        // There is no reload between this and the next check, so the getter must ask the data
        // source each time and not return a colour it kept.
        steps.selectedColor = QColor(Qt::red);
        QCOMPARE(indicator.selectedColor(), QColor(Qt::red));
        QCOMPARE(indicator.selectedItemWidth(), 250.0);
    }

    void theGradientFollowsTheSelectedStepAndGoesWithItsEndColour()
    {
        Steps steps;
        steps.selectedColor = QColor(Qt::red);
        steps.gradientEnd = QColor(Qt::blue);
        NVStepIndicatorView indicator;
        prepare(indicator, steps, 1);
        // The pointer turns null once the layer is deleted, which the end of the test relies on.
        QPointer<ViewLayer> gradient = indicator.gradientLayer();
        QVERIFY(gradient);
        QCOMPARE(ViewLayer::sublayers(&indicator), QList<ViewLayer *>{gradient});
        QCOMPARE(gradient->frame(), indicator.frameForItemAtIndex(1));
        // The selected label has to be clear as well, or its own fill would hide the gradient
        // beneath it.
        for (QLabel *label : indicator.items())
            QCOMPARE(fill(label), QColor(Qt::transparent));
        // From the start colour on the left to the end colour on the right, under the label's text.
        QImage shot = indicator.grab().toImage();
        const QRect selected = indicator.items()[1]->geometry();
        // Row 2 lies above the text. The samples are one pixel inside each end, where the blend
        // has already begun: over 250 pixels a channel changes by about 1 per pixel, so the limit
        // is 240 and not 255.
        QVERIFY(shot.pixelColor(selected.left() + 1, 2).red() > 240);
        QVERIFY(shot.pixelColor(selected.right() - 1, 2).blue() > 240);

        indicator.setSelectedItemIndex(2);
        // A new selection moves the existing layer; it does not make another.
        QCOMPARE(indicator.gradientLayer(), gradient.data());
        QCOMPARE(gradient->frame(), indicator.frameForItemAtIndex(2));

        steps.gradientEnd = QColor(); // an answer of no colour
        indicator.setSelectedItemIndex(3);
        // No event loop runs here, so a layer released with deleteLater() would still exist
        // without this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gradient);
        QVERIFY(!indicator.gradientLayer());
        QCOMPARE(fill(indicator.items()[3]), QColor(Qt::red));
        shot = indicator.grab().toImage();
        // The middle of the step would show a mix of both colours if the gradient were still
        // there.
        QCOMPARE(shot.pixelColor(indicator.items()[3]->geometry().center().x(), 2), QColor(Qt::red));

        // Without steps no gradient is left behind.
        steps.gradientEnd = QColor(Qt::blue);
        // Neither the index nor the count has changed, so this call alone must read the new end
        // colour and bring the gradient back.
        indicator.updateItems();
        QVERIFY(indicator.gradientLayer());
        steps.count = 0;
        indicator.reloadData();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ViewLayer::sublayers(&indicator).isEmpty());
    }

    void stepsBeforeTheSelectedOneKeepTheirFillAndLaterOnesAreClear()
    {
        Steps steps;
        // An answer of no colour gives the selected label a plain fill, which fill() can read.
        steps.gradientEnd = QColor();
        NVStepIndicatorView indicator;
        indicator.setSelectedColor(Qt::red);
        prepare(indicator, steps, 1);
        QCOMPARE(fill(indicator.items()[0]), QColor(Qt::transparent));
        QCOMPARE(fill(indicator.items()[1]), QColor(Qt::red));
        // The new colour reaches only the step selected next. Step 1 keeps the red it got while it
        // was selected, and step 3, never reached, stays clear.
        indicator.setSelectedColor(Qt::green);
        indicator.setSelectedItemIndex(2);
        QCOMPARE(fill(indicator.items()[1]), QColor(Qt::red));
        QCOMPARE(fill(indicator.items()[2]), QColor(Qt::green));
        QCOMPARE(fill(indicator.items()[3]), QColor(Qt::transparent));
    }

    void theSameIndexAgainChangesNothing()
    {
        Steps steps;
        steps.titled = true;
        NVStepIndicatorView indicator;
        prepare(indicator, steps, 1);
        steps.textsAsked = 0;
        indicator.setSelectedItemIndex(1);
        QCOMPARE(steps.textsAsked, 0);
        indicator.setSelectedItemIndex(2);
        // A new index asks for the text of each step again, since the old selection goes back to
        // its short text as the new one gets the long one.
        QCOMPARE(steps.textsAsked, 4);
        QCOMPARE(indicator.items()[2]->text(), QStringLiteral("3. Passo"));
        QCOMPARE(indicator.items()[1]->text(), QStringLiteral("2"));
    }

    void theLabelsFollowTheBarsSize()
    {
        Steps steps;
        NVStepIndicatorView indicator;
        prepare(indicator, steps, 3);
        // Qt holds back the resize event of a hidden widget until it is shown, so the bar must be
        // visible for the resize to reach its labels at once.
        indicator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&indicator));
        indicator.resize(500, 30);
        // The selected step keeps its 250, the other three share the remaining 250, and so the
        // last one starts at 250.
        QCOMPARE(indicator.items()[3]->geometry(), QRect(250, 0, 250, 30));
    }

    void theAnimatedUpdateMovesTheLabelsThere()
    {
        Steps steps;
        NVStepIndicatorView indicator;
        prepare(indicator, steps, 0);
        const QRect before = indicator.items()[1]->geometry();
        steps.selectedWidth = 150;
        // Off only for the call that starts the move, so the style has to be looked up in there
        // and not later.
        AnimationStyle::setInstant(false);
        indicator.reloadDataAnimated(true);
        AnimationStyle::setInstant(true);
        // The label must still be in its old place, at 250 and 42 wide, when the call returns. The
        // next check then lets events run until it is at 150 with a width of (375 - 150) / 3 = 75.
        QCOMPARE(indicator.items()[1]->geometry(), before);
        QTRY_COMPARE(indicator.items()[1]->geometry(), QRect(150, 0, 75, 40));
    }

    void aBarThatGoesWhileItsLabelsMoveFreesTheMove()
    {
        Steps steps;
        // Held by pointer so that the test can destroy the bar while the move is still running.
        auto indicator = std::make_unique<NVStepIndicatorView>();
        prepare(*indicator, steps, 0);
        steps.selectedWidth = 150;
        AnimationStyle::setInstant(false);
        indicator->reloadDataAnimated(true);
        AnimationStyle::setInstant(true);
        // Found as a child of the bar, so the bar owns the animation and takes it along when it is
        // destroyed; the weak pointer shows that by turning null.
        const QPointer<QAbstractAnimation> move = indicator->findChild<QAbstractAnimation *>();
        QVERIFY(move);
        QCOMPARE(move->state(), QAbstractAnimation::Running);
        indicator.reset();
        QVERIFY(!move);
    }
};

NORVIK_TEST_MAIN(TestStepIndicator)
} // namespace TestStepIndicatorScope
#include "TestStepIndicator.moc"
