#include "support/TestRegistry.h"

#include "platform/views/FocusRing.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"
#include "support/FocusRingContrast.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

namespace TestFocusRingScope {

ViewController *screenOf(Window &window)
{
    auto *screen = new ViewController;
    window.setRootViewController(screen);
    return screen;
}

// The window in front, with the keys.
bool shown(Window &window)
{
    window.makeKeyAndVisible();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// The ring shows where the keyboard brought the focus, and the mouse's look stays as it was.
class TestFocusRing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyTheKeyboardShowsTheRing()
    {
        Window window;
        ViewController *screen = screenOf(window);
        auto *field = new QLineEdit(screen);
        auto *first = new QPushButton(QStringLiteral("Um"), screen);
        auto *second = new QPushButton(QStringLiteral("Dois"), screen);
        first->setGeometry(10, 60, 100, 40);
        second->setGeometry(10, 110, 100, 40);
        QVERIFY(shown(window));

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
        // A text field reached by Tab is ringed too: its thin caret alone is not seen at a glance.
        QTest::keyClick(first, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(FocusRing::ringed(), field);
    }

    // The ring is the one sign of the keyboard's focus: the style draws no frame of its own, a shaded box over the
    // control's picture, beside it.
    void theRingAloneShowsTheFocus_data()
    {
        QTest::addColumn<bool>("checkBox");
        QTest::newRow("button drawn by its own sheet") << false;
        QTest::newRow("check box") << true;
    }
    void theRingAloneShowsTheFocus()
    {
        QFETCH(bool, checkBox);
        Window window;
        ViewController *screen = screenOf(window);
        auto *before = new QPushButton(QStringLiteral("Antes"), screen);
        before->setGeometry(10, 60, 100, 40);
        QAbstractButton *control = nullptr;
        if (checkBox) {
            control = new QCheckBox(QStringLiteral("Lembrar"), screen);
        } else {
            control = new QPushButton(QStringLiteral("Recentes"), screen);
            control->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
        }
        control->setGeometry(10, 110, 160, 40);
        QVERIFY(shown(window));

        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(FocusRing::ringed(), control);
        const FocusRingContrast::Look look = FocusRingContrast::of(control);
        QVERIFY2(look.contrast >= 3.0, qPrintable(QStringLiteral("contrast %1").arg(look.contrast)));
    }

    // A scroll area is a stop for the keyboard only where its arrows move something: it scrolls and no control in
    // it takes the keys. Anywhere else Tab goes on, to its control or past it.
    void aScrollAreaIsAStopOnlyWhereItScrolls_data()
    {
        QTest::addColumn<int>("contentHeight");
        QTest::addColumn<bool>("holdsButton");
        QTest::addColumn<QString>("reached");
        QTest::newRow("it scrolls") << 400 << false << "area";
        QTest::newRow("nothing to scroll") << 50 << false << "after";
        QTest::newRow("it holds a control") << 400 << true << "inside";
    }
    void aScrollAreaIsAStopOnlyWhereItScrolls()
    {
        QFETCH(int, contentHeight);
        QFETCH(bool, holdsButton);
        QFETCH(QString, reached);
        Window window;
        ViewController *screen = screenOf(window);
        auto *before = new QPushButton(QStringLiteral("Antes"), screen);
        before->setGeometry(10, 60, 100, 40);
        auto *area = new QScrollArea(screen);
        area->setGeometry(10, 110, 200, 100);
        auto *content = new QWidget;
        content->resize(180, contentHeight);
        auto *inside = new QPushButton(QStringLiteral("Dentro"), content);
        inside->setVisible(holdsButton);
        area->setWidget(content);
        auto *after = new QPushButton(QStringLiteral("Depois"), screen);
        after->setGeometry(10, 220, 100, 40);
        QVERIFY(shown(window));

        const QHash<QString, QWidget *> stops{
            {QStringLiteral("area"), area}, {QStringLiteral("after"), after}, {QStringLiteral("inside"), inside}};
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), stops.value(reached));
        QCOMPARE(FocusRing::ringed(), stops.value(reached));
        // Back the same way.
        if (reached != u"area") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), before);
        }
    }

    // A screen whose one control is a scroll area: where it scrolls, Tab stops there and its ring shows, clear of
    // its scroll bar; where it does not, Tab leaves the focus where it was.
    void aScrollAreaAloneOnItsScreen_data()
    {
        QTest::addColumn<int>("contentHeight");
        QTest::newRow("it scrolls") << 400;
        QTest::newRow("nothing to scroll") << 50;
    }
    void aScrollAreaAloneOnItsScreen()
    {
        QFETCH(int, contentHeight);
        Window window;
        ViewController *screen = screenOf(window);
        auto *area = new QScrollArea(screen);
        area->setGeometry(10, 60, 200, 100);
        auto *content = new QWidget;
        content->resize(180, contentHeight);
        area->setWidget(content);
        QVERIFY(shown(window));

        screen->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(screen, Qt::Key_Tab);
        const bool scrolls = contentHeight > area->height();
        QCOMPARE(QApplication::focusWidget(), scrolls ? static_cast<QWidget *>(area) : screen);
        QCOMPARE(FocusRing::ringed(), scrolls ? area : nullptr);
        if (!scrolls)
            return;
        const FocusRingContrast::Look look = FocusRingContrast::of(area);
        QVERIFY2(look.contrast >= 3.0, qPrintable(QStringLiteral("contrast %1").arg(look.contrast)));
        QCOMPARE(look.overDrawing, 0);
    }
};

NORVIK_TEST_MAIN(TestFocusRing)
} // namespace TestFocusRingScope
#include "TestFocusRing.moc"
