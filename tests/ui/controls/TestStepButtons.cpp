/*
 * Checks a two-button step bar against a fake screen that records, in one shared string log, what
 * the bar asks of it. init() builds a window, a navigation stack and a screen holding a bar at
 * step 0 before each case; placeBar() moves that bar, or another, to a chosen step and leaves the
 * log empty. Cases then click a button and compare the log, the buttons' look and the stack.
 * Geometry is read twice in places: straight after a step change, and again once settle() has run
 * the posted layout and deletions.
 */
#include "platform/NVLocalized.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELStepButtonsView.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QLineEdit>
#include <QtTest>

namespace TestStepButtonsScope {

// A three-step screen that writes what the bar asks of it; it may refuse the steps it is asked for.
class StepScreen : public ViewController, public ZELStepButtonsViewOwner
{
public:
    // The log is borrowed, not owned, so it must outlive the screen; here it is a member of the
    // test object.
    explicit StepScreen(QStringList *log) : m_log(log) {}

    // Public so that placeBar() can move the screen to a step without going through
    // setCurrentStep() and leaving a log entry.
    qint64 step = 0;
    bool refuses = false;

    qint64 currentStep() const override { return step; }
    void setCurrentStep(qint64 wanted) override
    {
        // Logged before the refusal is looked at, so a refused request still shows in the log
        // while step stays as it was.
        m_log->append(QStringLiteral("setCurrentStep:%1").arg(wanted));
        if (!refuses)
            step = wanted;
    }
    void setShouldResetItems(bool reset) override
    {
        // The bool is written as a number, so true gives "setShouldResetItems:1".
        m_log->append(QStringLiteral("setShouldResetItems:%1").arg(reset));
    }

private:
    QStringList *m_log;
};

// A bar that replaces the two operations a subclass may replace, as the approvals bar does.
class ApprovalsBar : public ZELStepButtonsView
{
public:
    explicit ApprovalsBar(QStringList *log, QWidget *parent) : ZELStepButtonsView(parent), m_log(log) {}

    void setupStep() override
    {
        // Logged first, then the base does the real work, so the bar still gets its buttons.
        m_log->append(QStringLiteral("bar.setupStep"));
        ZELStepButtonsView::setupStep();
    }
    // Does not call the base, so a press here neither asks for a step nor leaves the screen.
    void previousButtonPressed() override { m_log->append(QStringLiteral("bar.previous")); }

private:
    QStringList *m_log;
};

class TestStepButtons : public QObject
{
    Q_OBJECT

private:
    QStringList log;
    Window *window = nullptr;
    NavigationController *navigation = nullptr;
    // QPointers turn null when their object is deleted, so a case can compare against them after
    // the screen may have gone.
    QPointer<StepScreen> screen;
    QPointer<ZELStepButtonsView> bar;

    // The bar laid out on the screen, at the owner's step, with the log cleared.
    void placeBar(ZELStepButtonsView *stepBar, qint64 step)
    {
        bar = stepBar;
        bar->setGeometry(0, 400, 375, 112);
        // The owner and its step have to be in place before setupStep(), which picks the look from
        // them.
        bar->setParentVC(screen.data());
        screen->step = step;
        bar->show();
        bar->setupStep();
        settle();
        // Cleared last: an ApprovalsBar logs its own setupStep() calls above, and those must not
        // count as part of the case.
        log.clear();
    }

    // Lets the bar's layout pass and any deletions run.
    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        // A plain sendPostedEvents() holds back deleteLater() requests made at the same event loop
        // level; naming the event type delivers them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The bar's two halves before any margins: 375 is odd, so the left one gets 187 and the right
    // one 188, starting at x = 187.
    static QRect left() { return QRect(0, 0, 187, 112); }
    static QRect right() { return QRect(187, 0, 188, 112); }

private Q_SLOTS:
    void initTestCase() { AnimationStyle::setInstant(true); }

    void init()
    {
        log.clear();
        window = new Window;
        // The plain controller at the bottom of the stack gives Previous something to go back to
        // when it leaves the step screen.
        navigation = new NavigationController(new ViewController);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        screen = new StepScreen(&log);
        navigation->pushViewController(screen, false);
        placeBar(new ZELStepButtonsView(screen), 0);
    }

    void cleanup()
    {
        // Deletions the case left pending run here, not in the middle of the next case.
        delete window;
        settle();
    }

    void theBarHasTheBrandLook()
    {
        QCOMPARE(bar->viewSeparator()->geometry(), QRect(0, 0, 375, 1));
        QCOMPARE(bar->viewSeparator()->palette().color(QPalette::Window), QColor(0, 0, 0, 26));
        QVERIFY(!bar->autoFillBackground());
        for (ZELUIButton *button : {bar->previousButton(), bar->nextButton()}) {
            QCOMPARE(button->normalBackgroundColor(), BrandPalette::brandGreen());
            QCOMPARE(button->titleColor(), QColor(Qt::white));
            QCOMPARE(button->cornerRadius(), 10.0);
            QCOMPARE(button->font().pixelSize(), 14);
            QVERIFY(button->font().bold());
        }
        QCOMPARE(bar->previousButton()->text(), NVLocalized("Generic.Previous"));
        QCOMPARE(bar->nextButton()->text(), NVLocalized("Generic.Next"));
        // On the first step only Previous has an arrow; Next gets one on the review step.
        QVERIFY(!bar->previousButton()->icon().isNull());
        QVERIFY(bar->nextButton()->icon().isNull());
        // The arrow is drawn white, in the button's tint.
        const QImage arrow = bar->previousButton()->icon().pixmap(bar->previousButton()->iconSize()).toImage();
        // Samples the middle pixel, so this relies on the arrow's shape covering the centre of its
        // image.
        QCOMPARE(arrow.pixelColor(arrow.width() / 2, arrow.height() / 2), QColor(Qt::white));
    }

    void theButtonsStandSideBySideAsTallAsTheBar()
    {
        // Each half loses 8 at its outer edge and 4 at the middle: 187 - 12 = 175 and 188 - 12 =
        // 176, with a gap of 8 from 183 to 191. The height is 112 - 16 = 96.
        QCOMPARE(bar->previousButton()->geometry(), QRect(8, 8, 175, 96));
        QCOMPARE(bar->nextButton()->geometry(), QRect(191, 8, 176, 96));
        // The payment forms' bar: buttons as tall as the approvals' ones.
        bar->resize(375, 64);
        // No settle() is needed after a resize: the bar lays its buttons out again at once, now 64
        // - 16 = 48 tall.
        QCOMPARE(bar->previousButton()->geometry(), QRect(8, 8, 175, 48));
        QCOMPARE(bar->nextButton()->geometry(), QRect(191, 8, 176, 48));
        bar->previousButton()->hide();
        // Hiding a button is followed by an explicit layout here; the one left then takes the full
        // width, 375 - 16 = 359.
        bar->layoutSubviews();
        QCOMPARE(bar->nextButton()->geometry(), QRect(8, 8, 359, 48));
    }

    void nextOnTheFirstStepAsksForTheReviewAndThenLaysItOut()
    {
        auto *field = new QLineEdit(screen);
        field->show();
        field->setFocus();
        QVERIFY(field->hasFocus());
        QTest::mouseClick(bar->nextButton(), Qt::LeftButton);
        QCOMPARE(log, QStringList{"setCurrentStep:1"});
        // The press also takes the focus from the field, so typing ends when the step changes.
        QVERIFY(!field->hasFocus());
        // The review look: Next in the right half with its arrow, until the bar's next layout pass.
        QCOMPARE(bar->nextButton()->geometry(), right());
        QVERIFY(!bar->nextButton()->icon().isNull());
        QVERIFY(bar->previousButton());
        settle();
        // The layout pass swaps the bare half for the one with margins.
        QCOMPARE(bar->nextButton()->geometry(), QRect(191, 8, 176, 96));
    }

    void aRefusedStepLeavesTheBarAsItWas_data()
    {
        QTest::addColumn<qint64>("step");
        QTest::newRow("first step") << qint64(0);
        QTest::newRow("review") << qint64(1);
    }

    void aRefusedStepLeavesTheBarAsItWas()
    {
        QFETCH(qint64, step);
        placeBar(bar, step);
        // Kept to show that the very same button object survives, not a rebuilt one that looks
        // alike.
        ZELUIButton *previous = bar->previousButton();
        const QString title = bar->nextButton()->text();
        screen->refuses = true;
        QTest::mouseClick(bar->nextButton(), Qt::LeftButton);
        settle();
        // The request is still made: from step 1 it reads "setCurrentStep:2", which would have
        // brought the result look had the screen agreed.
        QCOMPARE(log, QStringList{QStringLiteral("setCurrentStep:%1").arg(step + 1)});
        QCOMPARE(bar->previousButton(), previous);
        QCOMPARE(bar->nextButton()->text(), title);
        QCOMPARE(bar->nextButton()->geometry(), QRect(191, 8, 176, 96));
    }

    void nextOnTheResultStepMarksAResetBeforeAskingForTheFirstStep()
    {
        placeBar(bar, 2);
        QVERIFY(!bar->previousButton());
        QTest::mouseClick(bar->nextButton(), Qt::LeftButton);
        // The order matters: the owner has to know about the reset by the time it is asked for
        // step 0.
        QCOMPARE(log, (QStringList{"setShouldResetItems:1", "setCurrentStep:0"}));
        // Back on the first step, with a new Previous.
        QVERIFY(bar->previousButton());
        QCOMPARE(bar->nextButton()->text(), NVLocalized("Generic.Next"));
    }

    void previousStepsBackOrLeavesTheScreen()
    {
        placeBar(bar, 1);
        QTest::mouseClick(bar->previousButton(), Qt::LeftButton);
        QCOMPARE(log, QStringList{"setCurrentStep:0"});
        QCOMPARE(navigation->topViewController(), screen.data());

        QTest::mouseClick(bar->previousButton(), Qt::LeftButton);
        // The log has not grown, so the second press, on step 0, asked for no step and took the
        // screen off the stack instead.
        QCOMPARE(log, QStringList{"setCurrentStep:0"});
        QCOMPARE(navigation->viewControllers().size(), 1);
        QVERIFY(navigation->topViewController() != screen.data());
    }

    void theResultLookHasOneButtonUntilAnEarlierStepBringsPreviousBack_data()
    {
        QTest::addColumn<QString>("resetTitle");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("laterStep");
        // A null title makes the bar fall back to its own localized one.
        QTest::newRow("default title, then first step")
            << QString() << NVLocalized("Transfers.NewTransfer") << qint64(0);
        QTest::newRow("own title, then review") << "Novo pagamento"
                                                << "Novo pagamento" << qint64(1);
    }

    void theResultLookHasOneButtonUntilAnEarlierStepBringsPreviousBack()
    {
        QFETCH(QString, resetTitle);
        QFETCH(QString, shown);
        QFETCH(qint64, laterStep);
        placeBar(bar, 1);
        bar->setResetStepsTitle(resetTitle);
        // Watches the old button itself, since previousButton() turns null before the object has
        // to be deleted.
        QPointer<ZELUIButton> previous = bar->previousButton();

        // Called directly, with the owner still on step 1, so the result look does not depend on
        // the step here.
        bar->updateNextButton();
        QVERIFY(!bar->previousButton());
        QCOMPARE(bar->nextButton()->text(), shown);
        QVERIFY(bar->nextButton()->icon().isNull());
        settle();
        QVERIFY(!previous);
        // Counts the real children, so a button dropped by the bar but left on it would show up.
        QCOMPARE(bar->findChildren<ZELUIButton *>().size(), 1);
        QCOMPARE(bar->nextButton()->geometry(), QRect(8, 8, 359, 96));

        screen->step = laterStep;
        bar->setupStep();
        QVERIFY(bar->previousButton());
        // The new Previous starts on the bare left half and gets its margins in the next layout
        // pass.
        QCOMPARE(bar->previousButton()->geometry(), left());
        settle();
        QCOMPARE(bar->previousButton()->geometry(), QRect(8, 8, 175, 96));
    }

    void aSubclassesStepLookAndPreviousAreTheOnesUsed()
    {
        placeBar(new ApprovalsBar(&log, screen), 0);
        QTest::mouseClick(bar->previousButton(), Qt::LeftButton);
        QCOMPARE(log, QStringList{"bar.previous"});
        QCOMPARE(navigation->topViewController(), screen.data());
        log.clear();
        QTest::mouseClick(bar->nextButton(), Qt::LeftButton);
        // The override runs after the owner has taken the step, so it can already read the new
        // one.
        QCOMPARE(log, (QStringList{"setCurrentStep:1", "bar.setupStep"}));
    }

    void aSubclassBuildsItsFirstLookItself()
    {
        auto *approvals = new ApprovalsBar(&log, screen);
        // While the base constructor runs, a virtual call cannot reach the subclass, so building
        // the look there would skip the override; it waits for show().
        QVERIFY(log.isEmpty());
        approvals->show();
        QCOMPARE(log, QStringList{"bar.setupStep"});
        QVERIFY(approvals->nextButton());
    }

    void withoutAnOwnerTheButtonsDoNothing_data()
    {
        QTest::addColumn<bool>("ownerGone");
        QTest::newRow("never had one") << false;
        QTest::newRow("owner gone") << true;
    }

    void withoutAnOwnerTheButtonsDoNothing()
    {
        QFETCH(bool, ownerGone);
        auto *orphan = new ZELStepButtonsView(window);
        orphan->setGeometry(0, 0, 375, 112);
        if (ownerGone) {
            auto *gone = new StepScreen(&log);
            orphan->setParentVC(gone);
            delete gone;
        }
        orphan->show();
        // A deleted owner has to read as null, or the clicks below would go through a dangling
        // pointer.
        QVERIFY(!orphan->parentVC());
        QVERIFY(orphan->previousButton());
        QTest::mouseClick(orphan->nextButton(), Qt::LeftButton);
        QTest::mouseClick(orphan->previousButton(), Qt::LeftButton);
        QVERIFY(log.isEmpty());
        QCOMPARE(orphan->nextButton()->text(), NVLocalized("Generic.Next"));
        // Previous on the first step would normally leave the screen; without an owner the stack
        // stays as it is.
        QCOMPARE(navigation->topViewController(), screen.data());
    }
};

NORVIK_TEST_MAIN(TestStepButtons)
} // namespace TestStepButtonsScope
#include "TestStepButtons.moc"
