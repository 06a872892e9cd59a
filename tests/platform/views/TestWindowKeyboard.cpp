#include "support/TestRegistry.h"

#include "platform/views/AlertView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"

#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace TestWindowKeyboardScope {

// A screen with two fields, one under the other; Return in either is counted.
class FieldsScreen : public ViewController
{
public:
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
    int returns = 0;

protected:
    void viewDidLoad() override
    {
        first = field(10);
        second = field(60);
    }

private:
    QLineEdit *field(int top)
    {
        auto *edit = new QLineEdit(this);
        edit->setGeometry(10, top, 200, 30);
        connect(edit, &QLineEdit::returnPressed, this, [this] { ++returns; });
        return edit;
    }
};

// How the screen in front came over the one beneath.
enum class Cover { Presented, Pushed, PresentedOverPushed };

class TestWindowKeyboard : public QObject
{
    Q_OBJECT

private:
    Window *window = nullptr;

    static void keys(const QString &text)
    {
        for (const QChar key : text)
            QTest::keyClick(QApplication::focusWidget(), key == u'\r' ? Qt::Key_Return : Qt::Key(key.unicode()));
    }

private Q_SLOTS:
    void initTestCase() { AnimationStyle::setInstant(true); }

    void init()
    {
        window = new Window;
        window->makeKeyAndVisible();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    void cleanup()
    {
        delete window;
        window = nullptr;
    }

    // The screen beneath had the focus in a field; once covered, neither the keys where the focus is, nor those sent
    // to its field, nor Tab and Shift+Tab reach it: they go round the front screen's fields only.
    void onlyTheScreenInFrontTakesKeys_data()
    {
        QTest::addColumn<Cover>("cover");
        QTest::newRow("presented") << Cover::Presented;
        QTest::newRow("pushed") << Cover::Pushed;
        QTest::newRow("presented over a pushed one") << Cover::PresentedOverPushed;
    }
    void onlyTheScreenInFrontTakesKeys()
    {
        QFETCH(Cover, cover);
        auto *beneath = new FieldsScreen;
        auto *navigation = new NavigationController(beneath);
        window->setRootViewController(navigation);
        beneath->first->setFocus();
        auto *front = new FieldsScreen;
        if (cover == Cover::Presented) {
            beneath->presentViewController(front, true);
        } else if (cover == Cover::Pushed) {
            navigation->pushViewController(front, true);
        } else {
            auto *pushed = new FieldsScreen;
            navigation->pushViewController(pushed, true);
            pushed->first->setFocus();
            pushed->presentViewController(front, true);
            beneath = pushed;
        }

        keys(QStringLiteral("12\r"));
        QTest::keyClicks(beneath->first, QStringLiteral("34"));
        QTest::keyClick(beneath->first, Qt::Key_Return);
        QVERIFY(beneath->first->text().isEmpty());
        QCOMPARE(beneath->returns, 0);

        // Tab and Shift+Tab go round the front screen's controls (its fields, the bar's back button), never beneath.
        QList<QWidget *> reached;
        for (int tab = 0; tab < 6; ++tab) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            reached << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY(reached.contains(front->first));
        QVERIFY(reached.contains(front->second));
        QVERIFY(!reached.contains(beneath->first));
        QVERIFY(!reached.contains(beneath->second));
        for (int tab = 0; tab < 10 && QApplication::focusWidget() != front->second; ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        keys(QStringLiteral("56\r"));
        QCOMPARE(front->second->text(), QStringLiteral("56"));
        QCOMPARE(front->returns, 1);
    }

    // Once the front screen goes, the one beneath takes keys again.
    void theScreenUncoveredTakesKeysAgain()
    {
        auto *beneath = new FieldsScreen;
        window->setRootViewController(beneath);
        auto *front = new FieldsScreen;
        beneath->presentViewController(front, false);
        front->dismissViewController(false);
        beneath->first->setFocus();
        keys(QStringLiteral("12"));
        QCOMPARE(beneath->first->text(), QStringLiteral("12"));
    }

    // When the alert is answered the focus goes back to the field of the front screen that had it, and what is typed
    // next goes there; when that field has gone, to the front screen's first control, never to the screen beneath.
    void theAlertGivesTheFocusBack_data()
    {
        QTest::addColumn<bool>("fieldGone");
        QTest::newRow("the field that had it") << false;
        QTest::newRow("the field gone: the first one") << true;
    }
    void theAlertGivesTheFocusBack()
    {
        QFETCH(bool, fieldGone);
        auto *beneath = new FieldsScreen;
        window->setRootViewController(beneath);
        auto *screen = new FieldsScreen;
        beneath->presentViewController(screen, false);
        screen->second->setFocus();
        QTest::keyClicks(screen->second, QStringLiteral("12"));
        const QPointer<AlertView> alert =
            AlertView::showAlert(QStringLiteral("Erro"), QStringLiteral("Verifique"), QStringLiteral("OK"), {});
        QVERIFY(alert->hasFocus());
        if (fieldGone)
            delete screen->second;
        keys(QStringLiteral("\r"));
        QTRY_VERIFY(alert.isNull());
        QLineEdit *expected = fieldGone ? screen->first : screen->second;
        QCOMPARE(QApplication::focusWidget(), expected);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        keys(QStringLiteral("34\r"));
        QCOMPARE(expected->text(), fieldGone ? QStringLiteral("34") : QStringLiteral("134"));
        QCOMPARE(screen->returns, 1);
        QVERIFY(beneath->first->text().isEmpty());
        QCOMPARE(beneath->returns, 0);
    }
};

NORVIK_TEST_MAIN(TestWindowKeyboard)
} // namespace TestWindowKeyboardScope
#include "TestWindowKeyboard.moc"
