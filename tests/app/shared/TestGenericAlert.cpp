/*
 * Puts the app's shared dialog through showing, waiting, sizing, texts, keys and closing. A test
 * asks for a dialog through the static show calls, gets at it with shown(), clicks its buttons and
 * reads from a Press what the callback heard. A request made while a dialog is up waits in a line,
 * and a dismissal brings up the next. The dialog and the line can outlast a test, so initTest()
 * clears both. Where a test depends on deletions that Qt defers, it runs them by hand.
 */
#include "app/base/GenericViewController.h"
#include "app/login/LoginViewController.h"
#include "app/session/NVSessionManager.h"
#include "app/shared/GenericAlert.h"
#include "platform/NVLocalized.h"
#include "platform/views/KeyboardObserver.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "platform/views/WindowOverlays.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace TestGenericAlertScope {

// What a dialog's callback heard. A tag of -1 means no press yet; option buttons count from 1, and
// a tap outside gives 0.
struct Press
{
    int count = 0;
    int tag = -1;
};

// Builds a callback that writes to the caller's Press through a plain pointer, so the Press must
// live as long as a button can still be pressed. A dialog with a callback does not close by
// itself: it stays up unless the callback calls dismissAlert(), which dismisses = false leaves
// out.
GenericAlert::ButtonPressBlock recording(Press *press, bool dismisses = true)
{
    return [press, dismisses](GenericAlert *alert, QAbstractButton *, int tag) {
        ++press->count;
        press->tag = tag;
        if (dismisses)
            alert->dismissAlert();
    };
}

// The raw texts in the order of optionButtons(); an ampersand meant to be seen is still doubled
// here.
QStringList titlesOf(const GenericAlert *alert)
{
    QStringList titles;
    for (const QPushButton *button : alert->optionButtons())
        titles.append(button->text());
    return titles;
}

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
}

// The app's own dialog: its forms, the waiting line, tap outside, sizes, texts, and how it goes with its parent
// and with the session.
class TestGenericAlert : public AppTestCase
{
    Q_OBJECT

    // A screen inside its navigation controller, presented over the root as the app's screens are.
    GenericViewController *presentScreen()
    {
        auto *screen = new GenericViewController(AppFixture::calls());
        m_app->window()->rootViewController()->presentViewController(new NavigationController(screen), false);
        return screen;
    }

    // The dialog if it is on screen, else null. sharedAlert() hands out a dialog even when none is
    // showing, so the parent and the visibility have to tell the two cases apart.
    static GenericAlert *shown()
    {
        GenericAlert *alert = GenericAlert::sharedAlert();
        return alert->parentWidget() && alert->isVisible() ? alert : nullptr;
    }

protected:
    void initTest() override { GenericAlert::closeSessionAlerts(); }
    void cleanupCase() override { GenericAlert::closeSessionAlerts(); }

private Q_SLOTS:
    void twoRequestsShowInOrderTheSecondOnTheKeyWindow()
    {
        GenericViewController *screen = presentScreen();
        Press first;
        Press second;
        GenericAlert *alert = GenericAlert::showSimpleAlertIn(screen, QStringLiteral("Primeiro"), QStringLiteral("Um."),
                                                              recording(&first));
        // The second request returns the same dialog but must leave it as it is: the header still
        // reads Primeiro, and one request waits.
        QCOMPARE(GenericAlert::showSimpleAlertIn(screen, QStringLiteral("Segundo"), QStringLiteral("Dois."),
                                                 recording(&second)),
                 alert);
        QCOMPARE(shown(), alert);
        QCOMPARE(alert->parentViewController(), screen->navigationController());
        QCOMPARE(alert->headerLabel()->text(), QStringLiteral("Primeiro"));
        QCOMPARE(GenericAlert::waitingRequests(), 1);

        click(alert->optionButtons().first());
        QCOMPARE(first.count, 1);
        QCOMPARE(first.tag, 1);
        // The callback's dismissAlert() has brought up the next request before click() returns.
        // Though made for the same screen, that request now hangs on the window.
        QCOMPARE(shown(), alert);
        QCOMPARE(alert->parentWidget(), m_app->window());
        QVERIFY(WindowOverlays::isOverlay(alert));
        QCOMPARE(alert->headerLabel()->text(), QStringLiteral("Segundo"));
        QCOMPARE(GenericAlert::waitingRequests(), 0);

        // A presentation made now goes in under it.
        presentScreen();
        // A widget's children are listed from back to front, so the last one lies on top.
        QCOMPARE(m_app->window()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).last(), alert);
    }

    void aButtonWhoseCallbackKeepsTheDialogLeavesItOnScreen()
    {
        Press press;
        GenericAlert::showQueryInViewController(presentScreen(), QStringLiteral("Apagar"),
                                                QStringLiteral("Apagar o favorito?"), recording(&press, false));
        GenericAlert *alert = shown();
        QVERIFY(alert);
        QCOMPARE(titlesOf(alert), (QStringList{NVLocalized("Generic.YES"), NVLocalized("Generic.NO")}));
        click(alert->optionButtons().at(1));
        QCOMPARE(press.tag, 2);
        QCOMPARE(shown(), alert);
    }

    void aButtonRowWithoutTitlesKeepsTheButtons()
    {
        GenericAlert::showQueryInViewController(presentScreen(), QStringLiteral("Apagar"), QStringLiteral("Apagar?"),
                                                {});
        GenericAlert *alert = shown();
        const QList<QPushButton *> buttons = alert->optionButtons();
        // An empty list does not clear the row: the very same button objects stay, not just equal
        // titles.
        alert->setupBotBarWith({});
        QCOMPARE(alert->optionButtons(), buttons);
        QCOMPARE(titlesOf(alert), (QStringList{NVLocalized("Generic.YES"), NVLocalized("Generic.NO")}));
    }

    void theKeyboardShrinksTheDialogAndGivesTheHeightBack()
    {
        GenericAlert::showSimpleAlertIn(presentScreen(), QStringLiteral("Aviso"), QStringLiteral("Texto."));
        GenericAlert *alert = shown();
        const int full = alert->height();
        // The dialog gives up the rectangle's height, 267. The second call passes the same
        // rectangle, so it is the flag that gives the height back.
        KeyboardObserver::shared()->keyboardChanged(true, QRectF(0, 400, 375, 267));
        QCOMPARE(alert->height(), full - 267);
        KeyboardObserver::shared()->keyboardChanged(false, QRectF(0, 400, 375, 267));
        QCOMPARE(alert->height(), full);
    }

    // Pairs each theme with an empty and a filled header: the theme alone decides whether a tap
    // outside closes the dialog.
    void tapOutside_data()
    {
        QTest::addColumn<int>("theme");
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("closes");

        QTest::newRow("theme 0, empty header") << 0 << QString() << true;
        QTest::newRow("theme 0, header") << 0 << QStringLiteral("Aviso") << true;
        QTest::newRow("theme 1, empty header") << 1 << QString() << false;
        QTest::newRow("theme 1, header") << 1 << QStringLiteral("Aviso") << false;
    }

    void tapOutside()
    {
        QFETCH(int, theme);
        QFETCH(QString, header);
        QFETCH(bool, closes);

        Press press;
        GenericAlert::showAlertInViewController(presentScreen(), theme, header, QStringLiteral("Texto."), Qt::black,
                                                {QStringLiteral("OK")}, recording(&press));
        GenericAlert *alert = shown();
        QVERIFY(alert);
        QCOMPARE(alert->closeButton()->isVisibleTo(alert), closes);
        QCOMPARE(alert->tapOutsideButton() != nullptr, closes);
        // Without closing by a tap outside, tapOutsideButton() is null and there is nothing left
        // to click.
        if (!closes)
            return;
        click(alert->tapOutsideButton());
        QCOMPARE(press.count, 1);
        QCOMPARE(press.tag, 0);
        QVERIFY(!shown());
    }

    // form picks the call that sizes() makes. In the first row it is also the message itself, and
    // size goes unused, as the dialog measures the text.
    void sizes_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("headerViewHeight");
        QTest::addColumn<QSize>("card");

        const QString message = QStringLiteral("A sua transferência foi agendada para amanhã.");
        // The expected height rests on the same measuring call, so the row holds whatever the
        // font.
        const QSize ok = GenericAlert::okAlertSize(message);
        QTest::newRow("OK alert on the phone") << message << QSize() << 0 << QSize(250, ok.height() + 40 + 44);
        QTest::newRow("text dialog") << QStringLiteral("text") << QSize(280, 60) << 0 << QSize(280, 60 + 40 + 44);
        // -40 + 40 + 44 = 44 falls below 74, so 74 counts. It takes a negative height to get
        // there, since 0 would already give 84.
        QTest::newRow("text dialog, at least 74") << QStringLiteral("text") << QSize(280, -40) << 0 << QSize(280, 74);
        QTest::newRow("body controller") << QStringLiteral("body") << QSize(300, 100) << 0
                                         << QSize(300, 100 + 40 + 44 + 44);
        // By the sum of the row above, a height of 0 would give 40 + 44 + 44 = 128, over the floor
        // of 116. The header view, only 10 high, brings it below.
        QTest::newRow("body controller, at least 116")
            << QStringLiteral("body") << QSize(300, 0) << 10 << QSize(300, 116);
    }

    void sizes()
    {
        QFETCH(QString, form);
        QFETCH(QSize, size);
        QFETCH(int, headerViewHeight);
        QFETCH(QSize, card);

        GenericViewController *screen = presentScreen();
        if (form == u"text") {
            GenericAlert::showAlertInViewController(screen, size, 0, QStringLiteral("Aviso"), QStringLiteral("Texto"),
                                                    Qt::black, {QStringLiteral("OK")}, {});
        } else if (form == u"body") {
            // A headerViewHeight of 0 stands for no header view: the call then gets null.
            QWidget *header = nullptr;
            if (headerViewHeight) {
                header = new QWidget;
                header->resize(300, headerViewHeight);
            }
            GenericAlert::showAlertInViewController(screen, size, header, QStringLiteral("Resumo"), 0,
                                                    new ViewController, {QStringLiteral("OK")}, {});
        } else {
            GenericAlert::showSimpleAlertIn(screen, QStringLiteral("Aviso"), form);
        }
        GenericAlert *alert = shown();
        QVERIFY(alert);
        // The size the dialog reports and the size its card widget really has are checked apart.
        QCOMPARE(alert->cardSize(), card);
        QCOMPARE(alert->card()->size(), card);
    }

    // With no callback there is nobody to call dismissAlert(), so the button has to close the
    // dialog on its own.
    void theOkAlertDismissesItselfWithoutACallback()
    {
        GenericAlert::showSimpleAlertIn(presentScreen(), QStringLiteral("Aviso"), QStringLiteral("Feito."));
        GenericAlert *alert = shown();
        QVERIFY(alert);
        QCOMPARE(titlesOf(alert), QStringList{NVLocalized("OK")});
        click(alert->optionButtons().first());
        QVERIFY(!shown());
    }

    void titlesAreStringKeysOrShownAsGiven()
    {
        GenericAlert::showAlertInViewController(presentScreen(), QStringLiteral("Aviso"), QStringLiteral("Texto."),
                                                {QStringLiteral("Aceitar & seguir"), QStringLiteral("Generic.NO")}, {});
        // Button text takes a single & as the mark of a shortcut key, so the dialog doubles it to
        // have it shown. The second title is a string key and gives way to its text.
        QCOMPARE(titlesOf(shown()), (QStringList{QStringLiteral("Aceitar && seguir"), NVLocalized("Generic.NO")}));
        // Without this the failure dialog would only join the line behind the one on screen.
        GenericAlert::closeSessionAlerts();

        // The failure dialog's titles are looked up once more and still show their texts.
        GenericAlert::displayFailureAlertInVC(presentScreen(), QString(), {});
        GenericAlert *alert = shown();
        QCOMPARE(titlesOf(alert), (QStringList{NVLocalized("Generic.Cancel"), NVLocalized("Generic.Retry")}));
        QCOMPARE(alert->bodyLabel()->text(), NVLocalized("Request.ServiceFailed"));
        QCOMPARE(alert->headerLabel()->text(), QString());
        QCOMPARE(View::tag(alert->optionButtons().at(1)), 2);
    }

    void serverTextWithMarkupShowsLiterally()
    {
        const QString markup = QStringLiteral("<b>Erro</b> <a href='https://exemplo'>aqui</a>");
        GenericAlert::showSimpleAlertIn(presentScreen(), markup, markup);
        GenericAlert *alert = shown();
        for (QLabel *label : {alert->headerLabel(), alert->bodyLabel()}) {
            // text() returns the string whatever the format, so the format is what tells that the
            // tags are shown as typed. A label's default, AutoText, would take this string for
            // rich text.
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->text(), markup);
        }
    }

    void afterABodyControllerTheNextTextDialogHasItsLabelsAndNoChild()
    {
        GenericViewController *screen = presentScreen();
        auto *header = new QWidget;
        header->resize(300, 50);
        // The QPointer turns null when the controller is deleted, which the last check of this
        // test relies on.
        QPointer<ViewController> body(new ViewController);
        GenericAlert *alert = GenericAlert::showAlertInViewController(screen, QSize(300, 120), header, QString(), 0,
                                                                      body, {QStringLiteral("OK")}, {});
        QCOMPARE(alert->bodyController(), body.data());
        QCOMPARE(View::tag(body), GenericAlert::bodyControllerTag);
        QCOMPARE(View::viewWithTag(alert->headerView(), GenericAlert::headerViewTag), header);
        // With a header view and a body controller in place, both labels are hidden.
        QVERIFY(alert->bodyLabel()->isHidden());
        QVERIFY(alert->headerLabel()->isHidden());

        alert->dismissAlert();
        GenericAlert::showSimpleAlertIn(screen, QStringLiteral("Aviso"), QStringLiteral("Texto."));
        // The same dialog object is used again, so all that the body form changed must be undone:
        // labels back, controller and header view gone.
        QCOMPARE(shown(), alert);
        QVERIFY(!alert->bodyLabel()->isHidden());
        QVERIFY(!alert->headerLabel()->isHidden());
        QCOMPARE(alert->bodyController(), nullptr);
        QCOMPARE(View::viewWithTag(alert->headerView(), GenericAlert::headerViewTag), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(body.isNull());
    }

    // The first request shows and two wait. Popping the second screen takes away the parent of the
    // middle request, so the dismissal passes over it to Terceiro, which was made without a
    // parent, and the count falls from 2 to 0 in one step.
    void aWaitingAlertWhoseParentHasGoneNeverShows()
    {
        GenericViewController *first = presentScreen();
        auto *second = new GenericViewController(AppFixture::calls());
        first->navigationController()->pushViewController(second, false);
        GenericAlert::showSimpleAlertIn(first, QStringLiteral("Primeiro"), QStringLiteral("Um."));
        GenericAlert::showSimpleAlertIn(second, QStringLiteral("Segundo"), QStringLiteral("Dois."));
        GenericAlert::showSimpleAlertIn(nullptr, QStringLiteral("Terceiro"), QStringLiteral("Três."));
        QCOMPARE(GenericAlert::waitingRequests(), 2);

        first->navigationController()->popViewController(false);
        // Runs the deferred deletions, so that the popped screen is gone before the line moves on.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GenericAlert::sharedAlert()->dismissAlert();
        QCOMPARE(shown()->headerLabel()->text(), QStringLiteral("Terceiro"));
        QCOMPARE(GenericAlert::waitingRequests(), 0);
    }

    void theShownAlertGoesWithItsParent()
    {
        GenericViewController *screen = presentScreen();
        GenericAlert::showSimpleAlertIn(screen, QStringLiteral("Primeiro"), QStringLiteral("Um."));
        GenericAlert::showSimpleAlertIn(nullptr, QStringLiteral("Segundo"), QStringLiteral("Dois."));
        // Watches the old dialog, which is a child of the screen's navigation controller and is
        // deleted with it rather than dismissed.
        QPointer<GenericAlert> alert(shown());
        QVERIFY(alert);

        screen->dismissViewController(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alert.isNull());
        // The request that waited on the key window goes on with a new dialog.
        QTRY_VERIFY(shown());
        QCOMPARE(shown()->headerLabel()->text(), QStringLiteral("Segundo"));
    }

    // The dialog over the login form keeps the keys: Tab goes round its own buttons, typing reaches no field
    // behind it, and Space presses the button Tab reached.
    void theDialogKeepsTheKeys_data()
    {
        QTest::addColumn<bool>("overTheScreen");
        QTest::newRow("over the login screen") << true;
        QTest::newRow("on the key window") << false;
    }
    void theDialogKeepsTheKeys()
    {
        QFETCH(bool, overTheScreen);
        auto *login = qobject_cast<LoginViewController *>(
            qobject_cast<NavigationController *>(m_app->window()->rootViewController())->topViewController());
        QVERIFY(login);
        // Keyboard focus belongs to the active window; without one, focusWidget() could stay null.
        // The field gets the focus first, so the dialog has to take it away.
        QApplication::setActiveWindow(m_app->window());
        login->usernameTextField()->setFocus();
        Press press;
        GenericAlert::showQueryInViewController(overTheScreen ? login : nullptr, QStringLiteral("Apagar"),
                                                QStringLiteral("Apagar o favorito?"), recording(&press));
        GenericAlert *alert = shown();
        QVERIFY(alert);
        // The dialog itself is compared too, as isAncestorOf() does not count a widget as its own
        // ancestor. No focus at all gives false, which also stops the test before a key is sent to
        // a null widget.
        const auto withinTheDialog = [alert] {
            QWidget *focus = QApplication::focusWidget();
            return focus && (focus == alert || alert->isAncestorOf(focus));
        };
        QVERIFY(withinTheDialog());
        QSet<QWidget *> reached;
        // Eight presses are more than there are option buttons, so a way out past the last one
        // would show. The focus is checked after each, since a detour through the form could end
        // inside the dialog again.
        for (int tabs = 0; tabs < 8; ++tabs) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(withinTheDialog());
            reached.insert(QApplication::focusWidget());
        }
        QVERIFY(reached.contains(alert->optionButtons().at(0)));
        QVERIFY(reached.contains(alert->optionButtons().at(1)));
        // Typed at the field the keyboard left, too.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("maria"));
        // QTest sends keys straight to the widget it is given, focus or not, so here holding the
        // focus is not enough: the dialog has to stop the keys.
        QTest::keyClicks(login->usernameTextField(), QStringLiteral("maria"));
        QVERIFY(withinTheDialog());
        // This loop ends because the eight presses above have already reached the button.
        while (QApplication::focusWidget() != alert->optionButtons().at(1))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(press.count, 1);
        QCOMPARE(press.tag, 2);
        QVERIFY(login->usernameTextField()->text().isEmpty());
        QVERIFY(login->passwordTextField()->text().isEmpty());
        // Lets requests under way finish first, so that a login set off by a stray key would be
        // counted.
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->requestsTo(QStringLiteral("authentication")), 0);
    }

    void endingTheSessionClosesTheAlertAndEmptiesTheLine()
    {
        GenericViewController *screen = presentScreen();
        GenericAlert::showSimpleAlertIn(screen, QStringLiteral("Primeiro"), QStringLiteral("Um."));
        GenericAlert::showSimpleAlertIn(screen, QStringLiteral("Segundo"), QStringLiteral("Dois."));
        QVERIFY(shown());

        // A mere dismissal would bring up Segundo; ending the session has to drop the waiting
        // requests as well.
        NVSessionManager::sharedManager()->endSession();
        QVERIFY(!shown());
        QCOMPARE(GenericAlert::waitingRequests(), 0);
        // Off its parent, the dialog can no longer be deleted along with that screen.
        QVERIFY(GenericAlert::sharedAlert()->parentWidget() == nullptr);
    }
};

NORVIK_TEST_MAIN(TestGenericAlert)
} // namespace TestGenericAlertScope
#include "TestGenericAlert.moc"
