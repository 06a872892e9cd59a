/*
 * Drives the whole app against the sandbox server, from login through the operations history to
 * the detail sheet of one operation and its receipt. A test first sets the delays or failures it
 * needs, then openOperation logs in, finds a fitting row, taps its arrow and hands back the sheet,
 * or null when a step fails. The receipt is reached through the last item of the sheet's
 * collection, both to check its place and to tap its button. Faults have to be set before the
 * request they concern, and the detail request goes out as the sheet opens.
 */
#include "client/models/operations/OperationsWrapper.h"
#include "features/accounts/MovementCell.h"
#include "features/accounts/cells/ReceiptButtonCell.h"
#include "features/accounts/screens/MovementsListViewController.h"
#include "features/accounts/screens/OperationHistoryDetailViewController.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/DocumentPreviewController.h"
#include "platform/views/Window.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/DetailRows.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/PinnedTimeZone.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/MovControl.h"
#include "ui/controls/ZELUIButton.h"

#include <QDir>
#include <QLabel>
#include <QPdfDocument>
#include <QPointer>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace TestOperationHistoryDetailViewControllerScope {

using namespace Qt::StringLiterals;

// Shared by the faults and by the request count, so both speak of the same endpoint.
const QString receiptPath = u"operations/generateReceipt"_s;

// Builds a server error whose message the app is expected to show. The message is put into the
// JSON as it is, so it must not hold quotes or backslashes.
SandboxFault failure(const QByteArray &message)
{
    return {.status = 500,
            .contentType = "application/json",
            .body = "{\"code\":\"server_error\",\"errorLevel\":\"ERROR\",\"message\":\"" + message + "\"}"};
}

// The operation detail sheet opened from the operations history, and its receipt.
class TestOperationHistoryDetailViewController : public AppTestCase
{
    Q_OBJECT

    bool settle() { return AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader(); }

    // Taps the arrow of the first executed operation whose description starts so; the sheet, or null.
    OperationHistoryDetailViewController *openOperation(const QString &prefix, bool waitForDetail = true)
    {
        // The loader has to be gone before the menu is used, or the taps that follow could land on
        // it.
        if (!MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword)
            || !LoginDriver::waitForNoLoader())
            return nullptr;
        auto *list = AccountsDriver::openScreen<MovementsListViewController>(
            *m_app, {u"MENU_ACCOUNTS"_s, u"MENU_ACCOUNTS_HISTORY"_s});
        // The rows are read from the list's movements, so its requests must be finished first.
        if (!list || !settle())
            return nullptr;
        for (int row = 0; row < list->movements().size(); ++row) {
            const auto operation = std::dynamic_pointer_cast<OperationsWrapper>(list->movements().at(row));
            // Operations without a receipt are passed over, as their sheet would have no receipt
            // row to test.
            if (!operation->hasReceipt() || !operation->operationDescription.startsWith(prefix))
                continue;
            // The table hands out a cell for a row it is showing, so the row is brought to the
            // middle and the events are processed before the cell is asked for.
            list->tableView()->scrollToRowAtIndexPath(IndexPath::forRow(row, 0), TableView::ScrollPosition::Middle);
            QCoreApplication::processEvents();
            auto *cell =
                qobject_cast<MovementCell *>(list->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
            if (!cell)
                return nullptr;
            // The arrow sits in the cell's right view; the click is delivered at that view's
            // centre.
            QTest::mouseClick(cell->rightView(), Qt::LeftButton);
            auto *sheet = m_app->window()->findChild<OperationHistoryDetailViewController *>();
            // With waitForDetail false the sheet comes back while its detail request may still be
            // running, which lets a test look at the sheet before the detail arrives.
            if (sheet && waitForDetail && !settle())
                return nullptr;
            return sheet;
        }
        return nullptr;
    }

    // Asks the sheet, as data source, to build the cell of the last index and looks at its type.
    // With 5 items that is item 4. It works for a row that is scrolled out of view, since the
    // collection's own cells are not used.
    static bool receiptIsLast(OperationHistoryDetailViewController *sheet)
    {
        CollectionView *rows = sheet->collectionView();
        const int count = rows->numberOfItemsInSection(0);
        rows->reloadData();
        if (count == 0)
            return false;
        // A cell asked of the data source is the asker's: the collection is not holding it.
        const std::unique_ptr<CollectionViewCell> last(
            sheet->cellForItemAtIndexPath(rows, IndexPath::forItem(count - 1, 0)));
        return qobject_cast<ReceiptButtonCell *>(last.get());
    }

    // Takes the cell the collection itself is showing, so the button can be clicked and its state
    // read. Gives null when the last row is not on screen or is not a receipt row. Ask again after
    // a reload rather than keep the pointer, as the cell may have been replaced.
    static ZELUIButton *receiptButton(OperationHistoryDetailViewController *sheet)
    {
        CollectionView *rows = sheet->collectionView();
        auto *cell = qobject_cast<ReceiptButtonCell *>(
            rows->cellForItemAtIndexPath(IndexPath::forItem(rows->numberOfItemsInSection(0) - 1, 0)));
        return cell ? cell->button() : nullptr;
    }

protected:
    // Dates on the screenshots then do not depend on the time zone of the machine.
    void initCase() override { pinTimeZone("UTC"); }

private Q_SLOTS:
    void theReceiptRowIsAlwaysLast_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("groups");
        // The number is the count of tabs, not of groups of rows: a single group needs no tab
        // strip and gives 0.
        QTest::newRow("one group") << u"Pagamento"_s << 0;
        QTest::newRow("tab strip") << u"Transferência"_s << 2;
    }

    void theReceiptRowIsAlwaysLast()
    {
        QFETCH(QString, prefix);
        QFETCH(int, groups);
        // The delay holds the detail back long enough to see the sheet with nothing but its
        // receipt row.
        m_app->server().setFault("GET", u"operations/{operationId}/generic"_s, {.delayMs = 600});
        OperationHistoryDetailViewController *sheet = openOperation(prefix, false);
        QVERIFY(sheet);
        QVERIFY(AppFixture::waitFor([sheet] { return sheet->isVisible(); }));
        // Before the detail arrives the one item is the receipt, so it must be first and last at
        // once.
        QCOMPARE(sheet->collectionView()->numberOfItemsInSection(0), 1);
        QVERIFY(receiptIsLast(sheet));
        QVERIFY(settle());
        // Finished requests do not mean filled rows yet, so the items are waited for as well.
        QVERIFY(AppFixture::waitFor([sheet] { return !sheet->collectionItems().isEmpty(); }));
        QCOMPARE(sheet->tabItems().size(), groups);
        QVERIFY(receiptIsLast(sheet));
        QCOMPARE(sheet->title(), u"Detalhe do movimento"_s);
        saveScreenshot(m_app->window(), u"operation-detail-"_s + QString(QTest::currentDataTag()).replace(u' ', u'-'));
        if (groups > 1) {
            // Changing tab swaps the rows between the strip and the receipt; the receipt must keep
            // its place.
            sheet->didSelectTabAtIndex(nullptr, 1);
            QVERIFY(receiptIsLast(sheet));
            // Five items in all on the second tab, with the receipt as the last.
            QCOMPARE(sheet->collectionView()->numberOfItemsInSection(0), 1 + 3 + 1);
        }
    }

    void aPaymentReadsAsMoneyOut()
    {
        // The bank writes the operation's amount without a sign; the operation took it from the account.
        OperationHistoryDetailViewController *sheet = openOperation(u"Pagamento EDM"_s);
        QVERIFY(sheet);
        const AttributedString amount = DetailRows::amount(sheet, u"Montante"_s);
        // The space before the currency is a non-breaking one; an ordinary space would not compare
        // equal.
        QCOMPARE(amount.string(), u"- 1.250,00\u00A0MZN"_s);
        // A first run without a colour becomes an invalid QColor, which differs from red and fails
        // the check.
        QCOMPARE(amount.runs().constFirst().color.value_or(QColor()), QColor(Qt::red));
        saveScreenshot(m_app->window(), u"operation-detail-payment"_s);
    }

    void theReceiptIsPreviewedFromMemoryOnce()
    {
        // A temporary folder of this test's own: the shared one changes under other programs.
        QTemporaryDir own;
        QVERIFY(own.isValid());
        const QByteArray shared = qgetenv("TMPDIR");
        qputenv("TMPDIR", own.path().toLocal8Bit());
        // Runs on each way out, including a failed QVERIFY that returns early. It is declared
        // after the folder, so TMPDIR is put back before the folder is deleted.
        const auto restore = qScopeGuard([&shared] { qputenv("TMPDIR", shared); });
        const QString temporary = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        // Makes sure Qt follows the changed variable; otherwise the file lists below would be
        // taken from another folder and prove nothing.
        QCOMPARE(temporary, own.path());
        const QStringList before = QDir(temporary).entryList(QDir::Files | QDir::Hidden);
        // Keeps the receipt request open for 400 ms, so the loader, the disabled button and the
        // second tap can be tried while it runs.
        m_app->server().setFault("GET", receiptPath, {.delayMs = 400});
        OperationHistoryDetailViewController *sheet = openOperation(u"Pagamento"_s);
        QVERIFY(sheet);
        ZELUIButton *button = receiptButton(sheet);
        QVERIFY(button);
        // From here on the journal counts what the taps below cause, not the requests of login and
        // history.
        m_app->server().clearJournal();
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(LoginDriver::hasLoader());
        QVERIFY(sheet->isReceiptRunning());
        // The button is fetched again because its row may have been rebuilt when the request
        // started.
        button = receiptButton(sheet);
        QVERIFY(button && !button->isEnabled());
        // The second tap while the first is under way must be swallowed: the count below expects
        // one request for two taps.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([sheet] { return sheet->doc() && sheet->doc()->preview(); }));
        QCOMPARE(m_app->requestsTo(receiptPath), 1);
        QPdfDocument *document = sheet->doc()->preview()->document();
        // A page count above zero shows that the received bytes were read as a PDF, not just that
        // a preview was opened.
        QVERIFY(AppFixture::waitFor([document] { return document->pageCount() > 0; }));
        QCOMPARE(sheet->doc()->name(), QString());
        QVERIFY(!LoginDriver::hasLoader());
        saveScreenshot(m_app->window(), u"operation-receipt-preview"_s);
        // The same list of files as before the tap means that the receipt was not left on disk,
        // hidden files included.
        QCOMPARE(QDir(temporary).entryList(QDir::Files | QDir::Hidden), before);
    }

    void aFailedReceiptSaysWhy()
    {
        m_app->server().setFault("GET", receiptPath, failure("Comprovativo indisponível"));
        OperationHistoryDetailViewController *sheet = openOperation(u"Pagamento"_s);
        QVERIFY(sheet);
        ZELUIButton *button = receiptButton(sheet);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(settle());
        // A QPointer, because closing the alert may delete it; the wait at the end accepts an
        // alert that is gone as well as one that is hidden.
        QPointer<AlertView> alert = m_app->window()->findChild<AlertView *>();
        QVERIFY(alert);
        QStringList texts;
        for (QLabel *label : alert->findChildren<QLabel *>())
            texts.append(label->text());
        // On failure the message lists the texts found, joined by bars, to show what the alert
        // said instead.
        QVERIFY2(texts.contains(u"Comprovativo indisponível"_s), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(u"Erro"_s));
        QCOMPARE(alert->buttonTitleAtIndex(0), u"OK"_s);
        QVERIFY(!sheet->isReceiptRunning());
        saveScreenshot(m_app->window(), u"operation-receipt-failed"_s);
        QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&alert] { return !alert || !alert->isVisible(); }));
        // The failure must give the button back, so the customer can try the receipt again.
        QVERIFY(receiptButton(sheet)->isEnabled());
    }
};

NORVIK_TEST_MAIN(TestOperationHistoryDetailViewController)
} // namespace TestOperationHistoryDetailViewControllerScope
#include "TestOperationHistoryDetailViewController.moc"
