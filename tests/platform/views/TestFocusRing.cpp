#include "support/TestRegistry.h"

#include "platform/views/FocusRing.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace TestFocusRingScope {

// The ring shows where the keyboard brought the focus, and the mouse's look stays as it was.
class TestFocusRing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyTheKeyboardShowsTheRing()
    {
        Window window;
        auto *screen = new ViewController;
        window.setRootViewController(screen);
        auto *field = new QLineEdit(screen);
        auto *first = new QPushButton(QStringLiteral("Um"), screen);
        auto *second = new QPushButton(QStringLiteral("Dois"), screen);
        first->setGeometry(10, 60, 100, 40);
        second->setGeometry(10, 110, 100, 40);
        window.makeKeyAndVisible();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), first);
        QCOMPARE(FocusRing::ringed(), first);
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(FocusRing::ringed(), second);

        // A click takes the ring away, and a focus given by the screen brings none.
        QTest::mouseClick(field, Qt::LeftButton);
        QCOMPARE(FocusRing::ringed(), nullptr);
        first->setFocus(Qt::OtherFocusReason);
        QCOMPARE(FocusRing::ringed(), nullptr);
        // A text field shows its caret, never the ring.
        QTest::keyClick(first, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(FocusRing::ringed(), nullptr);
    }
};

NORVIK_TEST_MAIN(TestFocusRing)
} // namespace TestFocusRingScope
#include "TestFocusRing.moc"
