// Renders the step views as the payment and approval screens show them, to PNG files under the build tree
// (shots/, when asked for: support/Screenshots.h), for people to look at.

#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"
#include "ui/controls/NVStepIndicatorView.h"
#include "ui/controls/NVStepIndicatorViewDataSource.h"
#include "ui/controls/ZELStepButtonsView.h"
#include "ui/controls/ZELStepperView.h"
#include "ui/style/BrandPalette.h"
#include "ui/style/BrandStyle.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

namespace TestStepGalleryScope {

// The answers of a three-step screen: its selected step titled, the others numbered from 1.
class StepTitles : public NVStepIndicatorViewDataSource
{
public:
    explicit StepTitles(const QStringList &titles) : m_titles(titles) {}

    // The titles alone set the number of steps: four for a payment, three for an approval.
    qint64 numberOfStepsForStepIndicator(const NVStepIndicatorView *) override { return m_titles.size(); }
    std::optional<double> selectedItemWidthForStepIndicator(const NVStepIndicatorView *) override { return 250.0; }
    std::optional<QString> textForStepAtIndex(const NVStepIndicatorView *indicator, qint64 index) override
    {
        // With index 1 selected, the payment steps read "1", "2. Dados", "3", "4". The bound keeps
        // at() inside the list; a selected index past its end gets its plain number.
        if (index == indicator->selectedItemIndex() && index < m_titles.size())
            return m_titles.at(index);
        return QString::number(index + 1);
    }
    std::optional<QColor> textColorForStepIndicator(const NVStepIndicatorView *) override
    {
        return QColor::fromRgbF(0.97f, 0.90f, 0.23f);
    }
    std::optional<QColor> unselectedColorForStepIndicator(const NVStepIndicatorView *) override
    {
        return BrandPalette::brandGreen();
    }
    std::optional<QColor> selectedColorForStepIndicator(const NVStepIndicatorView *) override
    {
        // The same green as the unselected steps; the gradient's light end and the wider, titled
        // item set the selected one apart.
        return BrandPalette::brandGreen();
    }
    std::optional<QColor> selectedColorGradientEndForStepIndicator(const NVStepIndicatorView *) override
    {
        return BrandPalette::lightGreen();
    }

private:
    QStringList m_titles;
};

// A screen at a fixed step.
class StepScreen : public ViewController, public ZELStepButtonsViewOwner
{
public:
    qint64 step = 0;
    qint64 currentStep() const override { return step; }
    // Takes whatever step is asked for, with no refusal and no log, as the pictures need only a
    // step to read.
    void setCurrentStep(qint64 wanted) override { step = wanted; }
    void setShouldResetItems(bool) override {}
};

// The label belongs to the parent passed in, so callers do not delete it.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Without this QLabel guesses the format, and text that looks like markup would be rendered as
    // such.
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::gray);
    label->setPalette(palette);
    return label;
}

// The cases check that the windows appear and the pictures get saved; nothing here compares what
// is in them, so a changed look does not fail.
class TestStepGallery : public QObject
{
    Q_OBJECT

private:
    // One indicator per selected index, under a caption each.
    static void indicators(const QString &name, StepTitles &titles, const QList<qint64> &indexes)
    {
        // Lives on the stack and owns the labels and indicators created on it, so they go with it
        // when the helper returns.
        QWidget page;
        View::setBackgroundColor(&page, BrandPalette::lightBackground());
        // Allows 80 for each caption and indicator, plus the layout's 10 above and 10 below: four
        // indexes give a page 340 tall.
        page.resize(375, 80 * int(indexes.size()) + 20);
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(0, 10, 0, 10);
        for (qint64 index : indexes) {
            layout->addWidget(caption(QStringLiteral("  selectedItemIndex %1").arg(index), &page));
            auto *indicator = new NVStepIndicatorView(&page);
            indicator->setFixedSize(375, 40);
            indicator->setSelectedItemIndex(index);
            // Set after the index, because StepTitles reads the selected index back from the
            // indicator to choose which step gets its title.
            indicator->setDataSource(&titles);
            layout->addWidget(indicator);
        }
        // Takes up the spare height, so the rows stay together at the top.
        layout->addStretch();
        page.show();
        // A failed QVERIFY returns from this helper only, not from the case that called it; the
        // cases do nothing afterwards, so nothing runs on a half-made page.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(saveScreenshot(&page, name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        AnimationStyle::setInstant(true);
        BrandStyle::apply();
    }

    void payment()
    {
        StepTitles titles({QStringLiteral("1. Conta"), QStringLiteral("2. Dados"), QStringLiteral("3. Resumo"),
                           QStringLiteral("4. Confirmação")});
        // One picture with four rows, each with the next step selected.
        indicators(QStringLiteral("step-indicator-payment"), titles, {0, 1, 2, 3});
    }

    void approval()
    {
        StepTitles titles({QStringLiteral("1. Dados"), QStringLiteral("2. Resumo"), QStringLiteral("3. Confirmação")});
        indicators(QStringLiteral("step-indicator-approval"), titles, {0, 1, 2});
    }

    void stepButtonsAndHeader()
    {
        Window window;
        auto *navigation = new NavigationController(new ViewController);
        window.setRootViewController(navigation);
        auto *screen = new StepScreen;
        View::setBackgroundColor(screen, BrandPalette::lightBackground());
        navigation->pushViewController(screen, false);
        window.makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        StepTitles titles({QStringLiteral("1. Conta"), QStringLiteral("2. Dados"), QStringLiteral("3. Resumo"),
                           QStringLiteral("4. Confirmação")});
        auto *indicator = new NVStepIndicatorView(screen);
        indicator->setGeometry(0, 0, 375, 40);
        indicator->setSelectedItemIndex(1);
        indicator->setDataSource(&titles);
        indicator->show();

        auto *header = new ZELStepperView(screen);
        header->setGeometry(0, 60, 375, 44);
        // Two headers, one at step 2 and one at step 3, so both looks are in the same picture.
        header->setCurrentStep(2);
        header->show();
        auto *success = new ZELStepperView(screen);
        success->setGeometry(0, 120, 375, 44);
        success->setCurrentStep(3);
        success->show();

        QList<ZELStepButtonsView *> bars;
        // Both bars share one owner. Each draws the step the owner has when its setupStep() runs,
        // so the first keeps its step 0 look after the owner moves on to step 1.
        for (int step = 0; step < 2; ++step) {
            auto *bar = new ZELStepButtonsView(screen);
            // The bars start at 190 and 310; at 112 tall that leaves 8 between them.
            bar->setGeometry(0, 190 + 120 * step, 375, 112);
            bar->setParentVC(screen);
            bar->show();
            screen->step = step;
            // Needed even though the bar is already shown: the second bar appears while the owner
            // is still on step 0, and has to be set up again for step 1.
            bar->setupStep();
            bars.append(bar);
        }
        // Runs the posted layout pass first, so the picture has the buttons with their margins and
        // not the bare halves.
        QCoreApplication::sendPostedEvents();
        QVERIFY(saveScreenshot(&window, QStringLiteral("step-buttons")));

        // The result step: one button that starts again.
        screen->step = 2;
        // Set before setupStep(), which puts the title on the button. Only the second bar changes;
        // the first stays as in the earlier picture.
        bars.last()->setResetStepsTitle(QStringLiteral("Novo pagamento"));
        bars.last()->setupStep();
        QCoreApplication::sendPostedEvents();
        // The result look drops Previous through a deferred deletion, so it has to run before the
        // picture is taken.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(saveScreenshot(&window, QStringLiteral("step-buttons-result")));
    }
};

NORVIK_TEST_MAIN(TestStepGallery)
} // namespace TestStepGalleryScope
#include "TestStepGallery.moc"
