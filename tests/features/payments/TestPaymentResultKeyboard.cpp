#include "PaymentFormDriver.h"
#include "ReferencePaymentDriver.h"
#include "features/payments/PaymentParameterKey.h"
#include "features/payments/cells/TextParameterCell.h"
#include "features/payments/screens/IBPaymentViewController.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/KeyboardDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELStepButtonsView.h"
#include "ui/controls/ZELUIButton.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace TestPaymentResultKeyboardScope {

namespace K = PaymentParameterKey;

// The bar's buttons that show, left to right.
QList<QWidget *> barButtons(IBPaymentViewController *screen)
{
    QList<QWidget *> buttons;
    for (QToolButton *button : screen->navigationController()->navigationBar()->findChildren<QToolButton *>()) {
        if (button->isVisible())
            buttons.append(button);
    }
    std::sort(buttons.begin(), buttons.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    return buttons;
}

// The stops Tab makes from where the focus is, once round (until a stop comes again).
QList<QWidget *> tabRound(int most = 80)
{
    QList<QWidget *> stops;
    for (int tab = 0; tab < most; ++tab) {
        KeyboardDriver::press(Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        if (!focus || stops.contains(focus))
            break;
        stops.append(focus);
    }
    return stops;
}

// A payment made with the keyboard alone, to its result: Tab goes round the result and the bar's buttons, these in
// the order they show.
class TestPaymentResultKeyboard : public AppTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void tabReachesTheResultsBarButtonsInOrder()
    {
        IBPaymentViewController *screen = ReferencePaymentDriver::openFromMenu(*m_app, "A1001");
        QVERIFY(screen);
        QApplication::setActiveWindow(m_app->window());
        const auto fieldOf = [screen](const QString &key) -> QWidget * {
            TextParameterCell *cell = PaymentFormDriver::cellFor(screen, key);
            return cell ? cell->textField() : nullptr;
        };
        const auto nextButton = [screen]() -> QWidget * { return screen->viewButtonsStep()->nextButton(); };
        QVERIFY(KeyboardDriver::tabTo([&] { return fieldOf(K::reference); }));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("123456789"));
        QVERIFY(KeyboardDriver::tabTo([&] { return fieldOf(K::amount); }));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("150000"));
        QVERIFY(KeyboardDriver::tabTo(nextButton));
        KeyboardDriver::press(Qt::Key_Space);
        QVERIFY(KeyboardDriver::tabTo(nextButton));
        KeyboardDriver::press(Qt::Key_Return);
        QVERIFY(PaymentFormDriver::waitForResult(screen));
        QVERIFY(AppFixture::waitUntilQuiet());

        // The menu's ☰ on the left, the favourite's ☆ and the options' ⋮ on the right.
        const QList<QWidget *> bar = barButtons(screen);
        QCOMPARE(bar.size(), 3);
        const QList<QWidget *> stops = tabRound();
        QList<QWidget *> barStops;
        for (QWidget *stop : stops) {
            if (bar.contains(stop))
                barStops.append(stop);
        }
        QCOMPARE(barStops, bar);
        // Next to each other, as they show.
        const qsizetype first = stops.indexOf(bar.constFirst());
        QCOMPARE(stops.mid(first, 3), bar);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("keyboard-payment-result-bar")));
    }
};

NORVIK_TEST_MAIN(TestPaymentResultKeyboard)
} // namespace TestPaymentResultKeyboardScope
#include "TestPaymentResultKeyboard.moc"
