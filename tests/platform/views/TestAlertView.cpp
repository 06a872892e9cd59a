/*
 * Opens alerts and action sheets over a real window, sends them clicks and keys, and checks the
 * index the callback gets, the focus, the layout and the text shown. The show functions are given
 * no window, yet the alert has to land in the one the fixture made, so that window is made key and
 * exposed before a test body starts. A tapped alert is deleted through the event loop, so tests
 * that check it is gone hold it in a QPointer and flush deferred deletions or wait. Most results
 * are read straight after the input, which is why animations are made instant first.
 */
#include "support/BrandLook.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include "platform/views/AlertView.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QtTest>

namespace TestAlertViewScope {

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, and init() and cleanup() run round each row, so rows share no window. As
// Q_OBJECT stands in a .cpp file, the moc output has to be included after the class.
class TestAlertView : public QObject
{
    Q_OBJECT

private:
    // Made in init() and deleted in cleanup(). An alert is its child, so a test may leave one open
    // and it goes with the window.
    Window *window = nullptr;

    // Searches the whole tree under the alert. findChildren() does not look at visibility, so the
    // text of a hidden label would be listed as well.
    static QStringList visibleLabels(QWidget *alert)
    {
        QStringList texts;
        for (QLabel *label : alert->findChildren<QLabel *>())
            texts.append(label->text());
        return texts;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set once, before the first window is made: the tests compare results directly after a
        // click or key and leave no time for an animation to run.
        AnimationStyle::setInstant(true);
        applyBrandLook();
    }

    void init()
    {
        window = new Window;
        window->setRootViewController(new ViewController);
        // Has to come before any alert is shown, since the alert finds its parent without being
        // told, and the tests expect this window.
        window->makeKeyAndVisible();
        // Clicks and focus need a window that is really on the screen. A failure here makes Qt
        // Test skip the test body.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void cleanup()
    {
        delete window;
        // deleteLater() takes effect when the event loop handles it. Flushing here keeps objects
        // of one test from living on into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The index depends on the kind. An alert counts cancel as 0 and the others from 1; a sheet
    // counts the others from 0 and puts cancel last. With Cancelar and three others, Galeria is 2
    // in an alert but would be 1 in a sheet, where Cancelar is 3. An empty cancel title takes no
    // index, so a lone "Ok" is 0.
    void theTappedButtonGivesItsIndex_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<int>("index");
        const QStringList yes{QStringLiteral("Sim")};
        const QStringList three{QStringLiteral("Câmara"), QStringLiteral("Galeria"), QStringLiteral("Facebook")};
        QTest::newRow("alert cancel") << false << "Não" << yes << "Não" << 0;
        QTest::newRow("alert other") << false << "Não" << yes << "Sim" << 1;
        QTest::newRow("alert without cancel") << false << "" << QStringList{"Ok"} << "Ok" << 0;
        QTest::newRow("alert, third of four") << false << "Cancelar" << three << "Galeria" << 2;
        QTest::newRow("sheet first") << true << "Cancelar" << three << "Câmara" << 0;
        QTest::newRow("sheet third") << true << "Cancelar" << three << "Facebook" << 2;
        QTest::newRow("sheet cancel is last") << true << "Cancelar" << three << "Cancelar" << 3;
    }

    // Finds the button by its text, so the mouse really goes through the widget, and checks
    // separately that the index maps back to the same title.
    void theTappedButtonGivesItsIndex()
    {
        QFETCH(bool, sheet);
        QFETCH(QString, cancel);
        QFETCH(QStringList, others);
        QFETCH(QString, tapped);
        QFETCH(int, index);
        // A list and not a single number, so that a second call of the callback would show even if
        // it brought the same index.
        QList<int> taps;
        auto callback = [&taps](int buttonIndex) { taps.append(buttonIndex); };
        QPointer<AlertView> alert = sheet
            ? AlertView::showActionSheet(QString(), cancel, others, callback)
            : AlertView::showAlert(QStringLiteral("Norvik"), QStringLiteral("Mensagem"), cancel, others, callback);
        // The alert is a child of the window and covers all of it, so clicks beside the buttons
        // land on the alert and not on the screen below.
        QCOMPARE(alert->parentWidget(), window);
        QCOMPARE(alert->geometry(), window->rect());
        QPushButton *button = nullptr;
        // text() equals the title here because no title in the rows holds an "&". If nothing
        // matches, button stays null and the check after the loop fails before the click.
        for (QPushButton *candidate : alert->findChildren<QPushButton *>()) {
            if (candidate->text() == tapped)
                button = candidate;
        }
        QVERIFY(button && button->isVisible());
        QCOMPARE(alert->buttonTitleAtIndex(index), tapped);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(taps, QList<int>{index});
        // The button still exists, as its deletion waits for the flush below. A fast double tap
        // must not answer twice.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(taps.size(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alert.isNull());
    }

    // The key is sent to the alert itself, whichever button has the focus. The alert is still read
    // after it was answered, which works because its deletion waits for the event loop.
    void escapeTapsCancel()
    {
        int tapped = -1;
        AlertView *alert =
            AlertView::showAlert(QStringLiteral("Erro"), QStringLiteral("Sem rede"), QStringLiteral("Ok"),
                                 {QStringLiteral("Repetir")}, [&tapped](int index) { tapped = index; });
        QTest::keyClick(alert, Qt::Key_Escape);
        QCOMPARE(tapped, alert->cancelButtonIndex());
        // Pins the number too: without it the test would also pass if both values were wrong in
        // the same way, such as both -1.
        QCOMPARE(tapped, 0);
    }

    // The default button is the one Escape answers: cancel at 0 as shown, or the single button
    // when there is no cancel. Return, keypad Enter and Space all have to reach it.
    void returnAndSpaceTapTheDefaultButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<int>("escape"); // -1: as shown
        QTest::addColumn<int>("index");
        const QStringList none;
        QTest::newRow("Return on OK") << int(Qt::Key_Return) << "OK" << none << -1 << 0;
        QTest::newRow("Space on OK") << int(Qt::Key_Space) << "OK" << none << -1 << 0;
        QTest::newRow("keypad Enter on OK") << int(Qt::Key_Enter) << "OK" << none << -1 << 0;
        QTest::newRow("Return on an only button that is not cancel")
            << int(Qt::Key_Return) << "" << QStringList{"Ok"} << -1 << 0;
        QTest::newRow("Return answers the safe one")
            << int(Qt::Key_Return) << "Cancelar" << QStringList{"Eliminar"} << -1 << 0;
        // Here the cancel place holds "Sim" at 0 and "Não" is 1. With the escape index set to 1,
        // Space has to answer 1, so the default follows the escape index and not the cancel place.
        QTest::newRow("Space answers the one Escape answers")
            << int(Qt::Key_Space) << "Sim" << QStringList{"Não"} << 1 << 1;
    }

    void returnAndSpaceTapTheDefaultButton()
    {
        QFETCH(int, key);
        QFETCH(QString, cancel);
        QFETCH(QStringList, others);
        QFETCH(int, escape);
        QFETCH(int, index);
        int tapped = -1;
        QPointer<AlertView> alert = AlertView::showAlert(QStringLiteral("Erro"), QStringLiteral("Sem rede"), cancel,
                                                         others, [&tapped](int button) { tapped = button; });
        // Changed after the alert is shown, so the focus has to move from the button it started on
        // to the new default.
        if (escape >= 0)
            alert->setEscapeButtonIndex(escape);
        // The key goes where the keyboard's focus is, as the customer's does: on the default button.
        QVERIFY(QTest::qWaitFor([&] { return alert->hasFocus(); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(tapped, index);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alert.isNull());
    }

    // Space and Return would answer the alert if they got past the field. Space must become text,
    // and Return, which adds nothing to a one-line field, must not tap the default button, so
    // tapped keeps its starting -1.
    void aKeyTypedInTheAccessoryStaysThere()
    {
        int tapped = -1;
        AlertView *alert = AlertView::showAlert(QString(), QStringLiteral("Nome"), QStringLiteral("Cancelar"),
                                                {QStringLiteral("Ok")}, [&tapped](int button) { tapped = button; });
        auto *field = new QLineEdit;
        // The field was made without a parent. The alert takes it in, and the test does not delete
        // it.
        alert->setAccessoryView(field);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Space);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), QStringLiteral(" "));
        QCOMPARE(tapped, -1);
    }

    // The screen under an alert gets no key, whether it comes where the keyboard is, is sent to the screen's own
    // field, or is a shortcut of the window; Tab stays with the alert. A second alert gives the keys back to the
    // first when it goes, and the last one gone gives them back to the screen.
    void theAlertOwnsTheKeyboard()
    {
        auto *field = new QLineEdit(window->rootViewController());
        field->setGeometry(10, 10, 200, 30);
        field->show();
        int shortcuts = 0;
        // A shortcut of the window normally fires wherever the focus is inside it, so it would
        // pass the alert by unless the alert holds it back.
        auto *back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), window);
        connect(back, &QShortcut::activated, this, [&shortcuts] { ++shortcuts; });
        QApplication::setActiveWindow(window);
        // Focus checks mean nothing until the window is active, as focusWidget() follows the
        // active window.
        QVERIFY(QTest::qWaitForWindowActive(window));
        field->setFocus();
        // Goes to the native window and not to a chosen widget, so Qt tries shortcuts first and
        // then picks the receiver, as with a real key.
        const auto pressBack = [this] { QTest::keyClick(window->windowHandle(), Qt::Key_Left, Qt::AltModifier); };

        int tapped = -1;
        const QPointer<AlertView> alert =
            AlertView::showAlert(QStringLiteral("Erro"), QStringLiteral("Sem rede"), QStringLiteral("OK"), {},
                                 [&tapped](int button) { tapped = button; });
        QVERIFY(alert->hasFocus());
        // With a single button there is nowhere to go: Tab in both directions and the arrows all
        // have to leave the focus in the alert, not move it to the field behind.
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Tab, Qt::Key_Left, Qt::Key_Down}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QVERIFY(alert->hasFocus());
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        // Addressed to the field directly, past the focus. Holding the focus alone would not stop
        // these keys; the alert has to swallow them.
        QTest::keyClicks(field, QStringLiteral("34"));
        pressBack();
        QVERIFY(field->text().isEmpty());
        QCOMPARE(shortcuts, 0);
        QVERIFY(alert->hasFocus());
        QCOMPARE(tapped, -1);

        int secondTapped = -1;
        const QPointer<AlertView> second =
            AlertView::showAlert(QStringLiteral("Erro"), QStringLiteral("Outra"), QStringLiteral("OK"), {},
                                 [&secondTapped](int button) { secondTapped = button; });
        QVERIFY(second->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(secondTapped, 0);
        // The Return that answered the second alert must not pass on to the first, which would
        // answer two questions with one key.
        QCOMPARE(tapped, -1);
        // Follows the tap with no wait, so the focus has to come back as part of the dismissal and
        // not at some later turn of the event loop.
        QVERIFY(alert->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(tapped, 0);

        // The wait runs the event loop, which carries out the deletions. From here on no alert is
        // left to hold keys back.
        QTRY_VERIFY(alert.isNull() && second.isNull());
        field->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("56"));
        // Exactly "56": the "12" and "34" typed earlier were dropped, not kept and delivered late.
        // Likewise the shortcut count below is 1, not 2.
        QCOMPARE(field->text(), QStringLiteral("56"));
        pressBack();
        QCOMPARE(shortcuts, 1);
    }

    // The ring is cancel, ok, accessory and back to cancel. Each step is checked through
    // focusWidget(), forwards first and then backwards, so a wrong order fails at the step where
    // it happens.
    void tabGoesRoundTheAlertAndItsAccessory()
    {
        // A field that could take the focus, placed behind the alert: if Tab left the ring, the
        // focus could land here.
        auto *behind = new QLineEdit(window->rootViewController());
        behind->show();
        QApplication::setActiveWindow(window);
        AlertView *alert =
            AlertView::showAlert(QString(), QStringLiteral("Nome"), QStringLiteral("Cancelar"), {QStringLiteral("Ok")});
        auto *field = new QLineEdit;
        alert->setAccessoryView(field);
        QPushButton *cancel = alert->buttonAtIndex(0);
        QPushButton *ok = alert->buttonAtIndex(1);
        QCOMPARE(QApplication::focusWidget(), cancel);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), cancel);
        // A step back can arrive as Tab with Shift or as Backtab. Both forms are tried, and both
        // have to go the same way.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), field);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), ok);
        // The arrows are the field's own; on a button they go between the buttons alone.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        // Right on ok, the last button, wraps to cancel at 0. Tab from the same place would have
        // gone to the field.
        QCOMPARE(QApplication::focusWidget(), cancel);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), field);
        // After "ab" the cursor stands at 2 and Left brings it to 1. Had the alert taken the
        // arrow, the focus would have moved and the cursor stayed at 2.
        QCOMPARE(field->cursorPosition(), 1);
    }

    // Stacked buttons: the focus starts on an alert's cancel button (a sheet has none to start on), the arrows and
    // Tab go down and up the buttons as shown, round at the ends, and Return or Space answer the one reached.
    void theKeysGoDownTheButtonsAsShown_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("index");
        const int down = Qt::Key_Down;
        const int up = Qt::Key_Up;
        const int tab = Qt::Key_Tab;
        const int enter = Qt::Key_Return;
        QTest::newRow("alert: Return") << false << QList<int>{enter} << 0;
        QTest::newRow("alert: Down past cancel") << false << QList<int>{down, enter} << 1;
        QTest::newRow("alert: Down twice") << false << QList<int>{down, down, enter} << 2;
        // Starts on cancel at 0 and steps back over the end of the ring 0, 1, 2, 3, so the answer
        // is 3, Facebook.
        QTest::newRow("alert: Up from cancel") << false << QList<int>{up, enter} << 3;
        // Goes 0, 1, 2 and back to 1, where Space answers: Tab and the arrows move the same focus
        // and can be mixed.
        QTest::newRow("alert: Tab, Tab, Up") << false << QList<int>{tab, tab, up, int(Qt::Key_Space)} << 1;
        // With no button focused at the start, the first Tab goes to index 0. In the next row Up
        // from there wraps to 3, which is cancel because a sheet counts it last.
        QTest::newRow("sheet: Tab") << true << QList<int>{tab, enter} << 0;
        QTest::newRow("sheet: Tab, Up to cancel") << true << QList<int>{tab, up, enter} << 3;
    }
    void theKeysGoDownTheButtonsAsShown()
    {
        QFETCH(bool, sheet);
        QFETCH(QList<int>, keys);
        QFETCH(int, index);
        QApplication::setActiveWindow(window);
        int tapped = -1;
        const auto callback = [&tapped](int button) { tapped = button; };
        const QStringList others{QStringLiteral("Câmara"), QStringLiteral("Galeria"), QStringLiteral("Facebook")};
        const QPointer<AlertView> alert = sheet
            ? AlertView::showActionSheet(QString(), QStringLiteral("Cancelar"), others, callback)
            : AlertView::showAlert(QString(), QStringLiteral("Foto"), QStringLiteral("Cancelar"), others, callback);
        // Sent to the window and not to focusWidget(), since a sheet starts with no button focused
        // that could receive the first key.
        for (const int key : std::as_const(keys))
            QTest::keyClick(window->windowHandle(), Qt::Key(key));
        QCOMPARE(tapped, index);
        // A dismissed alert may be hidden and still waiting for its deletion, or already deleted;
        // either counts as gone.
        QVERIFY(alert.isNull() || !alert->isVisible());
    }

    // A QLabel left to itself guesses the format and would take these strings for rich text, so
    // the format of each label is checked as well as the text. Buttons differ: text() returns the
    // title with its "&" doubled, so a search by text() has to use that form.
    void serverTextShowsAsPlainText()
    {
        const QString message = QStringLiteral("<b>Saldo</b> & <i>limite</i>");
        AlertView *alert =
            AlertView::showAlert(QStringLiteral("<h1>Erro</h1>"), message, QStringLiteral("Sim & Não"), {});
        for (QLabel *label : alert->findChildren<QLabel *>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(visibleLabels(alert).contains(message));
        // A "&" in a button title is shown, not taken as a shortcut mark.
        QCOMPARE(alert->buttonAtIndex(0)->text(), QStringLiteral("Sim && Não"));
    }

    void theAccessoryViewShowsBetweenTheTextsAndTheButtons_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("with texts") << "Introduza o código recebido";
        QTest::newRow("without texts") << QString();
    }

    // The widgets may have different parents, so all positions are mapped into the alert before
    // they are compared.
    void theAccessoryViewShowsBetweenTheTextsAndTheButtons()
    {
        QFETCH(QString, message);
        AlertView *alert = AlertView::showAlert(QString(), message, QStringLiteral("Cancelar"), {QStringLiteral("Ok")});
        auto *field = new QLineEdit;
        field->setFixedHeight(30);
        alert->setAccessoryView(field);
        QCOMPARE(alert->accessoryView(), field);
        QVERIFY(field->isVisible());
        QList<QLabel *> labels = alert->findChildren<QLabel *>();
        // The bottom edge of the first label, or 0 when the alert has no labels, in which case any
        // place from the top down will do.
        const int below = labels.isEmpty() ? 0 : labels.first()->mapTo(alert, QPoint(0, labels.first()->height())).y();
        const int top = field->mapTo(alert, QPoint(0, 0)).y();
        QVERIFY(top >= below);
        // The bottom of the field may touch the top of the first button but not overlap it.
        QVERIFY(top + field->height() <= alert->buttonAtIndex(0)->mapTo(alert, QPoint(0, 0)).y());

        // A new one takes the place of the old, which goes.
        QPointer<QLineEdit> old(field);
        auto *other = new QLabel(QStringLiteral("Outro"));
        alert->setAccessoryView(other);
        // The old accessory is deleted through the event loop, so the QPointer is empty only after
        // this flush.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
        QCOMPARE(alert->accessoryView(), other);
    }

    // Two buttons share a row while both titles fit their half; a longer one stacks them, each title whole.
    void everyButtonTitleShowsWhole_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("oneRow");
        QTest::newRow("short titles") << "Sim" << true;
        QTest::newRow("a title longer than half the alert") << "Tentar novamente" << false;
    }
    void everyButtonTitleShowsWhole()
    {
        QFETCH(QString, other);
        QFETCH(bool, oneRow);
        AlertView *alert =
            AlertView::showAlert(QStringLiteral("Erro"), QStringLiteral("Sem rede"), QStringLiteral("OK"), {other});
        QPushButton *cancel = nullptr;
        QPushButton *button = nullptr;
        // The conditional picks the pointer that is assigned: the button with the other title goes
        // to button, the remaining one to cancel. This works because the alert has just these two.
        for (QPushButton *candidate : alert->findChildren<QPushButton *>())
            (candidate->text() == other ? button : cancel) = candidate;
        QVERIFY(cancel && button);
        // Compares the width of the title with that of its button, strictly, so a title that would
        // be cut off or touch both edges fails.
        for (const QPushButton *shown : {cancel, button})
            QVERIFY2(shown->fontMetrics().horizontalAdvance(shown->text()) < shown->width(), qPrintable(shown->text()));
        // The same y means one row, a different y means stacked, and either must agree with the
        // row's oneRow. "Sim" sits beside "OK"; "Tentar novamente" does not.
        QCOMPARE(cancel->mapTo(alert, QPoint()).y() == button->mapTo(alert, QPoint()).y(), oneRow);
        if (!oneRow)
            QVERIFY(saveScreenshot(window, QStringLiteral("alert-stacked-buttons")));
        alert->dismissWithClickedButtonIndex(0, false);
    }

    void screenshots()
    {
        AlertView *alert =
            AlertView::showAlert(QStringLiteral("Norvik"),
                                 QStringLiteral("Pretende remover os dados do utilizador guardado neste dispositivo?"),
                                 QStringLiteral("Não"), {QStringLiteral("Sim")});
        QVERIFY(saveScreenshot(window, QStringLiteral("alert")));
        // Closed before the sheet opens, so that the second picture does not show the alert too.
        // The sheet is left open and goes with the window.
        alert->dismissWithClickedButtonIndex(0, false);
        AlertView::showActionSheet(QString(), QStringLiteral("Cancelar"),
                                   {QStringLiteral("Câmara"), QStringLiteral("Galeria de fotografias")});
        QVERIFY(saveScreenshot(window, QStringLiteral("action-sheet")));
    }
};

NORVIK_TEST_MAIN(TestAlertView)
} // namespace TestAlertViewScope
#include "TestAlertView.moc"
