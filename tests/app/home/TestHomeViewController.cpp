/*
 * Logs in to the running app against a sandbox bank and compares what the home screen shows with
 * the data the bank was given. Most of the setup has to come before the login, since home asks for
 * its dashboard as soon as it opens; a fault or fixture set afterwards reaches only later
 * requests, which the badge and retry tests rely on. Tests about late replies use the plain login
 * and wait for the request themselves, so that they can act while it is under way. Methods ending
 * in _data supply the rows for the test of the same name.
 */
#include "app/base/NVEmptyView.h"
#include "app/home/HomeLastMovsCell.h"
#include "app/home/HomeShortcutButton.h"
#include "app/home/HomeViewController.h"
#include "app/login/LoginViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/models/dashboard/DashboardWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "sandbox/DashboardRoutes.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxDemoData.h"
#include "sandbox/SandboxFault.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/ExpiryDriver.h"
#include "support/HomeDriver.h"
#include "support/LoginDriver.h"
#include "support/ManualSessionClock.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVBadgeView.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/controls/ZELUIButtonWIthTableView.h"
#include "ui/style/BrandPalette.h"

#include <QBuffer>
#include <QFile>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QThreadPool>

namespace TestHomeViewControllerScope {

using namespace DemoCustomers;

using namespace HomeDriver;
using namespace LoginDriver;

// The running session; null without one.
Session *session()
{
    // Asked for anew at each call and never kept, so a condition polled during a wait notices when
    // the session starts, ends or changes its counts.
    return SessionCalls::shared()->session();
}

// Builds one currency's totals as the dashboard reply carries them. The amounts are text and go in
// unchecked, which lets a row send "abc" or nothing at all where a number belongs.
QJsonObject position(const QString &currency, const QString &assets, const QString &debt)
{
    return {{QStringLiteral("currency"), currency},
            {QStringLiteral("totalAssets"), QJsonObject{{QStringLiteral("amount"), assets}}},
            {QStringLiteral("totalDebt"), QJsonObject{{QStringLiteral("amount"), debt}}}};
}

// Wraps positions and movements in the shape of a home reply. Without movements the page is still
// there with an empty list, so such a fixture tests an empty table and not a missing field.
QJsonObject dashboard(const QJsonArray &positions, const QJsonArray &movements = {})
{
    return {{QStringLiteral("integratedPositionViews"), positions},
            {QStringLiteral("movementsPageView"), QJsonObject{{QStringLiteral("movements"), movements}}}};
}

// Encodes a small picture of a single colour in memory. PNG loses nothing, so a test can compare a
// pixel of the decoded picture with the exact colour it asked for.
QByteArray png(const QColor &color)
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Gives a null image without a session, without a record, and while no picture has arrived, so
// callers can poll it at any moment, even after a logout.
QImage profilePic()
{
    return session() && session()->record() ? session()->record()->profilePic : QImage();
}

// Conversations with nothing unread.
const QByteArray nothingUnread =
    R"({"code": "ok", "message": "", "data": [{"id": "C1", "status": "1", "customerUnreadMessages": "0"}]})";

// The home screen after a real login against the stand-in bank: the welcome, the totals by currency, the last
// movements, the counters, the failure panel, the picture, and replies that come after the session has ended.
// Money texts end with the formatter's no-break space.
class TestHomeViewController : public AppTestCase
{
    Q_OBJECT

protected:
    // The picture file lives on disk, outside the app's memory, and could outlast the test that
    // wrote it. Deleting it first means that a file found later was written by the test that looks
    // for it.
    void initTest() override { TokenManager::deleteUserPhoto(); }

private Q_SLOTS:
    // Checks the same dashboard twice, as it opens and after another currency is chosen. Title,
    // amount and button text are compared each time, because a label left behind by the switch
    // would pair one currency's name with the other's figure.
    void welcomeAndTotalsOfEachCurrency()
    {
        QVERIFY(logInToHome(*m_app, maria, mariaPassword));
        HomeViewController *home = homeScreen(*m_app);
        QCOMPARE(home->title(), QStringLiteral("Início"));
        QCOMPARE(home->nameLabel()->text(), QStringLiteral("Olá, Maria"));
        // Session and screen must hold the very same dashboard object, not two that could drift
        // apart.
        QCOMPARE(session()->home(), home->home());
        // The positions in the order the bank sends them, the main account's currency first, whose totals show.
        QCOMPARE(home->currencyBtn()->tableData(), (QStringList{"MZN", "USD", "EUR"}));
        QVERIFY(home->currencyBtn()->isVisible());
        QCOMPARE(home->currency(), QStringLiteral("MZN"));
        QCOMPARE(home->currencyBtn()->text(), QStringLiteral("MZN"));
        QCOMPARE(home->middleViewTopLabel()->text(), QStringLiteral("Total de activos MZN"));
        QCOMPARE(home->middleViewBottomLabel()->text(), QStringLiteral("629.785,44"));
        QCOMPARE(home->bottomViewTopLabel()->text(), QStringLiteral("Total de passivos MZN"));
        QCOMPARE(home->bottomViewBottomLabel()->text(), QStringLiteral("-1.250.000,00"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("home-opens-on-mzn")));

        // The same whole in euros, at the buying value the exchange-rate screen lists (68,12).
        QVERIFY(chooseCurrency(home, QStringLiteral("EUR")));
        QCOMPARE(home->currencyBtn()->text(), QStringLiteral("EUR"));
        QCOMPARE(home->middleViewTopLabel()->text(), QStringLiteral("Total de activos EUR"));
        // 629.785,44 divided by 68,12 is 9.245,24 after rounding; the debt goes the same way,
        // 1.250.000,00 to 18.349,97.
        QCOMPARE(home->middleViewBottomLabel()->text(), QStringLiteral("9.245,24"));
        QCOMPARE(home->bottomViewBottomLabel()->text(), QStringLiteral("-18.349,97"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("home-eur")));
    }

    // An account in a currency the bank has no rate for leaves its total unknown: home says why, never a sum
    // without it; the other total stands.
    void aTotalWithoutARateSaysWhy()
    {
        // Changed in the ledger before the login, so that the dashboard is already worked out with
        // an account in francs. One account without a rate is enough to make the total of assets
        // unknown in both currencies tried below.
        m_app->sandbox().bank().ledger().account(maria, QStringLiteral("A1005"))->currency = QStringLiteral("CHF");
        QVERIFY(logInToHome(*m_app, maria, mariaPassword));
        HomeViewController *home = homeScreen(*m_app);
        for (const QString &currency : {QStringLiteral("MZN"), QStringLiteral("USD")}) {
            QVERIFY(chooseCurrency(home, currency));
            QCOMPARE(home->middleViewBottomLabel()->text(),
                     QStringLiteral("Sem câmbio de CHF, o total não pode ser calculado."));
            // The reason is a sentence standing where a figure normally does: it has to wrap to
            // fit, and it drops the bold kept for amounts.
            QVERIFY(home->middleViewBottomLabel()->wordWrap());
            QVERIFY(!home->middleViewBottomLabel()->font().bold());
        }
        // The loop ends on USD, so this is the debt in dollars: 1.250.000,00 at 63,25 gives
        // 19.762,85. No franc account is part of it, which is why it is still known.
        QCOMPARE(home->bottomViewBottomLabel()->text(), QStringLiteral("-19.762,85"));
        QVERIFY(home->bottomViewBottomLabel()->font().bold());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("home-total-without-a-rate")));
    }

    void shortcutsNeverStackASecondHome_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("alerts") << QStringLiteral("alerts");
        QTest::newRow("messages") << QStringLiteral("messages");
    }
    // Opens one of the two shortcuts from home and counts the home screens in the front stack.
    // Exactly one must be there: two would mean that the shortcut brought its own home along, none
    // that the way back was lost.
    void shortcutsNeverStackASecondHome()
    {
        QFETCH(QString, button);
        QVERIFY(logInToHome(*m_app, maria, mariaPassword));
        HomeViewController *home = homeScreen(*m_app);
        QTest::mouseClick(button == u"alerts" ? home->alertBtn() : home->messagesBtn(), Qt::LeftButton);
        const QList<ViewController *> stack = MenuDriver::frontStack(*m_app)->viewControllers();
        QCOMPARE(std::count_if(stack.cbegin(), stack.cend(),
                               [](ViewController *screen) { return qobject_cast<HomeViewController *>(screen); }),
                 1);
    }

    // Home reads its counters when it loads, then stays in the stack under another screen while
    // the session's counts change. The test checks that coming back brings the badges in line with
    // the session.
    void badgesFollowTheListsReadWhileHomeWasCovered()
    {
        QVERIFY(logInToHome(*m_app, maria, mariaPassword));
        HomeViewController *home = homeScreen(*m_app);
        QCOMPARE(int(home->messagesBadge()->badgeValue()), 2);
        // Meanwhile the conversations were read elsewhere: the list loads with nothing unread.
        m_app->server().setFault("GET", QStringLiteral("conversations"),
                                 SandboxFault{.contentType = "application/json", .body = nothingUnread});
        // Opening the messages both covers home and loads the conversations, whose faked reply
        // takes the session's count from 2 to 0.
        QTest::mouseClick(home->messagesBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontScreen(*m_app) != home; }));
        QVERIFY(AppFixture::waitFor([] { return session() && session()->unreadMessages() == 0; }));
        // The alerts list is not opened here, so its count is set on the session directly; the
        // badge must follow that as well.
        session()->setUnreadAlerts(0);
        MenuDriver::frontStack(*m_app)->popViewController(false);
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontScreen(*m_app) == home; }));
        // Both badges must show the session's new counts, and at zero the messages badge is hidden
        // rather than showing a 0.
        QCOMPARE(int(home->messagesBadge()->badgeValue()), 0);
        QCOMPARE(int(home->alertsBadge()->badgeValue()), 0);
        QVERIFY(!home->messagesBadge()->isVisible());
    }

    void fixtureDashboards_data()
    {
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("welcome");
        QTest::addColumn<QString>("assetsTitle");
        QTest::addColumn<QString>("assets");
        QTest::addColumn<QString>("debts");
        QTest::addColumn<bool>("currencyButton");

        // With no position there is no currency to name: the title stands without a code, both
        // totals are a dash and the currency button is hidden.
        QTest::newRow("no positions") << dashboard({}) << QString() << QString() << "Olá, Maria"
                                      << "Total de activos"
                                      << "-"
                                      << "-" << false;
        // "US" is also the beginning of "USD", which comes first in the list. A lookup by part of
        // the code would show 1,00 instead of 3,00.
        QTest::newRow("one code inside another")
            << dashboard({position("USD", "1.00", "-2.00"), position("US", "3.00", "-4.00")}) << QString() << "US"
            << "Olá, Maria"
            << "Total de activos US"
            << "3,00"
            << "-4,00" << true;
        // Neither "abc" nor an empty text is an amount, and both show as a dash. They must not
        // turn into 0,00, which would tell the customer that the total is known to be nothing.
        QTest::newRow("no number") << dashboard({position("MZN", "abc", "")}) << QString() << QString() << "Olá, Maria"
                                   << "Total de activos MZN"
                                   << "-"
                                   << "-" << true;
        // The markup has to appear letter by letter, with the entity left undecoded. The debt of
        // "0" is the counterpart of the row above: a real zero shows as 0,00 and not as a dash.
        QTest::newRow("alias with markup") << dashboard({position("MZN", "10.00", "0")}) << "<b>Maria</b> &amp; Co"
                                           << QString() << "Olá, <b>Maria</b> &amp; Co"
                                           << "Total de activos MZN"
                                           << "10,00"
                                           << "0,00" << true;
    }
    // Serves a dashboard made for the row in place of the bank's own and checks every label that
    // depends on it. An empty alias keeps the customer's usual name, and an empty choice keeps the
    // currency that home opens on.
    void fixtureDashboards()
    {
        QFETCH(QJsonObject, reply);
        QFETCH(QString, alias);
        QFETCH(QString, choice);
        QFETCH(QString, welcome);
        QFETCH(QString, assetsTitle);
        QFETCH(QString, assets);
        QFETCH(QString, debts);
        QFETCH(bool, currencyButton);
        if (!alias.isEmpty()) {
            QJsonObject &record = m_app->sandbox().bank().customer(maria)->record;
            // The value read out of the record is a copy, so the changed customer has to be
            // inserted back, or the new alias would never reach the bank.
            QJsonObject customer = record.value(u"customer").toObject();
            customer.insert(QStringLiteral("alias"), alias);
            record.insert(QStringLiteral("customer"), customer);
        }
        serveDashboard(*m_app, reply);

        QVERIFY(logInToHome(*m_app, maria, mariaPassword));
        HomeViewController *home = homeScreen(*m_app);
        if (!choice.isEmpty())
            QVERIFY(chooseCurrency(home, choice));
        QCOMPARE(home->nameLabel()->text(), welcome);
        // A label left to detect the format by itself could render the alias as rich text; the
        // fixed plain format rules that out for any name.
        QCOMPARE(home->nameLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(home->middleViewTopLabel()->text(), assetsTitle);
        QCOMPARE(home->middleViewBottomLabel()->text(), assets);
        QCOMPARE(home->bottomViewBottomLabel()->text(), debts);
        QCOMPARE(home->currencyBtn()->isVisible(), currencyButton);
        // Without movements the table is empty under its header.
        QCOMPARE(home->movementsTableView()->numberOfRowsInSection(0), 0);
        // An empty list of movements is a valid reply: the header stays and the failure panel must
        // not appear.
        QVERIFY(home->movementsTableView()->headerViewForSection(0));
        QVERIFY(!home->homeEmptyView()->isVisible());
    }

    void movementRows_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("text");
        // The sign of the amount decides arrow and colour: below zero a red arrow down, above zero
        // a green arrow up. Zero and unreadable amounts have no arrow and are grey, and differ
        // only in the text, 0,00 with the currency against a lone dash.
        QTest::newRow("debit") << "-50.00"
                               << "arrow_balance_down_small" << QColor(Qt::red) << "-50,00\u00A0MZN";
        QTest::newRow("a waived fee moved nothing") << "0"
                                                    << "" << BrandPalette::captionGray() << "0,00\u00A0MZN";
        QTest::newRow("credit") << "86400.00"
                                << "arrow_balance_up_small" << BrandPalette::brandGreen() << "86.400,00\u00A0MZN";
        QTest::newRow("no number") << "NaN"
                                   << "" << BrandPalette::captionGray() << "-";
    }
    // Puts a single movement into the dashboard and reads its cell. Only the amount changes from
    // row to row; date and description stay the same, so their checks hold whatever the amount is.
    void movementRows()
    {
        QFETCH(QString, amount);
        QFETCH(QString, arrow);
        QFETCH(QColor, colour);
        QFETCH(QString, text);
        const QJsonObject movement{{QStringLiteral("date"), QStringLiteral("2024-05-09T15:20:00.000Z")},
                                   {QStringLiteral("description"), QStringLiteral("<i>Taxa</i> & IVA")},
                                   {QStringLiteral("amount"), amount},
                                   {QStringLiteral("balanceCurrency"), QStringLiteral("MZN")}};
        serveDashboard(*m_app, dashboard({position("MZN", "1.00", "0")}, {movement}));

        QVERIFY(logInToHome(*m_app, maria, mariaPassword));
        HomeViewController *home = homeScreen(*m_app);
        QCOMPARE(home->movementsTableView()->numberOfRowsInSection(0), 1);
        HomeLastMovsCell *cell = movementCell(home, 0);
        QVERIFY(cell);
        // A short description keeps the row at its standard height, the measure against which the
        // long one is compared in the next test.
        QCOMPARE(cell->height(), HomeViewController::rowHeight);
        QCOMPARE(cell->arrowImageName(), arrow);
        // The name alone would not show a missing image file: with a name there must be a loaded
        // picture, and without one there must be none.
        QCOMPARE(cell->arrowImageView()->pixmap().isNull(), arrow.isEmpty());
        QCOMPARE(cell->amountLabel()->text(), text);
        QCOMPARE(cell->amountLabel()->palette().color(QPalette::WindowText), colour);
        // The moment sent, 2024-05-09T15:20Z, is cut to day, month and two digits of the year.
        QCOMPARE(cell->dateLabel()->text(), QStringLiteral("09-05-24"));
        QCOMPARE(cell->movDescriptionLabel()->text(), QStringLiteral("<i>Taxa</i> & IVA"));
        QCOMPARE(cell->movDescriptionLabel()->textFormat(), Qt::PlainText);
    }

    // A description longer than two lines makes its row taller: no line is cut.
    void aLongDescriptionIsShownWhole()
    {
        const QString description = QStringLiteral("Transferência para Ana Cossa referente à renda de Maio e às "
                                                   "despesas de condomínio do primeiro trimestre");
        const QJsonObject movement{{QStringLiteral("date"), QStringLiteral("2024-05-09T15:20:00.000Z")},
                                   {QStringLiteral("description"), description},
                                   {QStringLiteral("amount"), QStringLiteral("-125000.00")},
                                   {QStringLiteral("balanceCurrency"), QStringLiteral("MZN")}};
        const QJsonObject shortOne{{QStringLiteral("date"), QStringLiteral("2024-05-08T15:20:00.000Z")},
                                   {QStringLiteral("description"), QStringLiteral("Salário")},
                                   {QStringLiteral("amount"), QStringLiteral("100.00")},
                                   {QStringLiteral("balanceCurrency"), QStringLiteral("MZN")}};
        // The short movement comes second on purpose: it shows that the height is worked out per
        // row and that one tall row does not stretch its neighbour.
        serveDashboard(*m_app, dashboard({position("MZN", "1.00", "0")}, {movement, shortOne}));
        QVERIFY(logInToHome(*m_app, maria, mariaPassword));
        HomeViewController *home = homeScreen(*m_app);
        HomeLastMovsCell *cell = movementCell(home, 0);
        QVERIFY(cell);
        QLabel *label = cell->movDescriptionLabel();
        QVERIFY(cell->height() > HomeViewController::rowHeight);
        // Every wrapped line within the label.
        const int lines = label->fontMetrics()
                              .boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, description)
                              .height();
        // The text is measured at the label's real width in a box 10000 high, far more than it
        // needs, so the result is the full wrapped height. A label lower than that would cut a
        // line, and the message gives both heights.
        QVERIFY2(label->height() >= lines, qPrintable(QStringLiteral("%1 < %2").arg(label->height()).arg(lines)));
        // A label tall enough could still run past the edge of its cell and be clipped there, so
        // its lower edge is checked too.
        QVERIFY(label->geometry().bottom() < cell->contentView()->height());
        QCOMPARE(movementCell(home, 1)->height(), HomeViewController::rowHeight);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("home-long-description")));
    }

    void countersFromTheDashboardAndTheLogin_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("alerts");
        QTest::addColumn<int>("messages");
        QTest::newRow("one alert, two messages") << maria << mariaPassword << 1 << 2;
        // The zero matters here: this row shows that a badge without anything to count is hidden.
        QTest::newRow("three alerts, no message") << joao << joaoPassword << 3 << 0;
    }
    void countersFromTheDashboardAndTheLogin()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, alerts);
        QFETCH(int, messages);
        QVERIFY(logInToHome(*m_app, user, password));
        HomeViewController *home = homeScreen(*m_app);
        // The session and the badge are compared with the same number, so a wrong count can be
        // traced to the data or to its display.
        QCOMPARE(int(session()->unreadAlerts()), alerts);
        QCOMPARE(int(home->alertsBadge()->badgeValue()), alerts);
        QVERIFY(home->alertsBadge()->isVisible());
        QCOMPARE(int(home->messagesBadge()->badgeValue()), messages);
        QCOMPARE(home->messagesBadge()->isVisible(), messages > 0);
    }

    // Looks at the pixels and not at the label, whose text may well still be set: what counts is
    // whether the customer can see the balance. The area is noted while the balance shows and
    // examined again once the session has run out.
    void anExpiredSessionHidesTheBalancesAtOnce()
    {
        QVERIFY(logInToHome(*m_app, maria, mariaPassword));
        HomeViewController *home = homeScreen(*m_app);
        QLabel *balance = home->middleViewBottomLabel();
        QVERIFY(!balance->text().isEmpty());
        // In window coordinates, since the window is what gets grabbed; the same rectangle then
        // serves before and after the expiry.
        const QRect shown(balance->mapTo(m_app->window(), QPoint(0, 0)), balance->size());
        // The number of colours where the balance is, as the customer sees the window.
        const auto colours = [&] {
            const QImage shot = m_app->window()->grab(shown).toImage();
            QSet<QRgb> seen;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x)
                    seen.insert(shot.pixel(x, y));
            }
            return seen.size();
        };
        // Text on a background gives more than one colour. Without this check a wrong or blank
        // area would pass the later test for a single colour.
        QVERIFY(colours() > 1);

        // The clock is moved by hand through all the seconds the session has left, so the expiry
        // comes without waiting for it.
        m_app->clock()->beat(int(SessionCalls::shared()->session()->secondsLeft()));
        AlertView *notice = ExpiryDriver::alert();
        QVERIFY(notice);
        // The notice must lie clear of the area: its own pixels there would spoil the count, or it
        // could be what hides the balance instead of the cover.
        QVERIFY(!notice->findChild<QFrame *>()->geometry().intersects(shown));
        // Before its OK, nothing of the balance shows.
        QCOMPARE(colours(), 1);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("home-session-expired")));

        notice->dismissWithClickedButtonIndex(0, false);
        QVERIFY(AppFixture::waitFor([] { return !ExpiryDriver::cover(); }));
        QVERIFY(!session());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("home-session-expired-login")));
    }

    // Fails the dashboard request, checks what home shows meanwhile, then lifts the fault and
    // presses the panel's button. The same screen has to recover by itself, without another login.
    void failurePanelShowsTheServersMessageAndRetries()
    {
        const SandboxFault unavailable = DashboardRoutes::homeUnavailable();
        m_app->server().setFault("GET", QStringLiteral("home"), unavailable);
        QVERIFY(logInToHome(*m_app, maria, mariaPassword));
        HomeViewController *home = homeScreen(*m_app);
        NVEmptyView *panel = home->homeEmptyView();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->emptyLabel()->text(),
                 QStringLiteral("O resumo das suas contas está indisponível de momento. Tente novamente mais tarde."));
        QVERIFY(!home->currencyBtn()->isVisible());
        QVERIFY(!home->home());
        // The counts the login gave stay on the shortcuts.
        QCOMPARE(int(home->alertsBadge()->badgeValue()), 1);
        QVERIFY(home->alertsBadge()->isVisible());
        QCOMPARE(int(home->messagesBadge()->badgeValue()), 2);
        QVERIFY(home->messagesBadge()->isVisible());

        // Lifted before the click, as the retry would otherwise run into the same fault.
        m_app->server().clearFaults();
        QTest::mouseClick(panel->emptyButton(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return home->home() != nullptr; }));
        QVERIFY(waitForNoLoader());
        QVERIFY(!panel->isVisible());
        QVERIFY(home->currencyBtn()->isVisible());
        QCOMPARE(home->middleViewBottomLabel()->text(), QStringLiteral("629.785,44"));
        // One request failed and one was the retry; a third would mean that home asked again
        // unbidden.
        QCOMPARE(m_app->requestsTo(QStringLiteral("home")), 2);
    }

    void loaderDoesNotWaitForThePicture_data()
    {
        QTest::addColumn<SandboxFault>("picture");
        QTest::addColumn<bool>("arrives");
        QTest::newRow("held back") << SandboxFault{.delayMs = 1500} << true;
        QTest::newRow("failing") << SandboxFault{.status = 500, .body = QByteArray("{}")} << false;
    }
    // The picture is requested apart from the dashboard, so a slow or failing one must not keep
    // the customer behind the loader, nor bring the loader back when it ends.
    void loaderDoesNotWaitForThePicture()
    {
        QFETCH(SandboxFault, picture);
        QFETCH(bool, arrives);
        // The photo is in the bank for both rows, so where none arrives the failing reply is the
        // cause and not a customer without a picture.
        m_app->sandbox().bank().profiles().photos().insert(maria, png(Qt::blue));
        m_app->server().setFault("GET", QStringLiteral("customers/image"), picture);

        QVERIFY(logIn(*m_app, maria, mariaPassword));
        HomeViewController *home = homeScreen(*m_app);
        QVERIFY(home);
        QVERIFY(AppFixture::waitFor([&] { return home->home() != nullptr; }));
        QVERIFY(waitForNoLoader());
        // The loader is gone while the picture is still missing, held back for 1500 ms or refused;
        // this is the point of the test.
        QVERIFY(profilePic().isNull());
        // At least: the previous test's picture request can still reach the stand-in once it has been replaced.
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("customers/image")) >= 1; }));

        // The 4000 ms leave ample room for the reply delayed by 1500. In the failing row the wait
        // must run out, so that row takes the full four seconds.
        QCOMPARE(AppFixture::waitFor([] { return !profilePic().isNull(); }, 4000), arrives);
        QVERIFY(!hasLoader());
        if (arrives)
            QCOMPARE(profilePic().pixelColor(0, 0), QColor(Qt::blue));
    }

    // Logs out while the dashboard is still on its way. The reply then finds neither session nor
    // screen, and must not start the picture request, bring back a loader or revive the session.
    void homeReplyAfterLogoutChangesNothing()
    {
        // The delay keeps the reply back long enough for the logout to come between request and
        // reply.
        m_app->server().setFault("GET", QStringLiteral("home"), {.delayMs = 300});
        QVERIFY(logIn(*m_app, joao, joaoPassword));
        QVERIFY(homeScreen(*m_app));
        // Logging out before the request has reached the server would leave no late reply to test.
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("home")) == 1; }));
        // The menu's exit: logout, and the container goes with the screen that was loading.
        NVSessionManager::sharedManager()->logoutUser();
        m_app->window()->rootViewController()->dismissViewController(false);
        QVERIFY(!hasLoader());
        // The login screen takes keys at once: the loader fading out holds none back.
        QTest::keyClicks(loginScreen(*m_app)->usernameTextField(), maria);
        QCOMPARE(loginScreen(*m_app)->usernameTextField()->text(), maria);
        // The dashboard's reply has come back, and whatever it would have started has ended too.
        QVERIFY(AppFixture::waitForRequestsDone());

        QVERIFY(!session());
        // None after this test's home request; one of the previous test may come before it.
        const QList<SandboxRequest> journal = m_app->server().journal();
        const auto homeRequest =
            std::find_if(journal.cbegin(), journal.cend(), [](const SandboxRequest &r) { return r.path == u"home"; });
        // The search starts at the home request and runs to the end of the journal, so it covers
        // whatever the late reply could have set off.
        QVERIFY(std::none_of(homeRequest, journal.cend(),
                             [](const SandboxRequest &r) { return r.path == u"customers/image"; }));
        QVERIFY(!hasLoader());
    }

    // Here only the session ends and the home screen stays, so the late reply does find a screen.
    // It must still leave it alone: no dashboard and no balance for a customer who is no longer
    // logged in.
    void homeReplyAfterTheSessionEndedLeavesTheScreenAsItWas()
    {
        m_app->server().setFault("GET", QStringLiteral("home"), {.delayMs = 300});
        QVERIFY(logIn(*m_app, joao, joaoPassword));
        HomeViewController *home = homeScreen(*m_app);
        QVERIFY(home);
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("home")) == 1; }));
        NVSessionManager::sharedManager()->endSession();
        QVERIFY(AppFixture::waitForRequestsDone());

        QVERIFY(!home->home());
        QVERIFY(home->middleViewBottomLabel()->text().isEmpty());
        QVERIFY(!session());
    }

    void pictureFileOnlyForTheRememberedCustomer_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::newRow("remembered") << true;
        QTest::newRow("not remembered") << false;
    }
    // The picture always reaches the session, but goes to disk only for a customer who asked to be
    // remembered. The logout must not change that either way: a file that was kept stays, and none
    // appears.
    void pictureFileOnlyForTheRememberedCustomer()
    {
        QFETCH(bool, remembered);
        m_app->sandbox().bank().profiles().photos().insert(maria, png(Qt::green));
        QVERIFY(logInToHome(*m_app, maria, mariaPassword, remembered));
        QVERIFY(AppFixture::waitFor([] { return !profilePic().isNull(); }));
        // The file check would be a race while work is still queued on the global pool, so the
        // pool is emptied first, and again after the logout.
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(session()->isRememberedCustomer(), remembered);
        QCOMPARE(QFile::exists(TokenManager::userPhotoPath()), remembered);

        NVSessionManager::sharedManager()->logoutUser();
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(QFile::exists(TokenManager::userPhotoPath()), remembered);
    }

    // Changing the access group changes whose accounts are added up. The test compares the home of
    // the first group with a new home opened after the change, in currencies, totals and
    // movements.
    void newHomeAfterAGroupChangeShowsThatGroupsTotals()
    {
        QVERIFY(logInToHome(*m_app, joao, joaoPassword));
        HomeViewController *first = homeScreen(*m_app);
        QCOMPARE(first->currencyBtn()->tableData(), QStringList{"MZN"});
        QCOMPARE(first->middleViewBottomLabel()->text(), QStringLiteral("2.575.918,75"));

        QVERIFY(switchAccessGroup(QStringLiteral("G2002")));
        HomeViewController *second = openNewHome(*m_app);
        QVERIFY(second);
        // The parentheses keep the comma inside the braces from splitting the macro's argument;
        // the list with one currency above needs none.
        QCOMPARE(second->currencyBtn()->tableData(), (QStringList{"MZN", "USD"}));
        // Each currency's totals hold the whole group: 812.300,00 MZN and 15.400,00 USD at 63,25.
        QCOMPARE(second->middleViewBottomLabel()->text(), QStringLiteral("1.786.350,00"));
        QCOMPARE(second->bottomViewBottomLabel()->text(), QStringLiteral("0,00"));
        QVERIFY(chooseCurrency(second, QStringLiteral("USD")));
        // The group's 1.786.350,00 MZN divided by 63,25: the whole group in dollars, and not just
        // the 15.400,00 held in that currency.
        QCOMPARE(second->middleViewBottomLabel()->text(), QStringLiteral("28.242,69"));
        // The group's latest movements: a debit of 50.00, one of nothing, a credit.
        QStringList amounts;
        for (int row = 0; row < 3; ++row)
            amounts.append(movementCell(second, row)->amountLabel()->text());
        QCOMPARE(amounts, (QStringList{"-50,00\u00A0MZN", "0,00\u00A0MZN", "86.400,00\u00A0MZN"}));
    }
};

NORVIK_TEST_MAIN(TestHomeViewController)
} // namespace TestHomeViewControllerScope
#include "TestHomeViewController.moc"
