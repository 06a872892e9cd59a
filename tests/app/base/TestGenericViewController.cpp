/*
 * Checks what the common base of the app's screens does for them: telling failed requests,
 * covering a screen with the loader, showing an empty state, and hearing the keyboard and the
 * session's end. A typical test logs in, presents a small screen over the root, sets a fault on
 * the test server for one path and makes a call through the screen. It then waits for the
 * callback, waits again until the app is quiet, and reads the alerts, the window's loaders or the
 * server's journal. The second wait lets a late or doubled callback or alert show up.
 */
#include "app/base/GenericViewController.h"
#include "app/base/NVEmptyView.h"
#include "app/base/ZELLoaderView.h"
#include "app/session/NVSessionManager.h"
#include "client/core/ErrorCodes.h"
#include "client/models/accounts/BankAccountResponseWrapper.h"
#include "client/requests/authentication/LoginService.h"
#include "client/requests/authentication/ValidateSessionService.h"
#include "client/requests/deposits/ListInterestRatesService.h"
#include "client/requests/transfers/DeleteFavoriteService.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/NotificationCenter.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/views/AlertView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/KeyboardObserver.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/ApprovalsDriver.h"
#include "support/DemoCustomers.h"
#include "support/ExpiryDriver.h"
#include "support/LoaderDriver.h"
#include "support/LoginDriver.h"
#include "support/ManualSessionClock.h"
#include "support/RecordingSessionDelegate.h"
#include "support/Screenshots.h"
#include "support/SilentBank.h"
#include "support/TestRegistry.h"
#include "ui/controls/NoticeBand.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QToolButton>

namespace TestGenericViewControllerScope {

using namespace DemoCustomers;

// The running session; null without one.
Session *session()
{
    return SessionCalls::shared()->session();
}

// A screen of the app with nothing of its own.
class PlainScreen : public GenericViewController
{
public:
    PlainScreen() : GenericViewController(AppFixture::calls()) {}
};

// A screen with a field whose Return the test counts.
class FormScreen : public GenericViewController
{
public:
    FormScreen() : GenericViewController(AppFixture::calls())
    {
        field = new QLineEdit(this);
        field->setGeometry(20, 100, 335, 44);
        QObject::connect(field, &QLineEdit::returnPressed, [this] { ++returns; });
    }
    QLineEdit *field;
    int returns = 0;
};

// When a screen brings its loader: once it shows, as it comes (its load starts before it shows, as the lists'
// do), or after its call has started.
enum LoaderShown { OnAShownScreen, AsTheScreenComes, AfterTheCall };

// A screen that starts its load on its way in, when it has one.
class LoadingScreen : public GenericViewController
{
public:
    explicit LoadingScreen(std::function<void(GenericViewController *)> load)
        : GenericViewController(AppFixture::calls()),
          load(std::move(load))
    {
    }

protected:
    void viewDidLoad() override
    {
        // The base loads first, so the function given here meets a screen that is set up but not
        // yet shown.
        GenericViewController::viewDidLoad();
        if (load)
            load(this);
    }

private:
    std::function<void(GenericViewController *)> load;
};

// A form that counts the keyboard hooks.
class KeyboardScreen : public GenericViewController
{
public:
    KeyboardScreen() : GenericViewController(AppFixture::calls()) {}
    int shown = 0;
    int hiding = 0;

protected:
    void keyboardWasShown(const QVariantMap &) override { ++shown; }
    void keyboardWillHide(const QVariantMap &) override { ++hiding; }
};

// A list with nothing in it.
class NoRows : public TableViewDataSource
{
public:
    int numberOfRowsInSection(TableView *, int) override { return 0; }
    TableViewCell *cellForRowAtIndexPath(TableView *, const IndexPath &) override { return nullptr; }
};

// A list of a given number of plain rows.
class SomeRows : public TableViewDataSource
{
public:
    explicit SomeRows(int rows) : rows(rows) {}
    int numberOfRowsInSection(TableView *, int) override { return rows; }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        // The table needs a cell class registered under "row" before its first reload.
        return table->dequeueReusableCell(QStringLiteral("row"), indexPath);
    }
    int rows;
};

QList<ZELLoaderView *> loadersOn(QWidget *window)
{
    // Only direct children of the window are searched, which is where the loaders sit. A loader
    // waiting for its deferred delete still counts.
    return window->findChildren<ZELLoaderView *>(Qt::FindDirectChildrenOnly);
}

// The screen base: the loader, the empty state, the handling of failed requests, the account header and picker.
class TestGenericViewController : public AppTestCase
{
    Q_OBJECT

    std::unique_ptr<RecordingSessionDelegate> m_delegate;

    // Returns false at once when the manager refuses to start the login, as the returned error is
    // tested before the wait. The delegate's count may already be above zero from an earlier
    // login, so success is a rise over the count read beforehand, such as from 1 to 2.
    bool logIn(bool rememberMe)
    {
        const int before = m_delegate->loginsOk;
        return NVSessionManager::sharedManager()
                   ->performLoginWithUser(maria, mariaPassword, rememberMe, nullptr)
                   .isNull()
            && AppFixture::waitFor([&] { return m_delegate->loginsOk > before; });
    }

    // The messages of the failure alerts on the window.
    static QStringList failureAlertMessages()
    {
        QStringList messages;
        // The first text of an alert is its title and the second its message. The title "Erro"
        // tells a failure alert from the expiry alert, so a test can find an expiry alert on the
        // window and still expect this list to be empty. value() gives an empty string for an
        // alert with fewer texts.
        for (AlertView *alert : LoginDriver::alerts()) {
            const QStringList texts = LoginDriver::alertTexts(alert);
            if (texts.value(0) == u"Erro")
                messages.append(texts.value(1));
        }
        return messages;
    }

    int logoutsSent()
    {
        int count = 0;
        // A match adds true, which is 1. The count covers the journal since it was last cleared,
        // so a test clears it just before the step whose logout it counts.
        for (const SandboxRequest &request : m_app->server().journal())
            count += request.method == "DELETE" && request.path == u"authentication";
        return count;
    }

    // A screen presented over the root, as the app's screens are after login.
    template <class Screen = PlainScreen>
    Screen *presentScreen()
    {
        auto *screen = new Screen;
        m_app->window()->rootViewController()->presentViewController(screen, false);
        return screen;
    }

    // A screen with a bar and some text, for pictures.
    GenericViewController *presentTitledScreen(const QString &title)
    {
        // The navigation controller around the screen gives it the bar that carries the title, and
        // is what the root presents. The caller gets the screen inside, on which calls and loaders
        // are started.
        auto *screen = new GenericViewController(AppFixture::calls());
        screen->setTitle(title);
        QLabel *text = View::plainLabel(screen, 16, Qt::black);
        text->setText(QStringLiteral("Conta à Ordem\n00012345678901\n\nSaldo disponível\n120.430,50 MZN"));
        text->setGeometry(20, 20, 335, 140);
        m_app->window()->rootViewController()->presentViewController(new NavigationController(screen), false);
        return screen;
    }

protected:
    void initTest() override
    {
        // A new delegate starts with fresh counts. The manager is handed a bare pointer and the
        // assignment destroys the earlier delegate, so the manager must be given the new one
        // straight after.
        m_delegate = std::make_unique<RecordingSessionDelegate>();
        NVSessionManager::sharedManager()->setManager(m_delegate.get());
    }
    void cleanupCase() override { m_delegate.reset(); }

private Q_SLOTS:
    void serverErrors_data()
    {
        QTest::addColumn<bool>("inSession");
        QTest::addColumn<QByteArray>("body");
        // The failure alert's message; none where the session's end speaks.
        QTest::addColumn<QString>("alerted");
        QTest::addColumn<bool>("deviceKept");
        QTest::addColumn<bool>("logoutSent");
        QTest::addColumn<bool>("expiryAlert");

        const QByteArray invalidPassword = R"({"code":"invalid_password","message":"Palavra-passe errada."})";
        const QByteArray maxTries = R"({"code":"max_tries_invalid_password","message":"Bloqueado."})";
        const QByteArray expired = R"({"code":"expired_token","message":"Sessão expirada."})";
        const QByteArray noCode = R"({"message":"Serviço indisponível."})";
        const QByteArray markup = R"({"code":"other","message":"<b>Erro</b> <a href='x'>aqui</a>"})";
        // Six replies, met in a session and outside one, make twelve rows. The device is forgotten
        // for the two password codes alone, wherever they are met.
        for (const bool inSession : {true, false}) {
            const char *where = inSession ? "in a session" : "outside a session";
            // In a session these codes end it and no failure alert is expected, so this gives a
            // null string; outside one there is no session to end and the server's message is
            // told. The test takes null, not merely empty, to mean no alert.
            const auto ended = [inSession](const char *message) {
                return inSession ? QString() : QString::fromUtf8(message);
            };
            // The one reply that sends a logout to the bank, and only in a session; that session
            // ends without an expiry alert.
            QTest::addRow("invalid_password %s", where)
                << inSession << invalidPassword << ended("Palavra-passe errada.") << false << inSession << false;
            // Here the session ends with the expiry alert and no logout request, but the device is
            // forgotten as for a wrong password.
            QTest::addRow("max_tries_invalid_password %s", where)
                << inSession << maxTries << ended("Bloqueado.") << false << false << inSession;
            // Ends the session in the same way, but the device stays remembered.
            QTest::addRow("expired_token %s", where)
                << inSession << expired << ended("Sessão expirada.") << true << false << inSession;
            // From here on the reply ends nothing: a row expects the same in a session and outside
            // one, and only the text told differs.
            QTest::addRow("no code %s", where)
                << inSession << noCode << "Serviço indisponível." << true << false << false;
            QTest::addRow("message with markup %s", where)
                << inSession << markup << "<b>Erro</b> <a href='x'>aqui</a>" << true << false << false;
            // With no body there is no message to take, so the general text is told.
            QTest::addRow("no body %s", where)
                << inSession << QByteArray() << NVLocalized("Error.Generic.Msg") << true << false << false;
        }
    }
    void serverErrors()
    {
        QFETCH(bool, inSession);
        QFETCH(QByteArray, body);
        QFETCH(QString, alerted);
        QFETCH(bool, deviceKept);
        QFETCH(bool, logoutSent);
        QFETCH(bool, expiryAlert);
        QVERIFY(logIn(true));
        const QString device = TokenManager::token();
        QVERIFY(!device.isEmpty());
        // What an earlier association and a turned photo left of the device.
        QSettings().setValue(TokenManager::nonceKey, 42);
        QSettings().setValue(TokenManager::imageOrientationKey, 3);
        // These rows need the login all the same: it leaves the remembered device, whose fate
        // outside a session is checked below.
        if (!inSession)
            NVSessionManager::sharedManager()->endSession();
        QPointer<GenericViewController> screen = presentScreen();
        // Cleared after the login and the possible end of the session, so that the count of
        // logouts covers only what the failed call brings about.
        m_app->server().clearJournal();
        // The status is 400 in every row, so the body alone makes the difference. Without a body
        // the fault keeps its default content type.
        SandboxFault fault{.status = 400, .body = body};
        if (!body.isEmpty())
            fault.contentType = QByteArray("application/json");
        m_app->server().setFault("POST", QStringLiteral("authentication/validate"), fault);

        int failures = 0;
        screen->call(std::make_shared<ValidateSessionService>(), {}, [&](const Error &) { ++failures; });
        QVERIFY(AppFixture::waitFor([&] { return failures == 1; }));
        QVERIFY(AppFixture::waitUntilQuiet());

        QCOMPARE(failures, 1);
        QCOMPARE(ExpiryDriver::alert() != nullptr, expiryAlert);
        // The screen shows no empty state: the failure alert says it, as plain text.
        QCOMPARE(failureAlertMessages(), alerted.isNull() ? QStringList() : QStringList{alerted});
        QCOMPARE(TokenManager::token() == device, deviceKept);
        QCOMPARE(QSettings().contains(TokenManager::nonceKey), deviceKept);
        QCOMPARE(QSettings().contains(TokenManager::imageOrientationKey), deviceKept);
        QCOMPARE(logoutsSent(), logoutSent ? 1 : 0);
        if (logoutSent) {
            // Ended as the menu's exit ends it: the screens dismissed and the session cleared.
            QVERIFY(!m_app->window()->rootViewController()->presentedViewController());
            QVERIFY(!session());
        }
    }

    // An answer learned while nobody hears it is told by the screen in front, never by one another screen covers:
    // here in the front form's band, its field keeping the keys.
    void anAnswerIsToldByTheScreenInFrontNotOneCovered()
    {
        QVERIFY(logIn(false));
        auto *covered = presentScreen();
        auto *front = new FormScreen;
        // Presented by the covered screen and not by the root, so that one lies over the other in
        // a chain of presentations.
        covered->presentViewController(front, false);
        QVERIFY(AppFixture::waitFor([front] { return front->hasAppeared(); }));
        // Focused after the screen has appeared and before the change is sent, so the last check
        // can show that the band's coming did not move the focus.
        front->field->setFocus();
        QVERIFY(AppFixture::waitUntilQuiet());
        SilentBank silent(*m_app, "DELETE", QStringLiteral("favorites/F1002"), SilentBank::Acts);
        // A change sent with no screen to hear it: its answer waits for the screen in front.
        QObject nobody;
        // The receiver is a plain object and both callbacks are empty, so no screen learns the
        // answer from the call itself.
        AppFixture::calls().call(std::make_shared<DeleteFavoriteService>(QStringLiteral("F1002")), &nobody, {}, {});
        QVERIFY(AppFixture::waitFor([front] { return !NoticeBand::shownOn(front).isEmpty(); }));
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(NoticeBand::shownOn(front).constFirst()->textLabel()->text(),
                 NVLocalized("Outcome.Favourite.Delete.Done.Msg"));
        QVERIFY(NoticeBand::shownOn(covered).isEmpty());
        QVERIFY(LoginDriver::alerts().isEmpty());
        QCOMPARE(QApplication::focusWidget(), front->field);
    }

    // Logins elsewhere end this session at the bank, the one idle longest: the open screen's next calls end it
    // here with one alert, which says that a newer login ended it, and its OK returns to the login screen.
    void aNewerLoginEndsTheSessionSayingSo()
    {
        QVERIFY(logIn(false));
        // Requests left over from the login could otherwise meet the ended session before the two
        // calls below do.
        QVERIFY(AppFixture::waitForRequestsDone());
        QPointer<GenericViewController> screen = presentTitledScreen(QStringLiteral("Contas"));
        // The app's own session plus as many new ones as the limit allows is one above the limit,
        // so the bank drops the one idle longest, which is the app's.
        for (int login = 0; login < SandboxLimits::maxSessionsPerCustomer; ++login)
            m_app->sandbox().bank().openSession(maria);

        int failures = 0;
        // Both calls are started before either reply is handled. The alerts told are then compared
        // with a list of one, so the second failure must add none.
        for (int call = 0; call < 2; ++call)
            screen->call(std::make_shared<ValidateSessionService>(), {}, [&](const Error &) { ++failures; });
        QVERIFY(AppFixture::waitFor([&] { return failures == 2; }));
        QVERIFY(AppFixture::waitUntilQuiet());
        QVERIFY(ExpiryDriver::alert());
        QCOMPARE(LoginDriver::toldAlerts(),
                 QStringList{QStringLiteral(
                     "A sua sessão terminou porque foi iniciada uma nova sessão com o seu utilizador.")});
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("session-replaced")));

        ExpiryDriver::alert()->dismissWithClickedButtonIndex(0, false);
        QVERIFY(AppFixture::waitFor([] { return !ExpiryDriver::cover(); }));
        QVERIFY(!session());
        QVERIFY(!m_app->window()->rootViewController()->presentedViewController());
    }

    void errorMessageForError_data()
    {
        QTest::addColumn<QVariantMap>("userInfo");
        QTest::addColumn<QString>("expected");
        // The reply's JSON travels in the error's user info under one key, and its message member
        // is the part meant for the customer.
        const QJsonObject withMessage{{QStringLiteral("message"), QStringLiteral("Do servidor")}};
        const QJsonObject withoutMessage{{QStringLiteral("code"), QStringLiteral("x")}};
        QTest::newRow("the reply's message")
            << QVariantMap{{Error::responseObjectKey, QVariant::fromValue(QJsonValue(withMessage))}} << "Do servidor";
        QTest::newRow("a reply without one")
            << QVariantMap{{Error::responseObjectKey, QVariant::fromValue(QJsonValue(withoutMessage))}}
            << NVLocalized("Error.Generic.Msg");
        // The technical description is not for the customer.
        QTest::newRow("no reply") << QVariantMap() << NVLocalized("Error.Generic.Msg");
    }
    void errorMessageForError()
    {
        QFETCH(QVariantMap, userInfo);
        QFETCH(QString, expected);
        // The error carries a description in every row, so a row that expects the general text
        // would fail if the description were used.
        const Error error(QStringLiteral("d"), 1, QStringLiteral("A descrição"), userInfo);
        QCOMPARE(GenericViewController::errorMessageForError(error), expected);
        // A null error gives an empty text, not the general one.
        QCOMPARE(GenericViewController::errorMessageForError(Error()), QString());
    }

    void showLoaderTwiceGivesOneOverlay()
    {
        auto *first = presentScreen();
        // Never presented: the loader belongs to the window and not to a screen, so a call from
        // another screen must find the one already there.
        GenericViewController second(AppFixture::calls());
        first->showLoader();
        second.showLoader();
        QCOMPARE(loadersOn(m_app->window()).size(), 1);
        QCOMPARE(View::tag(loadersOn(m_app->window()).first()), GenericViewController::loaderTag);
    }

    void hideLoaderWithoutOneDoesNothing()
    {
        auto *screen = presentScreen();
        screen->hideLoader();
        QVERIFY(loadersOn(m_app->window()).isEmpty());
        screen->showLoader();
        screen->hideLoader();
        // The loader may go by deleteLater, which waits for the event loop, so the deferred
        // deletes are run by hand before the window is searched again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(loadersOn(m_app->window()).isEmpty());
    }

    void loaderStaysAboveLaterPresentations()
    {
        auto *screen = presentTitledScreen(QStringLiteral("Contas"));
        screen->showLoader();
        auto *later = presentTitledScreen(QStringLiteral("Movimentos"));
        QVERIFY(later->isVisible());

        QWidget *window = m_app->window();
        // childAt gives the topmost visible widget at a point, so finding the loader at the centre
        // shows that the second presentation, though visible, was put beneath it.
        const QPoint centre = window->rect().center();
        QCOMPARE(window->childAt(centre), loadersOn(window).first());
        // A second show still finds the first loader, which is seen.
        later->showLoader();
        QCOMPARE(loadersOn(window).size(), 1);
        saveScreenshot(window, QStringLiteral("loader-over-a-later-presentation"));
    }

    void loaderBlocksKeys()
    {
        auto *screen = presentScreen<FormScreen>();
        screen->field->setFocus();
        screen->showLoader();
        // The key is sent straight to the field, whatever has the focus, so the loader must stop
        // the event itself; taking the focus away would not be enough.
        QTest::keyClick(screen->field, Qt::Key_Return);
        QCOMPARE(screen->returns, 0);

        screen->hideLoader();
        // The loader has to be destroyed before the second Return, which checks that nothing of
        // the block outlives it: one key, one count.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::keyClick(screen->field, Qt::Key_Return);
        QCOMPARE(screen->returns, 1);
    }

    void alertsAboveTheLoaderStillGetKeys()
    {
        auto *screen = presentScreen();
        screen->showLoader();
        // Starts at -1 because 0 is a valid button index, the one that Escape must report.
        int tapped = -1;
        AlertView *alert = AlertView::showAlert(QStringLiteral("Norvik"), QStringLiteral("Mensagem"),
                                                QStringLiteral("OK"), {}, [&](int index) { tapped = index; });
        QTest::keyClick(alert, Qt::Key_Escape);
        QCOMPARE(tapped, 0);
    }

    void loaderScreenshots()
    {
        auto *screen = presentTitledScreen(QStringLiteral("Contas"));
        screen->showLoader();
        auto *loader = loadersOn(m_app->window()).first();
        loader->setPhase(0.35);
        QCOMPARE(loader->colorOfTriangle(1), BrandPalette::brandGreen());
        QCOMPARE(loader->colorOfTriangle(2), QColor(Qt::red));
        QCOMPARE(loader->colorOfTriangle(4), QColor(Qt::yellow));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("loader-mid-animation")));
    }

    void aFailureIsNeverSilent_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("dropped");
        // No rows bring up the empty state and three rows keep it away, so both places where a
        // failure can be told are covered.
        for (const int rows : {0, 3}) {
            QTest::addRow("%d rows, a 500", rows) << rows << false;
            QTest::addRow("%d rows, a dropped connection", rows) << rows << true;
        }
    }
    void aFailureIsNeverSilent()
    {
        QFETCH(int, rows);
        QFETCH(bool, dropped);
        QVERIFY(logIn(false));
        auto *screen = presentScreen();
        SomeRows dataSource(rows);
        auto *list = new TableView(screen);
        list->registerCell<TableViewCell>(QStringLiteral("row"));
        list->setGeometry(screen->rect());
        list->setDataSource(&dataSource);
        int retries = 0;
        screen->emptyView()->setRetry([&retries] { ++retries; });
        // Hidden beforehand, so that finding the button visible later proves that the failure
        // brought it up.
        screen->emptyView()->emptyButton()->hide();
        screen->setCustomEmptyViewForEmptyDataset(screen->emptyView());
        screen->setShowEmptyDataset(true);
        list->setEmptyDataSetSource(screen);
        list->setEmptyDataSetDelegate(screen);
        list->show();
        // The reload comes once the source, the delegate and the flag are set, so that the state
        // checked next reflects them all.
        list->reloadData();
        QCOMPARE(list->isEmptyDataSetVisible(), rows == 0);

        // Starts as a dropped connection; the other rows replace the whole fault, the drop flag
        // included.
        SandboxFault fault{.dropConnection = true};
        if (!dropped)
            fault = {.status = 500,
                     .contentType = QByteArray("application/json"),
                     .body = QByteArray(R"({"code":"internal","message":"Serviço indisponível."})")};
        m_app->server().setFault("POST", QStringLiteral("authentication/validate"), fault);
        Error failure;
        screen->call(std::make_shared<ValidateSessionService>(), {}, [&](const Error &error) { failure = error; });
        QVERIFY(AppFixture::waitFor([&] { return !failure.isNull(); }));
        QVERIFY(AppFixture::waitUntilQuiet());

        const QString message = GenericViewController::errorMessageForError(failure);
        // A dropped connection leaves no reply to take a message from, so the text is the app's
        // own; a 500 is told in the server's words.
        QCOMPARE(message, dropped ? NVLocalized("Error.NoConnection.Msg") : QStringLiteral("Serviço indisponível."));
        QCOMPARE(list->numberOfRowsInSection(0), rows);
        if (rows == 0) {
            // The empty state is what the customer sees: it says it, with its retry.
            QCOMPARE(screen->emptyView()->emptyLabel()->text(), message);
            QVERIFY(screen->emptyView()->emptyButton()->isVisible());
            QVERIFY(failureAlertMessages().isEmpty());
            QTest::mouseClick(screen->emptyView()->emptyButton(), Qt::LeftButton);
            QCOMPARE(retries, 1);
        } else {
            // The rows stay, and the alert says it.
            QVERIFY(!screen->emptyView()->isVisible());
            QCOMPARE(failureAlertMessages(), QStringList{message});
        }
    }

    // The telling a call declares: the base's text, a text of its own (whose OK does what the call says), or
    // nothing but the session codes. An alert the failure callback puts up is the screen's: the failure is still
    // told, once.
    void theCallDeclaresHowItsFailureIsTold_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("ownText");
        QTest::addColumn<QStringList>("failureAlerts");
        const QString message = QStringLiteral("Serviço indisponível.");
        const QString own = QStringLiteral("Conta 2002: ") + message;
        using T = GenericViewController::Telling;
        // The way is stored as a number and turned back into a Way by the test. The last column is
        // the exact list of failure alerts, so an empty list means that this failure, whose code
        // does not end the session, is told by no alert.
        QTest::newRow("the base's text") << int(T::Base) << QString() << QStringList{message};
        QTest::newRow("a text of the call's own") << int(T::Own) << own << QStringList{own};
        // The call's function returns an empty string here, and the alert must then carry the
        // server's message as in the first row.
        QTest::newRow("an own text that leaves this failure to the base")
            << int(T::Own) << QString() << QStringList{message};
        QTest::newRow("nothing but the session codes") << int(T::SessionCodesOnly) << QString() << QStringList{};
    }
    void theCallDeclaresHowItsFailureIsTold()
    {
        QFETCH(int, way);
        QFETCH(QString, ownText);
        QFETCH(QStringList, failureAlerts);
        QVERIFY(logIn(false));
        auto *screen = presentScreen();
        m_app->server().setFault("POST", QStringLiteral("authentication/validate"),
                                 {.status = 500,
                                  .contentType = QByteArray("application/json"),
                                  .body = QByteArray(R"({"code":"internal","message":"Serviço indisponível."})")});
        bool failed = false;
        int oks = 0;
        GenericViewController::Telling telling{GenericViewController::Telling::Way(way)};
        // The plain value is enough for the other ways; an own text also needs the function that
        // is given the error, and the action for its OK.
        if (way == GenericViewController::Telling::Own)
            telling = GenericViewController::ownText([ownText](const Error &) { return ownText; }, [&oks] { ++oks; });
        screen->call(std::make_shared<ValidateSessionService>(), {}, [&](const Error &) { failed = true; },
                     {.telling = telling});
        QVERIFY(AppFixture::waitFor([&] { return failed; }));
        QVERIFY(AppFixture::waitUntilQuiet());
        // All alerts are counted, not only those titled as failures, so an alert of another kind
        // would fail the row as well.
        QCOMPARE(LoginDriver::alerts().size(), failureAlerts.size());
        QCOMPARE(failureAlertMessages(), failureAlerts);
        if (!ownText.isEmpty()) {
            QVERIFY(ApprovalsDriver::pressAlertButton(LoginDriver::alerts().constFirst(), QStringLiteral("OK")));
            QCOMPARE(oks, 1);
        }
    }

    // A reply of the accounts without their lists is a failure of the call, told once by the entry as any other:
    // the completion hears it, and one alert says it.
    void aReplyWithoutTheAccountListsIsToldOnce()
    {
        QVERIFY(logIn(false));
        auto *screen = presentScreen();
        // Status 200 and the code ok make the reply look like a success; the null data alone turns
        // it into a failure, which must match emptyReply.
        m_app->server().setFault("GET", QStringLiteral("accounts"),
                                 {.status = 200,
                                  .contentType = QByteArray("application/json"),
                                  .body = QByteArray(R"({"code":"ok","message":"","data":null})")});
        int completions = 0;
        Error failure;
        screen->loadSessionAccounts(
            QString(), [&](const std::shared_ptr<BankAccountResponseWrapper> &response, const Error &error) {
                // Counted before the check below, because a failed QVERIFY returns from the lambda
                // alone: the wait still ends, and the test goes on from there.
                ++completions;
                QVERIFY(!response);
                failure = error;
            });
        QVERIFY(AppFixture::waitFor([&] { return completions > 0; }));
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(completions, 1);
        QVERIFY(ErrorCodes::emptyReply.matches(failure));
        QCOMPARE(failureAlertMessages(), QStringList{GenericViewController::errorMessageForError(failure)});
    }

    // A slow load does not hold the window: with the bank stalled, the loader covers the screen alone, back works,
    // the load is cancelled, its reply reaches nothing and its loader goes. A send holds the window, saying what it
    // waits for, until its outcome. The loader comes as the app's screens bring it: on a screen already shown, on
    // one that starts its load on its way in (before it shows), or after the call has started.
    void aLoadTheCustomerLeavesIsCancelled_data()
    {
        QTest::addColumn<bool>("send");
        QTest::addColumn<int>("when");
        QTest::newRow("a load, on a shown screen") << false << int(LoaderShown::OnAShownScreen);
        QTest::newRow("a load, as the screen comes") << false << int(LoaderShown::AsTheScreenComes);
        QTest::newRow("a load, after its call") << false << int(LoaderShown::AfterTheCall);
        QTest::newRow("a send, on a shown screen") << true << int(LoaderShown::OnAShownScreen);
        QTest::newRow("a send, as the screen comes") << true << int(LoaderShown::AsTheScreenComes);
        QTest::newRow("a send, after its call") << true << int(LoaderShown::AfterTheCall);
    }
    void aLoadTheCustomerLeavesIsCancelled()
    {
        QFETCH(bool, send);
        QFETCH(int, when);
        QVERIFY(logIn(false));
        Window *window = m_app->window();
        // The clicks further down go by positions on the window, so it must be exposed and have
        // the phone's size first.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->size(), QSize(Window::phoneWidth, Window::phoneHeight));
        // The screen at the bottom of the stack gives the pushed one a back button and somewhere
        // to go back to.
        auto *navigation = new NavigationController(new GenericViewController(AppFixture::calls()));
        window->rootViewController()->presentViewController(navigation, false);
        QVERIFY(AppFixture::waitFor([&] { return navigation->topViewController()->isVisible(); }));
        // The 3 s stall leaves time to look at the loader and click back while the request is
        // still running. Both paths are stalled, though a row uses just one.
        const SandboxFault stalled{.delayMs = 3000};
        m_app->server().setFault("GET", QStringLiteral("terms/interestRates"), stalled);
        m_app->server().setFault("POST", QStringLiteral("authentication/validate"), stalled);
        int replies = 0;
        // Whether the screen was still on top when its outcome came.
        bool stayedForTheOutcome = false;
        // Starts the row's request on the screen. The interest rates count as a load and the
        // validation as a send, which holds the window. When the loader is shown after the call,
        // it must still take the kind of the request already running. Success and failure share
        // one outcome, so a cancelled request that ran either callback would be counted.
        const auto start = [&](GenericViewController *screen) {
            std::shared_ptr<RestService> request = std::make_shared<ListInterestRatesService>();
            if (send)
                request = std::make_shared<ValidateSessionService>();
            if (when != LoaderShown::AfterTheCall)
                screen->showLoader();
            const auto outcome = [&, screen] {
                ++replies;
                stayedForTheOutcome = navigation->topViewController() == screen;
            };
            screen->call(
                request, [outcome](const QVariant &) { outcome(); }, [outcome](const Error &) { outcome(); });
            if (when == LoaderShown::AfterTheCall)
                screen->showLoader();
        };
        // For a load on the way in, the screen gets the function and runs it from viewDidLoad. In
        // the other rows it gets none, and the test starts the request once the screen is visible,
        // so start runs once in a row.
        QPointer<GenericViewController> screen = new LoadingScreen(
            when == LoaderShown::AsTheScreenComes ? std::function<void(GenericViewController *)>(start) : nullptr);
        navigation->pushViewController(screen, false);
        QVERIFY(AppFixture::waitFor([&] { return screen->isVisible(); }));
        if (when != LoaderShown::AsTheScreenComes)
            start(screen);
        QVERIFY(LoaderDriver::waitForLoaderOf(screen));
        QList<ZELLoaderView *> loaders = loadersOn(window);
        QCOMPARE(loaders.size(), 1);
        QCOMPARE(loaders.constFirst()->holdsWindow(), send);

        QToolButton *back = LoaderDriver::leftBarButton(screen);
        QVERIFY(back);
        // Where the customer clicks: the window finds the widget there (the loader, where it covers the bar).
        QCOMPARE(LoaderDriver::takesClicks(back), !send);
        QCOMPARE(LoaderDriver::coversScreenAlone(screen), !send);
        // The same click has two outcomes: for a load it leaves the screen, for a send it lands on
        // the loader and changes nothing.
        LoaderDriver::clickOnWindow(back);
        if (send) {
            // The screen stays until the outcome is known, and the loader says what it waits for.
            QCOMPARE(loaders.constFirst()->geometry(), window->rect());
            QCOMPARE(navigation->topViewController(), screen.data());
            QVERIFY(saveScreenshot(window, QStringLiteral("loader-waiting-for-a-send")));
            // The limit of 5 s leaves room for the 3 s stall.
            QVERIFY(AppFixture::waitFor([&] { return replies == 1; }, 5000));
            QVERIFY(stayedForTheOutcome);
            // The outcome callback only takes notes, so the test hides the loader itself.
            screen->hideLoader();
            return;
        }
        // The pointer turns null only once the screen is destroyed; being off the stack is not
        // enough.
        QVERIFY(AppFixture::waitFor([&] { return !screen; }));
        // Cancelled, not waited for: no request runs, and the loader has gone with its screen.
        QVERIFY(AppFixture::waitForRequestsDone(1000));
        QVERIFY(AppFixture::waitFor([&] { return loadersOn(m_app->window()).isEmpty(); }));
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(replies, 0);
        QVERIFY(LoginDriver::alerts().isEmpty());
    }

    // A reply that ends the session ends it once and is told once, by the expiry alert: two calls that get it,
    // one of them from a screen that has gone meanwhile.
    void aSessionEndingReplyIsToldByTheExpiryAlone()
    {
        QVERIFY(logIn(false));
        auto *staying = presentScreen();
        // Built with the other screen as its parent and never presented, as it is there just to
        // make a call and go.
        QPointer<GenericViewController> leaving = new GenericViewController(AppFixture::calls(), staying);
        // The two literals join into one JSON body, and the 300 ms delay holds both replies back
        // until the second screen has been deleted.
        m_app->server().setFault("POST", QStringLiteral("authentication/validate"),
                                 {.status = 401,
                                  .contentType = QByteArray("application/json"),
                                  .body = QByteArray(R"({"code":"invalid_token_for_channel","message":"Sessão )"
                                                     R"(terminada no banco."})"),
                                  .delayMs = 300});
        m_app->server().clearJournal();
        int failures = 0;
        staying->call(std::make_shared<ValidateSessionService>(), {}, [&](const Error &) { ++failures; });
        leaving->call(std::make_shared<ValidateSessionService>(), {}, [&](const Error &) { ++failures; });
        delete leaving;
        // Both reached the bank, and both outcomes are in: the left screen's too, which runs no callback.
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("authentication/validate")) == 2; }));
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(failures, 1);
        QVERIFY(ExpiryDriver::alert());
        QCOMPARE(LoginDriver::alerts().size(), 1);
        // The message in the reply must not be told as a failure next to the expiry alert.
        QVERIFY(failureAlertMessages().isEmpty());
    }

    void emptyStateAnswers()
    {
        GenericViewController screen(AppFixture::calls());
        screen.setShowEmptyDataset(true);

        // No list is passed, so the screen has to answer from what it holds itself.
        QVERIFY(screen.emptyDataSetShouldDisplay(nullptr));
        QCOMPARE(screen.backgroundColorForEmptyDataSet(nullptr), BrandPalette::lightBackground());
        screen.setShowEmptyDataset(false);
        QVERIFY(!screen.emptyDataSetShouldDisplay(nullptr));
    }

    void emptyStateScreenshot()
    {
        auto *screen = presentScreen();
        NoRows noRows;
        auto *list = new TableView(screen);
        list->setGeometry(screen->rect());
        list->setDataSource(&noRows);
        NVEmptyView *empty = screen->emptyView();
        empty->emptyImageView()->setPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("empty_operations"))));
        empty->emptyButton()->setText(NVLocalized("RETRY_BUTTON"));
        empty->emptyButton()->setNormalTintColor(BrandPalette::brandGreen());
        empty->emptyButton()->setNormalBorderColor(BrandPalette::brandGreen());
        // The tags stand for markup in a server's message; the picture shows what the label makes
        // of them.
        empty->emptyLabel()->setText(QStringLiteral("<b>Não</b> foi possível obter os movimentos."));
        empty->emptyDetailLabel()->setText(QStringLiteral("Tente novamente dentro de alguns minutos."));
        screen->setCustomEmptyViewForEmptyDataset(empty);
        screen->setShowEmptyDataset(true);
        list->setEmptyDataSetSource(screen);
        list->setEmptyDataSetDelegate(screen);
        list->show();
        list->reloadData();

        QVERIFY(list->isEmptyDataSetVisible());
        // A missing image would be null and leave the picture without it and no failure, so it is
        // checked by itself.
        QVERIFY(!imageNamed(QStringLiteral("empty_operations")).isNull());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("empty-state-with-server-message")));
    }

    void keyboardHooksFollowTheNotifications()
    {
        NotificationCenter *center = NotificationCenter::defaultCenter();
        {
            KeyboardScreen screen;
            // The screen is never shown, so its view is loaded by hand before the notifications
            // are posted.
            screen.loadViewIfNeeded();
            center->post(KeyboardObserver::didShowNotification);
            center->post(KeyboardObserver::willHideNotification);
            // This third notification belongs to neither count: both must stay at 1 and not reach
            // 2.
            center->post(KeyboardObserver::willShowNotification);
            QCOMPARE(screen.shown, 1);
            QCOMPARE(screen.hiding, 1);
        }
        // A screen that has gone hears nothing, and nothing breaks.
        center->post(KeyboardObserver::didShowNotification);
    }

    void everyScreenGivesAnEmptyBackTitle()
    {
        GenericViewController screen(AppFixture::calls());
        screen.loadViewIfNeeded();
        // The optional must hold an empty string. One that holds nothing compares unequal, so a
        // screen that never set its back title would fail here.
        QCOMPARE(screen.navigationItem()->backTitle(), std::optional<QString>(QString()));
    }

    void expiryAlertScreenshot()
    {
        QVERIFY(logIn(false));
        presentTitledScreen(QStringLiteral("Contas"));
        // With no seconds left the session expires within this call, so the alert is checked
        // directly after it, without a wait.
        SessionCalls::shared()->session()->updateSessionTime(0);
        QVERIFY(ExpiryDriver::alert());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("session-expired-alert")));
    }
};

NORVIK_TEST_MAIN(TestGenericViewController)
} // namespace TestGenericViewControllerScope
#include "TestGenericViewController.moc"
