/*
 * Checks a three-step header: its number, its "step of three" text, its description, and the
 * success view that can take its place. Titles supplies a title for chosen steps, and a step
 * without one falls back on localized text or, for the last step, on success. Views are looked up
 * by tag as well as through the getters. Each change is followed by settle(), so that replaced
 * views are really gone before the tests look for them or count them.
 */
#include "platform/NVLocalized.h"
#include "platform/views/View.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELStepperView.h"
#include "ui/controls/ZELStepperViewDataSource.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QLabel>
#include <QtTest>

namespace TestStepperScope {

// Keyed by step number, which starts at 1. A step that was not entered gets no answer, which
// differs from an empty title.
class Titles : public ZELStepperViewDataSource
{
public:
    QHash<qint64, QString> titles;

    std::optional<QString> titleForStepperViewStep(qint64 step) override
    {
        // A plain value() for a missing step would wrap a null string and so count as an answer.
        return titles.contains(step) ? std::optional<QString>(titles.value(step)) : std::nullopt;
    }
};

// Gives null when the tagged view is not a label, so callers check the result or compare it.
QLabel *labelWithTag(ZELStepperView &stepper, int tag)
{
    return qobject_cast<QLabel *>(View::viewWithTag(&stepper, tag));
}

// Views released with deleteLater() stay in place until an event loop deletes them, and none runs
// between these steps.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class TestStepper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theHeaderIsFoundByItsTags()
    {
        ZELStepperView stepper;
        stepper.resize(320, 44);
        stepper.setup();
        settle();
        // The view was 320 wide a moment ago: setup() sets its own width, and the positions below
        // are measured against 375.
        QCOMPARE(stepper.width(), 375);
        QCOMPARE(labelWithTag(stepper, ZELStepperView::StepNumberTag), stepper.currentStepLabel());
        QCOMPARE(labelWithTag(stepper, ZELStepperView::StepInContextTag), stepper.currentStepInContext());
        QCOMPARE(labelWithTag(stepper, ZELStepperView::DescriptionTag), stepper.currentStepDescription());
        QWidget *hairline = View::viewWithTag(&stepper, ZELStepperView::HairlineTag);
        QVERIFY(hairline);
        // One pixel high in the last row of the 44 high header.
        QCOMPARE(hairline->geometry(), QRect(0, 43, 375, 1));
        QCOMPARE(stepper.currentStepLabel()->geometry(), QRect(16, 12, 20, 20));
        QCOMPARE(stepper.currentStepLabel()->text(), QStringLiteral("1"));
        QCOMPARE(stepper.currentStepInContext()->text(), NVLocalized("Stepper.CurrentStep").arg(1).arg(3));
        // A margin of 16 on the right; the further 1 is there because QRect::right() names the
        // last pixel inside.
        QCOMPARE(stepper.currentStepInContext()->geometry().right(), 375 - 16 - 1);
        // The number ends at 16 + 20 = 36, and a gap of 8 follows.
        QCOMPARE(stepper.currentStepDescription()->geometry().left(), 44);
        // Three labels and the hairline. The success view below replaces them with just an icon
        // and a text.
        QCOMPARE(View::subviews(&stepper).size(), 4);

        stepper.becomeSucessView();
        settle();
        QVERIFY(!stepper.currentStepLabel());
        QCOMPARE(View::subviews(&stepper).size(), 2);
        auto *icon = qobject_cast<TintedImageView *>(View::viewWithTag(&stepper, ZELStepperView::SuccessIconTag));
        QVERIFY(icon);
        QVERIFY(!icon->image().isNull());
        QCOMPARE(icon->geometry(), QRect(16, 10, 24, 24));
        QLabel *text = labelWithTag(stepper, ZELStepperView::SuccessTextTag);
        QVERIFY(text);
        QCOMPARE(text->text(), NVLocalized("Generic.SucessOnOperation"));
        // The icon ends at 16 + 24 = 40, so the text starts 8 later at 48 and stops 8 short of the
        // right edge.
        QCOMPARE(text->geometry(), QRect(48, 10, 375 - 48 - 8, 24));
        // The text starts at row 10 and stops before column 367, so this point shows the
        // background alone.
        QCOMPARE(stepper.grab().toImage().pixelColor(370, 2), BrandPalette::brandGreen());
    }

    void theFirstTwoStepsHaveTheirDescriptions_data()
    {
        QTest::addColumn<qint64>("step");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        // A null title means that none is entered for the step, and the localized description is
        // expected in its place.
        QTest::newRow("data") << qint64(1) << QString() << NVLocalized("Generic.Data");
        QTest::newRow("summary") << qint64(2) << QString() << NVLocalized("Generic.Resume");
        QTest::newRow("data, titled") << qint64(1) << "Escolha as operações"
                                      << "Escolha as operações";
        QTest::newRow("summary, titled") << qint64(2) << "Confirme"
                                         << "Confirme";
    }

    void theFirstTwoStepsHaveTheirDescriptions()
    {
        QFETCH(qint64, step);
        QFETCH(QString, title);
        QFETCH(QString, description);
        Titles titles;
        if (!title.isNull())
            titles.titles.insert(step, title);
        ZELStepperView stepper;
        stepper.setDataSource(&titles);
        // Going through step 2 makes the rows for step 1 a step back, and the rows for step 2 a
        // repeat of the current one. setup() is not called, so setCurrentStep() has to build the
        // header itself.
        stepper.setCurrentStep(2);
        stepper.setCurrentStep(step);
        settle();
        QCOMPARE(stepper.currentStep(), step);
        QCOMPARE(stepper.currentStepLabel()->text(), QString::number(step));
        QCOMPARE(stepper.currentStepInContext()->text(), NVLocalized("Stepper.CurrentStep").arg(step).arg(3));
        QCOMPARE(stepper.currentStepDescription()->text(), description);
        // The label is exactly as wide as its text, so its width must change along with the
        // description.
        QCOMPARE(stepper.currentStepDescription()->width(),
                 stepper.currentStepDescription()->fontMetrics().horizontalAdvance(description));
    }

    void theLastStepSucceedsUnlessItHasATitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("success");
        QTest::newRow("no title") << QString() << true;
        QTest::newRow("titled") << "Resultado" << false;
    }

    void theLastStepSucceedsUnlessItHasATitle()
    {
        QFETCH(QString, title);
        QFETCH(bool, success);
        Titles titles;
        if (!title.isNull())
            titles.titles.insert(3, title);
        ZELStepperView stepper;
        stepper.setDataSource(&titles);
        stepper.setCurrentStep(3);
        settle();
        // A title for step 3 keeps the ordinary header; without one the icon appears and the
        // description label is gone.
        QCOMPARE(View::viewWithTag(&stepper, ZELStepperView::SuccessIconTag) != nullptr, success);
        QCOMPARE(stepper.currentStepDescription() == nullptr, success);
        if (!success) {
            QCOMPARE(stepper.currentStepDescription()->text(), title);
            QCOMPARE(stepper.currentStepLabel()->text(), QStringLiteral("3"));
        }

        // Only the first step brings the header back.
        stepper.setCurrentStep(1);
        settle();
        QVERIFY(!View::viewWithTag(&stepper, ZELStepperView::SuccessIconTag));
        // The title was entered for step 3 only, so step 1 shows its localized text in both rows.
        QCOMPARE(stepper.currentStepDescription()->text(), NVLocalized("Generic.Data"));
    }
};

NORVIK_TEST_MAIN(TestStepper)
} // namespace TestStepperScope
#include "TestStepper.moc"
