/*
 * Runs the history screen through the app in its three modes: operations, payments and statements.
 * The tests look at both ends: the rows or empty view on the screen, and the queries the server
 * recorded, which show paging and filters. A fault replaces the reply for one path, so one meant
 * for the first load is set before the screen opens and one meant for a filter after it. Since
 * loading is asynchronous, the helpers wait for requests and loader to finish before the results
 * are read.
 */
#include "app/base/NVEmptyView.h"
#include "client/models/accounts/ExtractWrapper.h"
#include "client/models/operations/OperationsWrapper.h"
#include "features/accounts/FiltersViewController.h"
#include "features/accounts/MovementCell.h"
#include "features/accounts/screens/MovementsListViewController.h"
#include "platform/lists/TableView.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxResponse.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/FiltersDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/PinnedTimeZone.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/MovControl.h"
#include "ui/controls/ZELUIButton.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace TestMovementsListViewControllerScope {

using namespace Qt::StringLiterals;

// Menu identifiers from the group down to the entry, in the order in which they are opened.
const QStringList operationsLeaf{u"MENU_ACCOUNTS"_s, u"MENU_ACCOUNTS_HISTORY"_s};
const QStringList paymentsLeaf{u"MENU_PAYMENTS"_s, u"MENU_HISTORY_PAYMENT"_s};
// Used both to place faults and to find requests in the journal, so it must equal the path the app
// requests.
const QString operationsPath = u"operations"_s;
const QString paymentsPath = u"payments/search"_s;

// The message goes into the JSON text as it is, so it must not contain quotes or backslashes.
SandboxFault failure(const QByteArray &message)
{
    return {.status = 500,
            .contentType = "application/json",
            .body = "{\"code\":\"server_error\",\"errorLevel\":\"ERROR\",\"message\":\"" + message + "\"}"};
}

// Builds the body with the sandbox's own envelope, so the data arrives in the same wrapping as a
// normal reply.
SandboxFault okReply(const QJsonValue &data)
{
    const SandboxResponse reply = SandboxResponse::envelope(u"ok"_s, QString(), data);
    return {.status = reply.status, .contentType = reply.contentType, .body = reply.body};
}

// Scrolls just far enough for the row's last line to sit at the bottom of the viewport. With a row
// ending at 1399 and a viewport 600 high, the offset is 1399 + 1 - 600 = 800. A row that already
// fits gives a negative number, which is held at 0. The event pass then lets the table react to
// the new offset.
void showRow(MovementsListViewController *screen, int row)
{
    TableView *table = screen->tableView();
    const QRect rect = table->rectForRowAtIndexPath(IndexPath::forRow(row, 0));
    table->setContentOffset(QPoint(0, qMax(0, rect.bottom() + 1 - table->viewport()->height())));
    QCoreApplication::processEvents();
}

// A menu whose history item carries the statements identifier, as a server may send it.
SandboxFault statementsMenu()
{
    // Both items lie at the top level, so a test reaches the history with a path of one name
    // instead of group and entry.
    return okReply(QJsonArray{
        QJsonObject{{"id", "1"}, {"label", "menu_home"}, {"name", "MENU_HOME"}, {"link", ""}, {"terminal", true}},
        QJsonObject{{"id", "87"},
                    {"label", "menu_accounts_history"},
                    {"name", "MENU_ACCOUNTS_HISTORY"},
                    {"link", ""},
                    {"terminal", true}}});
}

// The table's own state and the view's visibility must agree, so neither a flag without a view nor
// a leftover view counts as empty.
bool emptyShown(MovementsListViewController *screen)
{
    return screen->tableView()->isEmptyDataSetVisible() && screen->emptyView()->isVisible();
}

// Lists the page asked for by each request to exactly this path, in journal order, with "-" where
// the query has no page number. Requests to longer paths such as operations/status are left out.
QStringList pageNumbers(AppFixture &app, const QString &path)
{
    QStringList numbers;
    for (const SandboxRequest &request : app.server().journal()) {
        if (request.path == path)
            numbers.append(request.query.contains(u"pageNumber"_s) ? request.query.value(u"pageNumber"_s) : u"-"_s);
    }
    return numbers;
}

// The operations, payments and statements history, opened from the side menu against the stand-in bank.
class TestMovementsListViewController : public AppTestCase
{
    Q_OBJECT

    MovementsListViewController *open(const QStringList &leaf)
    {
        // Gives null on failure, as QVERIFY can't return a value. The caller checks the pointer.
        if (!MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword)
            || !LoginDriver::waitForNoLoader())
            return nullptr;
        auto *screen = AccountsDriver::openScreen<MovementsListViewController>(*m_app, leaf);
        // The screen is returned only once its first load is over, so callers can count rows
        // straight away.
        return screen && AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader() ? screen : nullptr;
    }

    bool settle() { return AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader(); }

    // Shows the last row again and again until that adds nothing. For 47 operations the size goes
    // 20, 40, 47, and one more pass finds it still 47 and ends the loop. The list must have at
    // least one row.
    void scrollToTheEnd(MovementsListViewController *screen)
    {
        qsizetype count = -1;
        while (count != screen->movements().size()) {
            count = screen->movements().size();
            showRow(screen, int(count) - 1);
            // In a helper a failed QVERIFY leaves only the helper. The failure is recorded, but
            // the calling test goes on.
            QVERIFY(settle());
        }
    }

    // Opens the filter form, chooses the list text and applies.
    void filterBy(MovementsListViewController *screen, const QString &text)
    {
        QVERIFY(AccountsDriver::clickBarItem(screen, screen->filterBarBtn()));
        FiltersViewController *form = FiltersDriver::shownForm(m_app->window());
        QVERIFY(form);
        // Operations are filtered by status, the other mode that has a filter by channel.
        const int tag = screen->mode() == MovementsListViewController::Operations ? FiltersViewController::StatusTag
                                                                                  : FiltersViewController::ChannelTag;
        // On failure the message lists the choices the form did offer.
        QVERIFY2(FiltersDriver::chooseText(form, tag, text), qPrintable(form->listChoices().join(u',')));
        QVERIFY(FiltersDriver::press(form, FiltersViewController::ApplyTag));
        QVERIFY(settle());
    }

protected:
    // Keeps the dates shown in the rows and screenshots the same on machines in different time
    // zones.
    void initCase() override { pinTimeZone("UTC"); }

private Q_SLOTS:
    void operationsPageByNumberAndAFilterStartsAgain()
    {
        MovementsListViewController *screen = open(operationsLeaf);
        QVERIFY(screen);
        QCOMPARE(screen->mode(), MovementsListViewController::Operations);
        QCOMPARE(screen->movements().size(), 20);
        saveScreenshot(m_app->window(), u"history-operations"_s);
        scrollToTheEnd(screen);
        QCOMPARE(screen->movements().size(), 47);
        // The first page is asked for without a number, then come 2 and 3: 20 + 20 + 7 rows make
        // the 47.
        QCOMPARE(pageNumbers(*m_app, operationsPath), (QStringList{u"-"_s, u"2"_s, u"3"_s}));

        // Drops the requests made so far, so that the numbers read below belong to the filtered
        // list alone.
        m_app->server().clearJournal();
        filterBy(screen, u"Executada"_s);
        QCOMPARE(m_app->sandbox().last(operationsPath).query.value(u"status"_s), u"1"_s);
        // Checks the rows as well as the query, so operations left over from the unfiltered list
        // would be noticed.
        for (const auto &row : screen->movements())
            QCOMPARE(std::dynamic_pointer_cast<OperationsWrapper>(row)->stateId, u"1"_s);
        scrollToTheEnd(screen);
        const QStringList numbers = pageNumbers(*m_app, operationsPath);
        // A filter must begin again at the first page, not carry on from page 3.
        QCOMPARE(numbers.value(0), u"-"_s);
        // The filtered list may fit on one page, so a second request is allowed but not required.
        if (numbers.size() > 1)
            QCOMPARE(numbers.value(1), u"2"_s);
    }

    void aLastFirstPageNeverAsks()
    {
        const QJsonObject operation{{"id", "X1"},
                                    {"operation", QJsonObject{{"name", "Transferência"}}},
                                    {"state", QJsonObject{{"id", "1"}, {"description", "Executada"}}}};
        QJsonArray operations;
        for (int i = 0; i < 6; ++i)
            operations.append(operation);
        // Six rows with hasMore false: the reply itself says that nothing follows. It is set
        // before opening, so it answers the first load.
        m_app->server().setFault("GET", operationsPath,
                                 okReply(QJsonObject{{"customerOperations", operations}, {"hasMore", false}}));
        MovementsListViewController *screen = open(operationsLeaf);
        QVERIFY(screen);
        QCOMPARE(screen->movements().size(), 6);
        // Reaching the last row is what asks for the next page in a list that has more.
        showRow(screen, 5);
        QVERIFY(settle());
        // One request in total shows that the end of the list was reached without asking again.
        QCOMPARE(m_app->requestsTo(operationsPath), 1);
    }

    void aFailedFilteredPageEmptiesTheListAndRetriesWithTheFilter()
    {
        MovementsListViewController *screen = open(operationsLeaf);
        QVERIFY(screen);
        // Set after the screen has loaded, so there are rows to lose and only the filtered request
        // fails.
        m_app->server().setFault("GET", operationsPath, failure("Histórico indisponível"));
        filterBy(screen, u"Rejeitada"_s);
        QVERIFY(AppFixture::waitFor([screen] { return emptyShown(screen); }));
        // The unfiltered rows must go, or they would pass for the result of the filter.
        QVERIFY(screen->movements().isEmpty());
        QCOMPARE(screen->emptyView()->emptyLabel()->text(), u"Histórico indisponível"_s);
        QVERIFY(screen->emptyView()->emptyButton()->isVisible());
        saveScreenshot(m_app->window(), u"history-failed"_s);

        // Cleared before the click so that the retry can succeed.
        m_app->server().clearFaults();
        QTest::mouseClick(screen->emptyView()->emptyButton(), Qt::LeftButton);
        QVERIFY(settle());
        // The retry keeps the filter that failed, "Rejeitada" with id 3, and starts at the first
        // page, which has no page number.
        QCOMPARE(m_app->sandbox().last(operationsPath).query.value(u"status"_s), u"3"_s);
        QVERIFY(!m_app->sandbox().last(operationsPath).query.contains(u"pageNumber"_s));
        QVERIFY(!screen->movements().isEmpty());
    }

    void aStatusThatIsNoNumberIsSentAsGiven()
    {
        // Replaces the list of states with a single one whose id is a word, so a conversion to a
        // number on the way to the query would lose it.
        m_app->server().setFault(
            "GET", u"operations/status"_s,
            okReply(QJsonObject{{"statusList", QJsonArray{QJsonObject{{"id", "PEND"}, {"description", "Pendente"}}}}}));
        MovementsListViewController *screen = open(operationsLeaf);
        QVERIFY(screen);
        filterBy(screen, u"Pendente"_s);
        QCOMPARE(m_app->sandbox().last(operationsPath).query.value(u"status"_s), u"PEND"_s);
        // The choice for no filter must remove the parameter altogether, not send it empty.
        filterBy(screen, u"Todos"_s);
        QVERIFY(!m_app->sandbox().last(operationsPath).query.contains(u"status"_s));
    }

    void paymentsShowOnePageAndOpenNothing()
    {
        MovementsListViewController *screen = open(paymentsLeaf);
        QVERIFY(screen);
        QCOMPARE(screen->mode(), MovementsListViewController::Payments);
        QCOMPARE(m_app->sandbox().last(paymentsPath).query.value(u"pageSize"_s), u"20"_s);
        // Unlike operations, payments name their first page explicitly.
        QCOMPARE(m_app->sandbox().last(paymentsPath).query.value(u"pageNumber"_s), u"1"_s);
        QCOMPARE(screen->movements().size(), 20);
        // The state in words, the money going out as a movement shows it: signed, red, the debit icon.
        QStringList states;
        for (int row = 0; row < 5; ++row) {
            auto *shown =
                qobject_cast<MovementCell *>(screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
            QVERIFY(shown);
            const QString state = shown->movCurrencyLabel()->text();
            states.append(state);
            // A failed payment moved no money and has no minus sign or red, so the checks below
            // don't apply to it.
            if (state == u"Falhado"_s)
                continue;
            QVERIFY2(shown->movValueLabel()->text().startsWith(u"- "_s), qPrintable(shown->movValueLabel()->text()));
            QCOMPARE(shown->movValueLabel()->attributedText().runs().constFirst().color, QColor(Qt::red));
            QCOMPARE(shown->middleImageName(), u"icon_middle_debit"_s);
        }
        // Makes sure that at least one paid row went through the checks above, which would mean
        // nothing if the five had all failed.
        QVERIFY2(states.contains(u"Pago"_s), qPrintable(states.join(u',')));
        saveScreenshot(m_app->window(), u"history-payments"_s);
        showRow(screen, 19);
        QVERIFY(settle());
        // Showing the last of the 20 rows must not ask for another page.
        QCOMPARE(m_app->requestsTo(paymentsPath), 1);
        QCOMPARE(screen->movements().size(), 20);

        // Fetched only after the scroll, when row 19 is in view.
        auto *cell = qobject_cast<MovementCell *>(screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(19, 0)));
        QVERIFY(cell);
        QTest::mouseClick(cell->rightView(), Qt::LeftButton);
        QVERIFY(!screen->presentedViewController());

        filterBy(screen, u"Atendimento nas agências"_s);
        QVERIFY(AppFixture::waitFor([screen] { return emptyShown(screen); }));
        // The channel's text is sent as its id, and the page starts at 1 again. Here the filter
        // matches nothing, so the empty view appears without a failure.
        QCOMPARE(m_app->sandbox().last(paymentsPath).query.value(u"channelId"_s), u"3"_s);
        QCOMPARE(m_app->sandbox().last(paymentsPath).query.value(u"pageNumber"_s), u"1"_s);
        saveScreenshot(m_app->window(), u"history-payments-empty"_s);
    }

    void aFailedListShowsTheServersMessageAndRetries_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("leaf");
        QTest::addColumn<bool>("statements");
        QTest::newRow("payments") << paymentsPath << paymentsLeaf << false;
        // The statements case needs the changed menu, and so its path has one name.
        QTest::newRow("statements") << u"extracts"_s << QStringList{u"MENU_ACCOUNTS_HISTORY"_s} << true;
    }

    void aFailedListShowsTheServersMessageAndRetries()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, leaf);
        QFETCH(bool, statements);
        // The menu has to be replaced before open() logs in and reads it.
        if (statements)
            m_app->server().setFault("GET", u"menu"_s, statementsMenu());
        m_app->server().setFault("GET", path, failure("Lista indisponível"));
        MovementsListViewController *screen = open(leaf);
        QVERIFY(screen);
        QVERIFY(AppFixture::waitFor([screen] { return emptyShown(screen); }));
        QCOMPARE(screen->emptyView()->emptyLabel()->text(), u"Lista indisponível"_s);
        QVERIFY(screen->emptyView()->emptyButton()->isVisible());

        // An empty fault brings back the normal reply for this path alone, while clearFaults would
        // also drop the changed menu.
        m_app->server().setFault("GET", path, {});
        QTest::mouseClick(screen->emptyView()->emptyButton(), Qt::LeftButton);
        QVERIFY(settle());
        // One request that failed and one from the button: the screen doesn't retry by itself.
        QCOMPARE(m_app->requestsTo(path), 2);
        QVERIFY(!screen->movements().isEmpty());
        QVERIFY(!emptyShown(screen));
    }

    void statementsModeListsTheStatements()
    {
        m_app->server().setFault("GET", u"menu"_s, statementsMenu());
        MovementsListViewController *screen = open({u"MENU_ACCOUNTS_HISTORY"_s});
        QVERIFY(screen);
        QCOMPARE(screen->mode(), MovementsListViewController::Statements);
        // There is nothing to filter statements by, so the bar has no filter button.
        QVERIFY(!screen->filterBarBtn());
        QVERIFY(!screen->movements().isEmpty());
        auto *cell = qobject_cast<MovementCell *>(screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
        QVERIFY(cell);
        // The cast proves that the row holds a statement and not an operation under the same menu
        // name.
        const auto statement = std::dynamic_pointer_cast<ExtractWrapper>(cell->mov());
        QVERIFY(statement);
        QCOMPARE(cell->movNameLabel()->text(), statement->fileName);
        // Without this, an empty file name would match an empty label and the comparison above
        // would pass.
        QVERIFY(!cell->movNameLabel()->text().isEmpty());
        saveScreenshot(m_app->window(), u"history-statements"_s);
    }
};

NORVIK_TEST_MAIN(TestMovementsListViewController)
} // namespace TestMovementsListViewControllerScope
#include "TestMovementsListViewController.moc"
