/*
 * Drives the account movements screen against a sandbox bank server and checks both what the
 * screen shows and which requests reached the server. Each test starts with open(), which logs in,
 * goes through the side menu and waits for the first load. A fault set before open() therefore
 * hits that first load, while one set after it hits only later requests. The server's journal is
 * the shared record: clearing it restarts the request counts, so where a test clears it decides
 * what is counted. Paging is triggered only by scrolling, through showRow(), followed by a wait
 * for requests and loader before anything is compared.
 */
#include "app/base/NVEmptyView.h"
#include "client/core/ErrorCodes.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/accounts/MovementWrapper.h"
#include "client/requests/transfers/TransferCreateService.h"
#include "client/session/SessionCalls.h"
#include "features/accounts/MovementCell.h"
#include "features/accounts/screens/AccountMovementsListViewController.h"
#include "features/accounts/screens/AccountSelectorViewController.h"
#include "features/accounts/screens/MovementDetailViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/TableView.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxResponse.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/PinnedTimeZone.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/MovControl.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/DateNorvik.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QToolButton>

namespace TestAccountMovementsListViewControllerScope {

using namespace Qt::StringLiterals;

const QStringList movementsLeaf{u"MENU_ACCOUNTS"_s, u"MENU_ACCOUNTS_MOVEMENTS"_s};
const QStringList creditLeaf{u"MENU_FINANCING"_s, u"MENU_FINANCING_CREDITACCOUNTS"_s};
// Serves both as the key for setting faults and as the path that journalled requests are compared
// with, so it must keep the journal's form, without a leading slash.
const QString a1001Path = u"accounts/A1001/movements"_s;

// The message is pasted into the JSON text without escaping, so it must hold no quotes or
// backslashes. Accented letters pass through as the bytes of the literal.
SandboxFault failure(const QByteArray &message)
{
    return {.status = 500,
            .contentType = "application/json",
            .body = "{\"code\":\"server_error\",\"errorLevel\":\"ERROR\",\"message\":\"" + message + "\"}"};
}

// A page of rows made up for the test, each with its own cursor parts.
SandboxFault pageOf(int rows)
{
    // Row i gets order number 1000 - i, so the numbers fall as the list goes down. With 25 rows
    // they run from 1000 to 976, and the envelope's cursor, 1001 - 25 = 976, is that of the last
    // row. Since hasMore is fixed to true, a list fed with this page always has a reason to ask
    // for another one.
    QJsonArray movements;
    for (int i = 0; i < rows; ++i)
        movements.append(QJsonObject{{"id", u"F%1"_s.arg(i)},
                                     {"description", u"Movimento %1"_s.arg(i)},
                                     {"amount", "-10.00"},
                                     {"balanceCurrency", "MZN"},
                                     {"date", "2024-05-01T10:00:00.000Z"},
                                     {"releaseDatePosition", "2024-05-01T10:00:00.000Z"},
                                     {"orderNumberPosition", QString::number(1000 - i)}});
    const SandboxResponse reply =
        SandboxResponse::envelope(u"ok"_s, QString(),
                                  QJsonObject{{"movements", movements},
                                              {"hasMore", true},
                                              {"releaseDatePosition", "2024-05-01T10:00:00.000Z"},
                                              {"orderNumberPosition", QString::number(1001 - rows)}});
    // The envelope is built by the sandbox's own response type and then copied field by field, so
    // the made-up page has the same outer form as a sandbox reply.
    return {.status = reply.status, .contentType = reply.contentType, .body = reply.body};
}

// Keeps list order and repeated identifiers. The paging test relies on that: it compares the
// length of this list with the size of a set made from it.
QStringList ids(AccountMovementsListViewController *screen)
{
    QStringList shown;
    for (const auto &movement : screen->movements())
        shown.append(movement->identifier);
    return shown;
}

// Scrolls the list so that its row is the last one shown.
void showRow(AccountMovementsListViewController *screen, int row)
{
    // QRect::bottom() is top + height - 1, hence the + 1 to get the row's lower edge. If that edge
    // is at 1200 and the viewport is 500 high, the offset is 700. For rows that fit in the first
    // viewport the difference is negative and is raised to 0, so showing row 0 means going back to
    // the top. Events are then processed so that the effects of the scroll run before the caller
    // checks them.
    TableView *table = screen->tableView();
    const QRect rect = table->rectForRowAtIndexPath(IndexPath::forRow(row, 0));
    table->setContentOffset(QPoint(0, qMax(0, rect.bottom() + 1 - table->viewport()->height())));
    QCoreApplication::processEvents();
}

bool emptyShown(AccountMovementsListViewController *screen)
{
    // Both sides must agree: the table has to report its empty state and the view that carries the
    // message has to be visible.
    return screen->tableView()->isEmptyDataSetVisible() && screen->emptyView()->isVisible();
}

// What the filter button of the navigation bar shows; null without one.
QImage filterButtonLook(AccountMovementsListViewController *screen)
{
    // The bar's buttons are matched by tooltip, since the screen hands out its filter item and not
    // the widget that draws it. Hidden buttons are skipped, so a match is one the user can see.
    for (QToolButton *button : screen->navigationController()->navigationBar()->findChildren<QToolButton *>()) {
        if (button->isVisible() && button->toolTip() == screen->filterBarBtn()->toolTip())
            return button->grab().toImage();
    }
    return {};
}

// The account movements, opened from the side menu against the stand-in bank: cursor paging, the account
// picker, the filter, failures and the detail sheet.
class TestAccountMovementsListViewController : public AppTestCase
{
    Q_OBJECT

    AccountMovementsListViewController *open(const QStringList &leaf, const QString &user = DemoCustomers::maria,
                                             const QString &password = DemoCustomers::mariaPassword)
    {
        // Any step that fails or times out gives nullptr, which callers must check before using
        // the screen. Requests are awaited before the loader, so a returned screen has finished
        // its first load, though not necessarily with success: the failure tests get a screen here
        // too.
        if (!MenuDriver::logInWithMenu(*m_app, user, password) || !LoginDriver::waitForNoLoader())
            return nullptr;
        auto *screen = AccountsDriver::openScreen<AccountMovementsListViewController>(*m_app, leaf);
        return screen && AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader() ? screen : nullptr;
    }

    // Shows the last row again and again until the list stops growing; the requests the paging sent.
    int scrollToTheEnd(AccountMovementsListViewController *screen)
    {
        // Counts as a difference, so earlier requests to the path don't matter as long as the
        // journal isn't cleared in between. Starting from -1 makes the loop run at least once, and
        // it ends after the first pass that adds no rows. The list must already have rows, because
        // the row shown is size - 1. A wait that times out returns -1, which no real count can
        // equal.
        const int before = m_app->requestsTo(a1001Path);
        qsizetype count = -1;
        while (count != screen->movements().size()) {
            count = screen->movements().size();
            showRow(screen, int(count) - 1);
            if (!AppFixture::waitForRequestsDone() || !LoginDriver::waitForNoLoader())
                return -1;
        }
        return m_app->requestsTo(a1001Path) - before;
    }

protected:
    // Dates are turned into text in the local time zone, so it is fixed here to keep the results
    // the same on each machine.
    void initCase() override { pinTimeZone("UTC"); }

private Q_SLOTS:
    void pagesByCursorToTheEnd()
    {
        // The first page must be requested without a cursor, and each later one with both cursor
        // parts.
        AccountMovementsListViewController *screen = open(movementsLeaf);
        QVERIFY(screen);
        QVERIFY(screen->assets());
        QCOMPARE(screen->selectedAccount()->accountId, u"A1001"_s);
        QCOMPARE(screen->movements().size(), 20);
        QCOMPARE(screen->availableBalanceLabel()->text(), u"125.430,50\u00A0MZN"_s);
        QVERIFY(screen->filterBarBtn()->isEnabled());
        QVERIFY(!m_app->sandbox().last(a1001Path).query.contains(u"releaseDatePosition"_s));
        saveScreenshot(m_app->window(), u"movements-list"_s);

        // Drops the login and first page requests, so that the loop over the journal below sees
        // paging requests only; one without a cursor would fail it.
        m_app->server().clearJournal();
        // 250 movements: twelve more pages and the empty page after the last.
        QCOMPARE(scrollToTheEnd(screen), 13);
        // The first load gave 20 rows, eleven pages of 20 bring 240 and the twelfth adds the last
        // 10. Comparing the set's size with the list's shows that no movement came twice at a page
        // border.
        const QStringList shown = ids(screen);
        QCOMPARE(shown.size(), 250);
        QCOMPARE(QSet<QString>(shown.cbegin(), shown.cend()).size(), 250);
        for (const SandboxRequest &request : m_app->server().journal())
            QVERIFY(request.query.contains(u"releaseDatePosition"_s)
                    && request.query.contains(u"orderNumberPosition"_s));
        // Once the empty page has come, going to the top and back to the last row must send
        // nothing, so the total since the journal was cleared stays at 13.
        showRow(screen, 0);
        showRow(screen, 249);
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->requestsTo(a1001Path), 13);
    }

    // Every row of every page shows its date, as home and the detail do.
    void everyRowShowsItsDate()
    {
        AccountMovementsListViewController *screen = open(movementsLeaf);
        QVERIFY(screen);
        QVERIFY(scrollToTheEnd(screen) > 0);
        // Rows are scrolled into view one by one before their cell is fetched, and the cell is
        // checked for null before use. The text refused is the lone dash; on failure the
        // movement's identifier is printed, which tells which row it was.
        for (int row = 0; row < screen->movements().size(); ++row) {
            showRow(screen, row);
            auto *cell =
                qobject_cast<MovementCell *>(screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
            QVERIFY(cell);
            QVERIFY2(cell->movDateLabel()->text() != u"-"_s, qPrintable(screen->movements().at(row)->identifier));
        }
    }

    // A transfer sent meanwhile whose answer did not arrive, which the bank executed: once the accounts reload, the
    // header reads the balance after the debit.
    void theHeaderFollowsTheAccountsReloadedAfterAnUnknownOutcome()
    {
        AccountMovementsListViewController *screen = open(movementsLeaf);
        QVERIFY(screen);
        QCOMPARE(screen->availableBalanceLabel()->text(), u"125.430,50\u00A0MZN"_s);
        // The fault and the clearing come after open(), so the accounts request made while opening
        // isn't counted and the only one expected below is the reload.
        m_app->server().setFault("POST", u"transfers"_s, {.dropReply = true});
        m_app->server().clearJournal();
        TransferCreateService::Transfer transfer;
        transfer.type = 1;
        transfer.originAccount = u"A1001"_s;
        transfer.genericDestination = u"00045678901234"_s;
        transfer.currency = u"MZN"_s;
        transfer.amount = Decimal(1000);
        transfer.beginDate = DateNorvik::toStringWithServicesFormat(QDateTime::currentDateTime());
        CallOutcome outcome;
        SessionCalls *calls = SessionCalls::shared();
        calls->call(std::make_shared<TransferCreateService>(transfer), calls,
                    {.telling = {.way = CallPolicy::Telling::SessionCodesOnly}}, outcome.responseSuccess(),
                    outcome.responseFailure());
        QVERIFY(outcome.wait());
        QVERIFY(ErrorCodes::outcomeUnknown.matches(outcome.error()));
        // Waiting for the reload to be sent has to come first: waitForRequestsDone() alone could
        // return before it had started, and the header would still be read with the old balance.
        // Afterwards 125.430,50 less 1.000 gives 124.430,50.
        QVERIFY(AppFixture::waitFor([this] { return m_app->requestsTo(u"accounts"_s) == 1; }));
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(screen->availableBalanceLabel()->text(), u"124.430,50\u00A0MZN"_s);
    }

    // Puts a filter in force first, so that the choice of another account has something to reset.
    void aShortAccountNeverAsksAndAChoiceResetsTheFilter()
    {
        AccountMovementsListViewController *screen = open(movementsLeaf);
        QVERIFY(screen);
        screen->didChooseFilters({{u"movementTransferType"_s, 1}});
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        QVERIFY(screen->isFilterShownInForce());
        AccountSelectorViewController *picker = AccountsDriver::openPicker(*m_app, screen->accNumberBtn());
        QVERIFY(picker);
        // Cleared before the choice, so the count for the new account covers its first page and
        // whatever scrolling might add.
        m_app->server().clearJournal();
        QVERIFY(AccountsDriver::chooseAccount(*m_app, picker, u"A1003"_s));
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        QCOMPARE(screen->movements().size(), 4);
        const QString path = u"accounts/A1003/movements"_s;
        QCOMPARE(m_app->requestsTo(path), 1);
        QVERIFY(!m_app->sandbox().last(path).query.contains(u"movementTransferType"_s));
        QVERIFY(!screen->isFilterShownInForce());
        // Shows the last of the four rows; the count staying at 1 is what proves that no next page
        // was asked for.
        showRow(screen, 3);
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->requestsTo(path), 1);
    }

    // The row that asks is rows - 5, so the last quiet one is rows - 6: 19 for 25 rows, and -1 for
    // 5 rows, where row 0 is already visible on opening.
    void theRowFiveBeforeTheEndAsks_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("lastQuiet"); // the last row shown without a next page; -1: the first page asks
        QTest::newRow("5 rows ask at row 0") << 5 << -1;
        QTest::newRow("25 rows ask at row 20") << 25 << 19;
    }

    void theRowFiveBeforeTheEndAsks()
    {
        QFETCH(int, rows);
        QFETCH(int, lastQuiet);
        // Has to be set before open() to replace the first page. It stays in force, so next pages
        // are answered with the same rows and the same cursor.
        m_app->server().setFault("GET", a1001Path, pageOf(rows));
        AccountMovementsListViewController *screen = open(movementsLeaf);
        QVERIFY(screen);
        // Only requests with a cursor count, which leaves out the first page without clearing the
        // journal. The bool adds 0 or 1.
        const auto asked = [this] {
            int count = 0;
            for (const SandboxRequest &request : m_app->server().journal())
                count += request.path == a1001Path && request.query.contains(u"orderNumberPosition"_s);
            return count;
        };
        // Each answer is again five rows with more to come, so the list may ask more than once
        // while it opens. Only a lower bound can be checked, and there is no quiet row to show.
        if (lastQuiet < 0) {
            QVERIFY(asked() >= 1);
            return;
        }
        showRow(screen, lastQuiet);
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(asked(), 0);
        // One row further down is enough to ask. For 25 rows the cursor sent is 1001 - 25 = 976,
        // taken from the first page, and the list grows to 50. The second page repeats identifiers
        // F0 to F24, so the size also shows that rows are appended without being matched by
        // identifier.
        showRow(screen, lastQuiet + 1);
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(asked(), 1);
        QCOMPARE(m_app->sandbox().last(a1001Path).query.value(u"orderNumberPosition"_s), QString::number(1001 - rows));
        QCOMPARE(screen->movements().size(), 2 * rows);
    }

    // The same screen class opened from the financing menu: assets() is false, the accounts are
    // requested with the liabilities filter, and the picker offers no card but A1004.
    void creditAccountsListOnlyTheirs()
    {
        AccountMovementsListViewController *screen = open(creditLeaf);
        QVERIFY(screen);
        QVERIFY(!screen->assets());
        QCOMPARE(screen->selectedAccount()->accountId, u"A1004"_s);
        QCOMPARE(m_app->sandbox().last(u"accounts"_s).query.value(u"filter"_s), u"liabilities"_s);
        AccountSelectorViewController *picker = AccountsDriver::openPicker(*m_app, screen->accNumberBtn());
        QVERIFY(picker);
        QCOMPARE(AccountsDriver::cardIds(picker), QStringList{u"A1004"_s});
        QVERIFY(AccountsDriver::clickBack(picker));
        QVERIFY(AppFixture::waitFor([screen] { return screen->isVisible(); }));
        saveScreenshot(m_app->window(), u"movements-credit-accounts"_s);
    }

    void oneNextPageAtATimeAndLateRepliesChangeNothing()
    {
        AccountMovementsListViewController *screen = open(movementsLeaf);
        QVERIFY(screen);
        m_app->server().clearJournal();
        // The delay keeps the next page under way while the test scrolls and changes account.
        // Without it the reply could arrive before those steps and nothing would overlap.
        m_app->server().setFault("GET", a1001Path, {.delayMs = 800});
        // With 20 rows loaded, row 20 - 5 = 15 is the one that asks for the next page.
        showRow(screen, 15);
        QVERIFY(LoginDriver::hasLoader());
        saveScreenshot(m_app->window(), u"movements-next-page-loading"_s);
        // The trigger row shown again while its page runs asks nothing more.
        showRow(screen, 0);
        showRow(screen, 15);
        // Changes account while the page of A1001 is still due. The final wait covers the
        // outstanding requests as well, so the four rows, the account and the missing loader are
        // checked when a late page could no longer alter them.
        AccountSelectorViewController *picker = AccountsDriver::openPicker(*m_app, screen->accNumberBtn());
        QVERIFY(picker);
        QVERIFY(AccountsDriver::chooseAccount(*m_app, picker, u"A1003"_s));
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        QCOMPARE(m_app->requestsTo(a1001Path), 1);
        QCOMPARE(screen->selectedAccount()->accountId, u"A1003"_s);
        QCOMPARE(screen->movements().size(), 4);
        QVERIFY(!LoginDriver::hasLoader());
    }

    void aFailedNextPageKeepsRowsAndAsksAgain()
    {
        AccountMovementsListViewController *screen = open(movementsLeaf);
        QVERIFY(screen);
        // Set after open(), so the first 20 rows load normally and only the next page fails. The
        // rows and the filter must survive that, and the full empty state must stay away.
        m_app->server().setFault("GET", a1001Path, failure("Indisponível"));
        showRow(screen, 15);
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        QCOMPARE(screen->movements().size(), 20);
        QVERIFY(screen->filterBarBtn()->isEnabled());
        QVERIFY(!emptyShown(screen));

        m_app->server().clearFaults();
        // Going to the top first takes row 15 out of view, so that showing it again counts as a
        // new appearance and repeats the request. The 20 rows kept plus the page now answered make
        // 40.
        showRow(screen, 0);
        showRow(screen, 15);
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        QCOMPARE(screen->movements().size(), 40);
    }

    // The header depends on which call fails: without the accounts there is no account to show,
    // whereas a failed first page leaves the chosen account known.
    void failuresShowTheEmptyStateWithRetry_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("headerShown");
        QTest::newRow("accounts") << u"accounts"_s << false;
        QTest::newRow("first page") << a1001Path << true;
    }

    void failuresShowTheEmptyStateWithRetry()
    {
        QFETCH(QString, path);
        QFETCH(bool, headerShown);
        // Must precede open(), as both paths are requested during the first load.
        m_app->server().setFault("GET", path, failure("Movimentos indisponíveis"));
        AccountMovementsListViewController *screen = open(movementsLeaf);
        QVERIFY(screen);
        QVERIFY(AppFixture::waitFor([screen] { return emptyShown(screen); }));
        // The bank's reason, once: in the empty state, no alert over it.
        QCOMPARE(screen->emptyView()->emptyLabel()->text(), u"Movimentos indisponíveis"_s);
        QVERIFY(screen->emptyView()->emptyButton()->isVisible());
        QCOMPARE(screen->accountHeader()->isVisible(), headerShown);
        QVERIFY(!screen->filterBarBtn()->isEnabled());
        // It looks disabled too.
        const QImage disabledLook = filterButtonLook(screen);
        QVERIFY(saveScreenshot(m_app->window(),
                               u"movements-failed-"_s + QString(QTest::currentDataTag()).replace(u' ', u'-')));

        // The fault has to go before the click, or the retry would fail again. In the accounts
        // case the one click must bring back the account, its header and its movements.
        m_app->server().clearFaults();
        QTest::mouseClick(screen->emptyView()->emptyButton(), Qt::LeftButton);
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        QCOMPARE(screen->selectedAccount()->accountId, u"A1001"_s);
        QCOMPARE(screen->movements().size(), 20);
        QVERIFY(screen->accountHeader()->isVisible());
        QVERIFY(screen->filterBarBtn()->isEnabled());
        // The null check matters: a null image differs from any real picture, so the comparison
        // alone would also pass if the button had not been found while disabled.
        QVERIFY(!disabledLook.isNull() && filterButtonLook(screen) != disabledLook);
    }

    void theDetailGrowsFromTheTappedArrow()
    {
        AccountMovementsListViewController *screen = open(movementsLeaf);
        QVERIFY(screen);
        // Takes the second row, whose arrow is not at the top of the list. The movement is held by
        // a shared pointer, so its values can still be compared after the sheet has opened.
        auto *cell = qobject_cast<MovementCell *>(screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
        QVERIFY(cell);
        const auto movement = std::dynamic_pointer_cast<MovementWrapper>(cell->mov());
        m_app->server().clearJournal();
        QTest::mouseClick(cell->rightView(), Qt::LeftButton);
        // The arrow's rectangle is mapped to window coordinates, the system in which the
        // transition keeps its origin frame.
        const QRect arrow(cell->rightView()->mapTo(m_app->window(), QPoint(0, 0)), cell->rightView()->size());
        QCOMPARE(screen->sheet().transition().originFrame(), arrow);
        // QPointer turns null when the sheet is destroyed, which is how the end of the test can
        // tell that closing really removed it.
        QPointer<MovementDetailViewController> sheet = m_app->window()->findChild<MovementDetailViewController *>();
        QVERIFY(sheet);
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        // The detail is asked for by identifier in the path plus the cursor parts in the query;
        // the order number must be that of the tapped movement.
        const SandboxRequest request =
            m_app->sandbox().last(u"accounts/A1001/movements/%1/generic"_s.arg(movement->identifier));
        QCOMPARE(request.query.value(u"orderNumberPosition"_s), movement->orderNumberPosition);
        QVERIFY(request.query.contains(u"releaseDatePosition"_s));
        QVERIFY(AppFixture::waitFor([sheet] { return !sheet->collectionItems().isEmpty(); }));
        QCOMPARE(sheet->title(), u"Detalhe do movimento"_s);
        saveScreenshot(m_app->window(), u"movement-detail"_s);

        QTest::mouseClick(sheet->navBar()->findChild<QToolButton *>(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&sheet] { return !sheet; }));
        QVERIFY(!screen->sheet().transition().isPresenting());
    }

    void aFailedDetailSaysWhyAndOffersRetryUnderItsBar()
    {
        AccountMovementsListViewController *screen = open(movementsLeaf);
        QVERIFY(screen);
        auto *cell = qobject_cast<MovementCell *>(screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(1, 0)));
        QVERIFY(cell);
        // The path is given with placeholders, so the fault applies whichever movement the row
        // holds. Dropping the connection leaves no bank message to show, hence the app's own
        // localized text is expected.
        m_app->server().setFault("GET", u"accounts/{accountId}/movements/{movementId}/generic"_s,
                                 {.dropConnection = true});
        QTest::mouseClick(cell->rightView(), Qt::LeftButton);
        QPointer<MovementDetailViewController> sheet = m_app->window()->findChild<MovementDetailViewController *>();
        QVERIFY(sheet);
        QVERIFY(AppFixture::waitFor([sheet] { return sheet->emptyView()->isVisible(); }));
        QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        QCOMPARE(sheet->emptyView()->emptyLabel()->text(), NVLocalized("Error.NoConnection.Msg"));
        QVERIFY(sheet->emptyView()->emptyButton()->isVisible());
        QVERIFY(sheet->navBar()->isVisible());
        QVERIFY(saveScreenshot(m_app->window(), u"movement-detail-failed"_s));

        // With the fault gone, the retry must fill the same sheet and hide its empty state. The
        // alert check comes last, so it also covers anything raised by the failure and still open.
        m_app->server().clearFaults();
        QTest::mouseClick(sheet->emptyView()->emptyButton(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([sheet] { return !sheet->collectionItems().isEmpty(); }));
        QVERIFY(!sheet->emptyView()->isVisible());
        QVERIFY(LoginDriver::alerts().isEmpty());
    }

    void joaoPagesThroughThreeThousand()
    {
        AccountMovementsListViewController *screen =
            open(movementsLeaf, DemoCustomers::joao, DemoCustomers::joaoPassword);
        QVERIFY(screen);
        QCOMPARE(screen->selectedAccount()->accountId, u"A2001"_s);
        // Repeats the loop of scrollToTheEnd(), which can't serve here because it counts requests
        // to A1001 and this customer's account is A2001. It stops at the first pass that adds no
        // rows, and a timed-out wait ends the test.
        qsizetype count = -1;
        while (count != screen->movements().size()) {
            count = screen->movements().size();
            showRow(screen, int(count) - 1);
            QVERIFY(AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader());
        }
        QCOMPARE(screen->movements().size(), 3000);
    }
};

// The class uses Q_OBJECT inside a .cpp, so moc's output has to be included after it, as is done
// at the end; without that its meta-object code would be undefined.
NORVIK_TEST_MAIN(TestAccountMovementsListViewController)
} // namespace TestAccountMovementsListViewControllerScope
#include "TestAccountMovementsListViewController.moc"
