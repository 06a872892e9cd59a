/*
 * Drives the detail of a pending operation through the app itself, against the sandbox bank. A
 * test sets up any faults or canned replies first, opens the approvals, reaches the detail with
 * openDetail(), and then checks both what the screen shows and which requests the server received.
 * The withdrawal tests share one operation that the customer has signed and differ in how the bank
 * answers: normally, late, with an error, or not at all. Several of them clear the journal after
 * the detail has opened, so that requests made on the way there do not enter their counts. Some go
 * back to the list to see that it agrees with the detail.
 */
#include "ApprovalsFixtures.h"
#include "client/models/accounts/GenericDetailLineWrapper.h"
#include "client/models/accounts/GenericLineGroupsWrapper.h"
#include "client/models/operations/PendingOperationGroupWrapper.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "features/approvals/cells/PendingOperationInfoCell.h"
#include "features/approvals/cells/PendingSignatureDetailCell.h"
#include "features/approvals/cells/SubOperationContentCell.h"
#include "features/approvals/screens/OperationAprovalViewController.h"
#include "features/approvals/screens/PendingOperationDetailViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/EmptyDataSetView.h"
#include "platform/views/AlertView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLedger.h"
#include "sandbox/SandboxResponse.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/ApprovalsDriver.h"
#include "support/DemoCustomers.h"
#include "support/DetailRows.h"
#include "support/LoginDriver.h"
#include "support/LostCheck.h"
#include "support/MenuDriver.h"
#include "support/RepeatDriver.h"
#include "support/Screenshots.h"
#include "support/SilentBank.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace TestPendingOperationDetailViewControllerScope {

using namespace ApprovalsDriver;
using namespace ApprovalsFixtures;

// These account numbers pick the group to open on the approvals screen. The first three are
// reached with open(), the last with openForGroup() and G2002. The withdrawal tests use a2003,
// whose operation O2006 carries the customer's signature.
const QString a2001 = QStringLiteral("00045678901234");
const QString a2002 = QStringLiteral("00045678901241");
const QString a2003 = QStringLiteral("00045678901258");
const QString a2101 = QStringLiteral("00078901234567");
// The withdrawal is a DELETE to this path, while a GET of its parent, operations/signed, reads the
// list. Faults are set by method and path, so a test can break one and leave the other working.
const QString unsignPath = QStringLiteral("operations/signed/signature");

// Builds one group as the generic detail reply holds it. lineGroup("A", 2) gives the lines "A 0"
// and "A 1" with the values "0" and "1", so a line can be told by its group and position. A count
// of 0 gives a group with an empty array.
QJsonObject lineGroup(const QString &label, int lines)
{
    QJsonArray rows;
    for (int line = 0; line < lines; ++line)
        rows.append(QJsonObject{{QStringLiteral("lineLabel"), QStringLiteral("%1 %2").arg(label).arg(line)},
                                {QStringLiteral("lineValue"), QString::number(line)},
                                {QStringLiteral("lineType"), 0}});
    return {{QStringLiteral("lineGroup"), QJsonObject{{QStringLiteral("label"), label}}},
            {QStringLiteral("lines"), rows}};
}

// The pending operation's detail, opened from an approvals card: the fixed rows of salaries and suppliers files,
// the bank's lines, a batch's entry count, the signatures, the withdrawal and a failed load.
class TestPendingOperationDetailViewController : public AppTestCase
{
    Q_OBJECT

    // Opens the approvals of the group and the operation's detail from its card; waits for the detail.
    PendingOperationDetailViewController *openDetail(OperationAprovalViewController *screen, const QString &account,
                                                     const QString &id)
    {
        // A null screen is accepted, so the result of open() can be passed in directly; a failure
        // at this step or the next ends as a null detail, which the callers check with QVERIFY.
        if (!screen || !tapHeader(screen, account))
            return nullptr;
        SubOperationContentCell *shown = card(screen, id);
        if (!shown)
            return nullptr;
        QTest::mouseClick(shown->buttonDetail(), Qt::LeftButton);
        PendingOperationDetailViewController *detail = nullptr;
        // The front screen is looked up again on each pass because the detail appears only some
        // time after the click. Having no loader means that the load has ended, not that it
        // succeeded, which lets the failed load test use this method too.
        AppFixture::waitFor([&] {
            detail = qobject_cast<PendingOperationDetailViewController *>(MenuDriver::frontScreen(*m_app));
            return detail && !LoginDriver::hasLoader();
        });
        return detail;
    }

    int requests(const QByteArray &method, const QString &path) const { return m_app->requestsTo(path, method); }

private Q_SLOTS:
    // Section 0 holds the fixed rows and section 1 the single signatures panel, closed at first.
    // The unsign bar has no height here, as there is no signature of the customer's to withdraw.
    void aSuppliersFileShowsEightFixedRows()
    {
        PendingOperationDetailViewController *detail = openDetail(open(*m_app), a2002, QStringLiteral("O2005"));
        QVERIFY(detail);
        CollectionView *list = detail->collectionView();
        QCOMPARE(list->numberOfSections(), 2);
        QCOMPARE(list->numberOfItemsInSection(0), 8);
        QCOMPARE(detail->fixedRowValue(0), QStringLiteral("Pagamento a fornecedores"));
        QCOMPARE(detail->fixedRowValue(2), QStringLiteral("12.000,00\u00A0MZN"));
        QCOMPARE(detail->fixedRowValue(5), QStringLiteral("Fornecedores de Maio"));
        // Row 5 is the description. It takes 60 when it has text, which is the counterpart of the
        // empty case tested with X1.
        QCOMPARE(list->rectForItemAtIndexPath(IndexPath(0, 5)).height(), 60);
        QCOMPARE(list->numberOfItemsInSection(1), 1);
        QCOMPARE(list->rectForItemAtIndexPath(IndexPath(1, 0)).height(), PendingSignatureDetailCell::closedHeight);
        QCOMPARE(detail->unsignBarShownHeight(), 0);
    }

    void aPendingPaymentReadsAsMoneyOutUnderItsTitle()
    {
        PendingOperationDetailViewController *detail = openDetail(open(*m_app), a2002, QStringLiteral("O2004"));
        QVERIFY(detail);
        QCOMPARE(detail->title(), QStringLiteral("Detalhe da operação"));
        const AttributedString amount = DetailRows::amount(detail, QStringLiteral("Montante"));
        QCOMPARE(amount.string(), QStringLiteral("- 42.000,00\u00A0MZN"));
        // A run without a colour falls back to an invalid QColor, which differs from red, so the
        // comparison fails cleanly where reading an empty optional would throw.
        QCOMPARE(amount.runs().constFirst().color.value_or(QColor()), QColor(Qt::red));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("approvals-pending-detail")));
    }

    void anEmptyDescriptionTakesNoSpace()
    {
        QJsonObject suppliers = operation("X1", a2002, "100.00", "10.00");
        // This type gives the detail its fixed rows: the reply below carries only two lines, yet
        // section 0 must have eight items.
        suppliers.insert(QStringLiteral("operationTypeId"), QStringLiteral("75"));
        servePending(*m_app, {suppliers});
        const SandboxResponse reply =
            SandboxResponse::envelope(QStringLiteral("ok"), QString(),
                                      QJsonObject{{QStringLiteral("lineGroups"), QJsonArray{lineGroup("A", 2)}}});
        // A fault with a status and a body serves as a canned reply. It has to be in place before
        // the detail opens, because opening it sends the request.
        m_app->server().setFault("GET", QStringLiteral("operations/X1/generic"),
                                 {.status = reply.status, .contentType = reply.contentType, .body = reply.body});
        PendingOperationDetailViewController *detail = openDetail(open(*m_app), a2002, QStringLiteral("X1"));
        QVERIFY(detail);
        QCOMPARE(detail->collectionView()->numberOfItemsInSection(0), 8);
        // The empty row keeps its index and only shrinks to nothing, so the row after it is still
        // row 6 with its full height.
        QCOMPARE(detail->collectionView()->rectForItemAtIndexPath(IndexPath(0, 5)).size(), QSize(0, 0));
        QCOMPARE(detail->collectionView()->rectForItemAtIndexPath(IndexPath(0, 6)).height(), 60);
    }

    // Outside the fixed types the section is as long as the bank's list of lines, seven for this
    // operation, and the last line comes straight from the reply.
    void anotherTypeShowsTheBanksLines()
    {
        PendingOperationDetailViewController *detail = openDetail(open(*m_app), a2001, QStringLiteral("O2002"));
        QVERIFY(detail);
        QVERIFY(!detail->showsFixedRows());
        QCOMPARE(detail->collectionView()->numberOfItemsInSection(0), 7);
        QCOMPARE(detail->collectionItems().last()->lineValue, QStringLiteral("Aguarda assinaturas"));
    }

    // The entry count is appended as a line of its own after the bank's lines, so it is the last
    // of the eight.
    void aBatchShowsItsEntryCountOnce()
    {
        PendingOperationDetailViewController *detail =
            openDetail(openForGroup(*m_app, QStringLiteral("G2002")), a2101, QStringLiteral("O2104"));
        QVERIFY(detail);
        QCOMPARE(detail->collectionView()->numberOfItemsInSection(0), 8);
        const auto last = detail->collectionItems().last();
        QCOMPARE(last->lineLabel, NVLocalized("Approvals.Detail.EntryCount"));
        QCOMPARE(last->lineValue, QStringLiteral("15"));
        // The same reply again adds nothing.
        detail->setWrapper(detail->wrapper());
        QCOMPARE(detail->collectionItems().size(), 8);
    }

    // With fixed rows the count cannot join the bank's lines, so it becomes one more row at index
    // 8, after the usual eight.
    void aSalariesBatchShowsItsCountInANinthRow()
    {
        PendingOperationDetailViewController *detail = openDetail(open(*m_app), a2001, QStringLiteral("O2003"));
        QVERIFY(detail);
        QVERIFY(detail->showsFixedRows());
        QCOMPARE(detail->collectionView()->numberOfItemsInSection(0), 9);
        QCOMPARE(detail->fixedRowTitle(8), NVLocalized("Approvals.Detail.EntryCount"));
        QCOMPARE(detail->fixedRowValue(8), QStringLiteral("42"));
    }

    // The groups have 2, 1 and 3 lines, and the count goes to the last one only: the sizes become
    // 2, 1 and 3 + 1 = 4.
    void threeGroupsBecomeTabsWithTheCountOnTheLast()
    {
        const SandboxResponse reply = SandboxResponse::envelope(
            QStringLiteral("ok"), QString(),
            QJsonObject{
                {QStringLiteral("lineGroups"), QJsonArray{lineGroup("A", 2), lineGroup("B", 1), lineGroup("C", 3)}}});
        m_app->server().setFault("GET", QStringLiteral("operations/O2104/generic"),
                                 {.status = reply.status, .contentType = reply.contentType, .body = reply.body});
        PendingOperationDetailViewController *detail =
            openDetail(openForGroup(*m_app, QStringLiteral("G2002")), a2101, QStringLiteral("O2104"));
        QVERIFY(detail);
        QCOMPARE(detail->tabItems().size(), 3);
        QCOMPARE(detail->tabItems().at(0)->lines.size(), 2);
        QCOMPARE(detail->tabItems().at(1)->lines.size(), 1);
        QCOMPARE(detail->tabItems().at(2)->lines.size(), 4);
        QCOMPARE(detail->tabItems().at(2)->lines.last()->lineValue, QStringLiteral("15"));
    }

    void theSignaturesOpenAndClose()
    {
        PendingOperationDetailViewController *detail = openDetail(open(*m_app), a2001, QStringLiteral("O2002"));
        QVERIFY(detail);
        CollectionView *list = detail->collectionView();
        list->scrollToItemAtIndexPath(IndexPath(1, 0), ListView::ScrollPosition::Top);
        auto *cell = qobject_cast<PendingSignatureDetailCell *>(list->cellForItemAtIndexPath(IndexPath(1, 0)));
        QVERIFY(cell);
        QCOMPARE(cell->labelSignedPercentage()->text(), QStringLiteral("50%"));
        QTest::mouseClick(cell->buttonDetail(), Qt::LeftButton);
        QVERIFY(detail->signatureDetailOpen());
        // Ana signed; João and Carlos wait; Rui (weight 0) has not signed and is not listed.
        QCOMPARE(list->rectForItemAtIndexPath(IndexPath(1, 0)).height(), 254 + 3 * 60);
        // Opening the panel changes its height, and the list may use another cell for it, so the
        // cell is fetched again before its button is read.
        cell = qobject_cast<PendingSignatureDetailCell *>(list->cellForItemAtIndexPath(IndexPath(1, 0)));
        QCOMPARE(cell->buttonDetail()->text(), NVLocalized("Approvals.PendingDetail.Cell.LessDetail"));
        QTest::mouseClick(cell->buttonDetail(), Qt::LeftButton);
        QCOMPARE(list->rectForItemAtIndexPath(IndexPath(1, 0)).height(), PendingSignatureDetailCell::closedHeight);
    }

    // Goes through the three ways to answer the question, the two refusals first, since the
    // signature has to be still there for the last one.
    void withdrawingTheOwnSignature()
    {
        OperationAprovalViewController *screen = open(*m_app);
        // Taken from the list's own group before the detail opens, so the check after the
        // withdrawal also covers the object that the list had, not just the one the detail gives
        // back.
        const auto signedByJoao = screen->selection().groupForAccount(a2003)->operations.constFirst();
        PendingOperationDetailViewController *detail = openDetail(screen, a2003, QStringLiteral("O2006"));
        QVERIFY(detail);
        QCOMPARE(detail->unsignBarShownHeight(), PendingOperationDetailViewController::unsignBarHeight);
        QVERIFY(detail->buttonUnsign()->isVisible());
        // Opening the screen has already read the list. Clearing the journal here makes the single
        // GET expected at the end the one that follows the withdrawal.
        m_app->server().clearJournal();

        QTest::mouseClick(detail->buttonUnsign(), Qt::LeftButton);
        QVERIFY(pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.NO")));
        // Waits for the app to settle before counting; a count taken at once would be 0 even if a
        // request were about to leave.
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(requests("DELETE", unsignPath), 0);

        // Escape answers No.
        QTest::mouseClick(detail->buttonUnsign(), Qt::LeftButton);
        QTest::keyClick(LoginDriver::waitForAlert(), Qt::Key_Escape);
        QVERIFY(AppFixture::waitFor([] { return LoginDriver::alerts().isEmpty(); }));
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(requests("DELETE", unsignPath), 0);

        CollectionView *list = detail->collectionView();
        // Looks the panel up on each call, as a reload of the list may replace the cell and leave
        // a stored pointer stale.
        const auto panel = [list] {
            return qobject_cast<PendingSignatureDetailCell *>(list->cellForItemAtIndexPath(IndexPath(1, 0)));
        };
        QVERIFY(panel());
        const QString signedBefore = panel()->labelSignedPercentage()->text();
        QTest::mouseClick(detail->buttonUnsign(), Qt::LeftButton);
        QVERIFY(pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES")));
        QVERIFY(AppFixture::waitFor([detail] { return detail->unsignBarShownHeight() == 0; }));
        QCOMPARE(requests("DELETE", unsignPath), 1);
        QVERIFY(!detail->buttonUnsign()->isVisible());
        QVERIFY(!signedByJoao->isSignedByCustomer());
        // The signatures panel follows at once, without being collapsed and opened again.
        const QString signedAfter = QString::asprintf(
            "%.0f%%", qMin(PendingSignatureDetailCell::signedWeight(*detail->pendingOperation()), 100.0));
        // Makes sure that the weight itself has changed. Without this, a panel still showing the
        // old text would pass the next comparison if the operation had stayed as it was.
        QVERIFY(signedAfter != signedBefore);
        QCOMPARE(panel()->labelSignedPercentage()->text(), signedAfter);

        MenuDriver::frontStack(*m_app)->popViewController(false);
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontScreen(*m_app) == screen; }));
        QVERIFY(waitForList(screen));
        SubOperationContentCell *shown = card(screen, QStringLiteral("O2006"));
        QVERIFY(shown);
        QVERIFY(!shown->imageViewCheck()->isVisibleTo(shown));
        // The list was read again once, after the withdrawal.
        QCOMPARE(requests("GET", QStringLiteral("operations/signed")), 1);
    }

    // Another member signs the operation at the bank while its detail shows; the customer then withdraws their own
    // signature: the detail shows the signatures the bank holds after it, the other member's among them.
    void aWithdrawalShowsTheSignaturesTheBankHoldsThen()
    {
        OperationAprovalViewController *screen = open(*m_app);
        PendingOperationDetailViewController *detail = openDetail(screen, a2003, QStringLiteral("O2006"));
        QVERIFY(detail);
        // Changes the bank's ledger directly, behind the app's back. The detail still holds the
        // signatures it loaded earlier, so it can learn of the new one only by asking the bank
        // again.
        SandboxAccessGroup *group =
            m_app->sandbox().bank().ledger().group(DemoCustomers::joao, QStringLiteral("G2001"));
        QVERIFY(group);
        const auto operation = std::find_if(group->pendingOperations.begin(), group->pendingOperations.end(),
                                            [](const SandboxOperation &pending) { return pending.id == u"O2006"; });
        QVERIFY(operation != group->pendingOperations.end());
        // The reference matters: a copy of the signature would leave the ledger as it was.
        for (SandboxSignature &signature : operation->signatures) {
            if (signature.name == u"Ana Tembe")
                signature.date = QDateTime::currentDateTimeUtc();
        }
        m_app->server().clearJournal();
        QTest::mouseClick(detail->buttonUnsign(), Qt::LeftButton);
        QVERIFY(pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES")));

        // The detail is judged only after the list has been read again and the loader has gone.
        // Before that it could still show the customer's signature removed from the older data.
        QVERIFY(AppFixture::waitFor([this] { return requests("GET", QStringLiteral("operations/signed")) == 1; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(requests("DELETE", unsignPath), 1);
        QVERIFY(!detail->pendingOperation()->isSignedByCustomer());
        QCOMPARE(detail->unsignBarShownHeight(), 0);
        CollectionView *list = detail->collectionView();
        list->scrollToItemAtIndexPath(IndexPath(1, 0), ListView::ScrollPosition::Top);
        auto *panel = qobject_cast<PendingSignatureDetailCell *>(list->cellForItemAtIndexPath(IndexPath(1, 0)));
        QVERIFY(panel);
        // Removing the customer's signature from the data loaded at first would leave out the
        // other member's, so this figure needs the bank's newer signatures.
        QCOMPARE(panel->labelSignedPercentage()->text(), QStringLiteral("30%"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("approvals-withdrawal-bank-signatures")));
    }

    void aWithdrawalIsSentOnce()
    {
        PendingOperationDetailViewController *detail = openDetail(open(*m_app), a2003, QStringLiteral("O2006"));
        QVERIFY(detail);
        m_app->server().clearJournal();
        // The delay keeps the first DELETE under way while the button is pressed a second time.
        // The bank still carries it out, so the bar closes in the end.
        m_app->server().setFault("DELETE", unsignPath, {.delayMs = 300});
        QTest::mouseClick(detail->buttonUnsign(), Qt::LeftButton);
        QVERIFY(pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES")));
        QTest::mouseClick(detail->buttonUnsign(), Qt::LeftButton);
        // The second press must not even ask. Together with the count of one below, this shows
        // that a withdrawal under way blocks another.
        QVERIFY(LoginDriver::alerts().isEmpty());
        QVERIFY(AppFixture::waitFor([detail] { return detail->unsignBarShownHeight() == 0; }));
        QCOMPARE(requests("DELETE", unsignPath), 1);
    }

    // The bank silent until it cuts the connection, having withdrawn the signature or not: the detail and the list show
    // the signatures the bank holds, with the withdrawal or the signing that they allow.
    void aWithdrawalLeftUnansweredShowsTheBanksSignatures_data()
    {
        // The enum value travels as an int and is turned back into SilentBank::Work in the test.
        QTest::addColumn<int>("work");
        QTest::newRow("the bank withdrew it") << int(SilentBank::Acts);
        QTest::newRow("the bank did not") << int(SilentBank::DoesNotAct);
    }
    void aWithdrawalLeftUnansweredShowsTheBanksSignatures()
    {
        QFETCH(int, work);
        const bool withdrawn = work == SilentBank::Acts;
        OperationAprovalViewController *screen = open(*m_app);
        PendingOperationDetailViewController *detail = openDetail(screen, a2003, QStringLiteral("O2006"));
        QVERIFY(detail);
        CollectionView *list = detail->collectionView();
        const auto panel = [list] {
            return qobject_cast<PendingSignatureDetailCell *>(list->cellForItemAtIndexPath(IndexPath(1, 0)));
        };
        QVERIFY(panel());
        const QString signedBefore = panel()->labelSignedPercentage()->text();
        m_app->server().clearJournal();
        // Set up before the press, and after the journal is cleared, so the withdrawal meets the
        // silence. The object stays in scope to the end of the test.
        SilentBank silent(*m_app, "DELETE", unsignPath, SilentBank::Work(work));
        QTest::mouseClick(detail->buttonUnsign(), Qt::LeftButton);
        QVERIFY(pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES")));
        // The DELETE itself brings no answer, so the message has to come from what the list says
        // afterwards. Each row expects its own text, done or not done.
        const QString told =
            NVLocalized(withdrawn ? "Outcome.Operation.Unsign.Done.Msg" : "Outcome.Operation.Unsign.NotDone.Msg");
        QVERIFY(AppFixture::waitFor([&told] { return LoginDriver::toldAlerts().contains(told); }));
        QVERIFY(AppFixture::waitFor(
            [this] { return requests("GET", QStringLiteral("operations/signed")) == 1 && !LoginDriver::hasLoader(); }));
        LoginDriver::dismissAlerts();

        QCOMPARE(detail->pendingOperation()->isSignedByCustomer(), !withdrawn);
        QCOMPARE(detail->unsignBarShownHeight(), withdrawn ? 0 : PendingOperationDetailViewController::unsignBarHeight);
        QVERIFY(detail->buttonUnsign()->isEnabled());
        QVERIFY(panel());
        // Compares two truths: the percentage is the same as before exactly when the bank did not
        // withdraw the signature.
        QCOMPARE(panel()->labelSignedPercentage()->text() == signedBefore, !withdrawn);
        QCOMPARE(requests("DELETE", unsignPath), 1);

        MenuDriver::frontStack(*m_app)->popViewController(false);
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontScreen(*m_app) == screen; }));
        QVERIFY(tapOperation(screen, a2003, QStringLiteral("O2006")));
        SubOperationContentCell *shown = card(screen, QStringLiteral("O2006"));
        QVERIFY(shown);
        QCOMPARE(shown->imageViewCheck()->isVisibleTo(shown), !withdrawn);
        // The review keeps an operation the customer may sign, and drops one they signed.
        pressNext(screen);
        // With the signature withdrawn, the operation can be signed again, so the review opens at
        // step 1. Otherwise the only operation tapped is dropped and the screen stays at step 0.
        QCOMPARE(screen->currentStep(), withdrawn ? 1 : 0);
    }

    // The bank withdraws the signature and its reply is lost, and the list's question too: the customer reads that
    // nobody could confirm it. Back on the list, no empty title of an earlier load
    // says that nothing waits: it says why and offers the load again, which shows the bank's signatures.
    void aWithdrawalWhoseCheckIsLostTooSaysSo()
    {
        OperationAprovalViewController *screen = open(*m_app);
        PendingOperationDetailViewController *detail = openDetail(screen, a2003, QStringLiteral("O2006"));
        QVERIFY(detail);
        // The two faults differ. A dropped reply still lets the bank withdraw the signature, while
        // the dropped connection makes the reads of the list fail until the faults are cleared.
        m_app->server().setFault("DELETE", unsignPath, {.dropReply = true});
        m_app->server().setFault("GET", QStringLiteral("operations/signed"), {.dropConnection = true});
        m_app->server().clearJournal();
        QTest::mouseClick(detail->buttonUnsign(), Qt::LeftButton);
        QVERIFY(pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES")));
        const QString unconfirmed = NVLocalized("Outcome.Operation.Unsign.Unconfirmed.Msg");
        QVERIFY(AppFixture::waitFor([&unconfirmed] { return LoginDriver::toldAlerts().contains(unconfirmed); }));
        QVERIFY(!LoginDriver::hasLoader());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("approvals-withdrawal-unconfirmed")));
        LoginDriver::dismissAlerts();
        QCOMPARE(requests("DELETE", unsignPath), 1);

        MenuDriver::frontStack(*m_app)->popViewController(false);
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontScreen(*m_app) == screen; }));
        EmptyDataSetView *empty = screen->collectionView()->emptyDataSetView();
        QVERIFY(AppFixture::waitFor([screen] { return screen->collectionView()->isEmptyDataSetVisible(); }));
        // The empty list repeats the reason given in the alert, so that a list nobody could read
        // does not look like one with nothing in it.
        QCOMPARE(empty->titleLabel()->text(), unconfirmed);
        QVERIFY(empty->button()->isVisibleTo(empty));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("approvals-list-after-withdrawal-unconfirmed")));
        // The faults go before the button is pressed, or the new load would fail like the one
        // before it.
        m_app->server().clearFaults();
        QTest::mouseClick(empty->button(), Qt::LeftButton);
        QVERIFY(waitForList(screen));
        QCOMPARE(screen->selection().accounts().size(), 3);
        // The group stays open across the loads.
        QCOMPARE(screen->selection().openAccount(), a2003);
        SubOperationContentCell *shown = card(screen, QStringLiteral("O2006"));
        QVERIFY(shown);
        QVERIFY(!shown->imageViewCheck()->isVisibleTo(shown));
        // Loading again only reads. A second DELETE here would mean that the retry had repeated
        // the withdrawal.
        QCOMPARE(requests("DELETE", unsignPath), 1);
    }

    // The withdrawal's answer lost, and the list that would tell it too: after OK on "could not confirm" the detail
    // shows the signatures the bank's list, read once more, holds. A withdrawal the bank made is not offered again;
    // one it did not make is, and a press asks first, as nobody knows yet, and Cancelar sends nothing.
    void aWithdrawalNobodyCouldConfirmIsAskedAboutBeforeAnother_data()
    {
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<bool>("withdrawn");
        QTest::newRow("the bank withdrew it") << SandboxFault{.dropReply = true} << true;
        // A reply of its own stands in for the route's, which then does not run; the connection is cut all the same.
        QTest::newRow("the bank did not") << SandboxFault{.status = 503, .dropReply = true} << false;
    }
    void aWithdrawalNobodyCouldConfirmIsAskedAboutBeforeAnother()
    {
        QFETCH(SandboxFault, fault);
        QFETCH(bool, withdrawn);
        PendingOperationDetailViewController *detail = openDetail(open(*m_app), a2003, QStringLiteral("O2006"));
        QVERIFY(detail);
        const QString listPath = QStringLiteral("operations/signed");
        m_app->server().setFault("DELETE", unsignPath, fault);
        // Only the next read of the list fails, the one that would settle the lost withdrawal. The
        // read after it gets through and supplies the signatures checked below.
        LostCheck::failNextRead(*m_app, listPath);
        m_app->server().clearJournal();
        QTest::mouseClick(detail->buttonUnsign(), Qt::LeftButton);
        QVERIFY(pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES")));
        const QString unconfirmed = NVLocalized("Outcome.Operation.Unsign.Unconfirmed.Msg");
        QVERIFY(AppFixture::waitFor([&unconfirmed] { return LoginDriver::toldAlerts().contains(unconfirmed); }));
        QVERIFY(AppFixture::waitForRequestsDone());
        // Placed after the pending requests are done and before OK is pressed. From here the reads
        // of the list fail, so the detail has to rely on the read that got through, and a later
        // press cannot find out by itself what became of the first withdrawal.
        LostCheck::failEveryRead(*m_app, listPath);
        LoginDriver::dismissAlerts();

        QCOMPARE(detail->pendingOperation()->isSignedByCustomer(), !withdrawn);
        QCOMPARE(detail->unsignBarShownHeight(), withdrawn ? 0 : PendingOperationDetailViewController::unsignBarHeight);
        QVERIFY(saveScreenshot(
            m_app->window(),
            QStringLiteral("approvals-withdrawal-after-unconfirmed-%1").arg(withdrawn ? "done" : "not-done")));
        // The rest concerns a signature that is still there; once it is withdrawn, the bar has no
        // height and there is nothing to press.
        if (withdrawn)
            return;
        QVERIFY(detail->buttonUnsign()->isEnabled());
        QTest::mouseClick(detail->buttonUnsign(), Qt::LeftButton);
        QVERIFY(pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES")));
        // The usual confirmation has been answered with yes, and this second question concerns the
        // withdrawal still in doubt. Passing false declines it and hands back its text.
        const QString question = RepeatDriver::answer(false);
        const QString asked = NVLocalized("Change.SignatureWithdrawal.Open.Msg");
        // The text has a value filled in where the translation has "%1", so only the part before
        // that mark is compared.
        QVERIFY2(question.startsWith(asked.left(asked.indexOf(QStringLiteral("%1")))), qPrintable(question));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(AppFixture::waitUntilQuiet());
        // The one DELETE is the first, unconfirmed one. Declining the question sent no other and
        // leaves the button ready for a new try.
        QCOMPARE(requests("DELETE", unsignPath), 1);
        QVERIFY(detail->buttonUnsign()->isEnabled());
    }

    // Here the bank does answer, with an error. The outcome is known, so the signature, the bar
    // and the button stay as they were.
    void aFailedWithdrawalChangesNothing()
    {
        PendingOperationDetailViewController *detail = openDetail(open(*m_app), a2003, QStringLiteral("O2006"));
        QVERIFY(detail);
        failWith(*m_app, "DELETE", unsignPath, QStringLiteral("Serviço indisponível."));
        QTest::mouseClick(detail->buttonUnsign(), Qt::LeftButton);
        QVERIFY(pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES")));
        // The request is awaited before the loader. In the other order, the wait could end before
        // the loader had even appeared.
        QVERIFY(AppFixture::waitFor([this] { return requests("DELETE", unsignPath) == 1; }));
        QVERIFY(AppFixture::waitFor([] { return !LoginDriver::hasLoader(); }));
        QCOMPARE(detail->unsignBarShownHeight(), PendingOperationDetailViewController::unsignBarHeight);
        QVERIFY(detail->pendingOperation()->isSignedByCustomer());
        QVERIFY(detail->buttonUnsign()->isEnabled());
    }

    // The detail opens even though its load fails, with the bank's message as the title of the
    // empty view. Two sections after the retry show that the rows and the signatures panel came
    // back.
    void aFailedLoadShowsTheMessageAndARetry()
    {
        failWith(*m_app, "GET", QStringLiteral("operations/O2005/generic"), QStringLiteral("Detalhe indisponível."));
        PendingOperationDetailViewController *detail = openDetail(open(*m_app), a2002, QStringLiteral("O2005"));
        QVERIFY(detail);
        EmptyDataSetView *empty = detail->collectionView()->emptyDataSetView();
        QVERIFY(detail->collectionView()->isEmptyDataSetVisible());
        QCOMPARE(empty->titleLabel()->text(), QStringLiteral("Detalhe indisponível."));
        // Cleared before the press, so that the same request now reaches the bank's normal reply.
        m_app->server().clearFaults();
        QTest::mouseClick(empty->button(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([detail] { return detail->collectionView()->numberOfSections() == 2; }));
        QVERIFY(!detail->collectionView()->isEmptyDataSetVisible());
    }
};

NORVIK_TEST_MAIN(TestPendingOperationDetailViewController)
} // namespace TestPendingOperationDetailViewControllerScope
#include "TestPendingOperationDetailViewController.moc"
