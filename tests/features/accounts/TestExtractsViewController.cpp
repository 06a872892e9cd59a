/*
 * Drives the statements screen against the sandbox server, from the list of sections to the
 * download, the preview, the save dialog and the alerts. A fault for the list has to be set before
 * the screen opens, and one for a download before the row is tapped. The server's journal shows
 * what was sent, and tests that count downloads clear it just before tapping. The temporary folder
 * is redirected once for the whole class, so comparing its content before and after a preview
 * shows whether a file was left behind.
 */
#include "app/base/NVEmptyView.h"
#include "client/models/accounts/ExtractResponseWrapper.h"
#include "client/models/accounts/ExtractWrapper.h"
#include "features/accounts/cells/ExtractsCell.h"
#include "features/accounts/screens/ExtractsViewController.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/DocumentInteractionController.h"
#include "platform/views/DocumentPreviewController.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxFault.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/ApprovalsDriver.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPdfView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace TestExtractsViewControllerScope {

// Doubles as the first path segment of a download, which is how downloads() recognises one.
const QString listPath = QStringLiteral("extracts");
// A route pattern with placeholders, so one fault covers whichever client number and file name is
// tapped.
const QString downloadRoute = QStringLiteral("extracts/{externalId}/{fileName}");

SandboxFault failure(int status, const QByteArray &message)
{
    // The message goes into the JSON unescaped, so it must hold no quotes or backslashes. The
    // screen is expected to show this same text to the customer.
    return {.status = status,
            .contentType = "application/json",
            .body = "{\"code\":\"server_error\",\"errorLevel\":\"ERROR\",\"message\":\"" + message + "\"}"};
}

// Whether the preview has painted some text of the page (it renders pages in the background).
bool showsText(QWidget *view)
{
    const QImage shot = view->grab().toImage();
    // Looks at every second pixel in both directions, a quarter of the picture, which keeps
    // repeated polling cheap.
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
            // qGray runs from 0 for black to 255 for white, so below 100 counts as dark ink on a
            // light page.
            if (qGray(shot.pixel(x, y)) < 100)
                return true;
        }
    }
    // A blank page, or a picture without pixels, ends here, and the caller polls again.
    return false;
}

QStringList tempEntries()
{
    // Hidden entries are listed too, so a dot file left behind would be noticed. QDir sorts by
    // name by default, so two listings of the same content compare equal.
    return QDir::temp().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The statements, opened from the side menu against the stand-in bank: sections per client number, a statement
// previewed from memory, one download at a time, and every failure shown.
class TestExtractsViewController : public AppTestCase
{
    Q_OBJECT

    // The temporary folder of this test alone: other programs on the machine write to the shared one.
    QTemporaryDir m_temp;

    // Logs in and opens the list in one go. A test that needs the list itself to fail cannot use
    // this, as its fault belongs between the two steps; aListWithoutRowsSaysWhy does them
    // separately.
    ExtractsViewController *openExtracts(const QString &user, const QString &password)
    {
        if (!MenuDriver::logInWithMenu(*m_app, user, password) || !LoginDriver::waitForNoLoader())
            return nullptr;
        return AccountsDriver::openScreen<ExtractsViewController>(
            *m_app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_EXTRACTS")});
    }

    // Scrolls to the row and lets queued events run before asking for the cell; null when there is
    // no ExtractsCell at that place.
    static ExtractsCell *cellAt(ExtractsViewController *screen, int section, int row)
    {
        const IndexPath path = IndexPath::forRow(row, section);
        screen->tableView()->scrollToRowAtIndexPath(path, TableView::ScrollPosition::None);
        QCoreApplication::processEvents();
        return qobject_cast<ExtractsCell *>(screen->tableView()->cellForRowAtIndexPath(path));
    }

    // Taps the row as a finger would, on the list.
    static void tapRow(ExtractsViewController *screen, int section, int row)
    {
        ExtractsCell *cell = cellAt(screen, section, row);
        // QVERIFY returns from this helper alone: a missing cell marks the test as failed, but the
        // calling test goes on to its next line.
        QVERIFY(cell);
        QWidget *viewport = screen->tableView()->viewport();
        // The cell's centre is converted to the viewport's coordinates, since the click is sent to
        // the viewport and not to the cell.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, cell->mapTo(viewport, cell->rect().center()));
    }

    static QString fileNameAt(ExtractsViewController *screen, int section, int row)
    {
        // Sections and rows index the model just as they index the table: first the client number,
        // then its statements. Both must be in range.
        return screen->extracts().at(section)->extracts.at(row)->fileName;
    }

    QList<SandboxRequest> downloads()
    {
        QList<SandboxRequest> sent;
        for (const SandboxRequest &request : m_app->server().journal()) {
            // A download has three segments: "extracts", the client number and the file name.
            // Requests for the list itself are passed over, so the count is of downloads alone.
            if (request.segments.size() == 3 && request.segments.first() == listPath)
                sent.append(request);
        }
        return sent;
    }

    DocumentPreviewController *shownPreview()
    {
        DocumentPreviewController *preview = nullptr;
        // Each poll stores what it found, and the last result is what the caller gets: null when
        // no preview turned up before the wait ran out.
        AppFixture::waitFor([&] {
            preview = m_app->window()->findChild<DocumentPreviewController *>();
            return preview && preview->isVisible();
        });
        return preview;
    }

protected:
    void initCase() override
    {
        QVERIFY(m_temp.isValid());
        // On Unix, Qt takes the temporary path from TMPDIR, so from here on the app and
        // tempEntries() both use this folder. It has to happen before a test takes its first
        // listing.
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
    }

private Q_SLOTS:
    void aStatementOpensFromMemoryUnderItsName()
    {
        ExtractsViewController *screen = openExtracts(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(screen);
        QCOMPARE(screen->tableView()->numberOfSections(), 1);
        QCOMPARE(screen->tableView()->numberOfRowsInSection(0), 4);
        QWidget *header = screen->tableView()->headerViewForSection(0);
        QVERIFY(header);
        QCOMPARE(header->height(), ExtractsViewController::headerHeight);
        QStringList headerTexts;
        for (QLabel *label : header->findChildren<QLabel *>())
            headerTexts << label->text();
        // The caption comes first and the client number second, in the order of the header's
        // labels.
        QCOMPARE(headerTexts, (QStringList{"Número de cliente", "CLI-G1001"}));
        ExtractsCell *first = cellAt(screen, 0, 0);
        QCOMPARE(first->filenameLabel()->text(), fileNameAt(screen, 0, 0));
        // Eight characters is the length of a date such as 05-06-24; the day itself is not
        // checked.
        QCOMPARE(first->dateLabel()->text().size(), 8);
        // Named in the app's one spelling, as the screen's title is.
        QCOMPARE(screen->title(), QStringLiteral("Extractos"));
        QVERIFY2(first->filenameLabel()->text().startsWith(u"Extracto "), qPrintable(first->filenameLabel()->text()));
        saveScreenshot(m_app->window(), QStringLiteral("statements"));

        // The statement whose name has a space, an accent and a "/".
        int row = -1;
        // The statement is found by its name and not by a fixed row, so the order of the list may
        // change. If none fits, row stays -1 and the check after the loop fails.
        for (int candidate = 0; candidate < 4; ++candidate) {
            const QString name = fileNameAt(screen, 0, candidate);
            if (name.contains(u' ') && name.contains(u'/') && name.contains(u'à'))
                row = candidate;
        }
        QVERIFY(row >= 0);
        const QString name = fileNameAt(screen, 0, row);
        // Taken before the tap, to be compared once the preview is closed.
        const QStringList before = tempEntries();
        m_app->server().clearJournal();
        tapRow(screen, 0, row);
        DocumentPreviewController *preview = shownPreview();
        QVERIFY(preview);
        const QList<SandboxRequest> sent = downloads();
        QCOMPARE(sent.size(), 1);
        // The name contains a "/" and still has to arrive as a single segment, which requires it
        // to be percent-encoded in the address. Left bare, it would split the path into more than
        // three segments and downloads() would not count the request at all.
        QCOMPARE(sent.first().segments, (QStringList{listPath, "CLI-G1001", name}));
        QCOMPARE(preview->topViewController()->title(), name);
        QVERIFY(preview->document()->pageCount() >= 1);
        QVERIFY(LoginDriver::waitForNoLoader());
        // The tapped row must not stay selected once its preview is open.
        QVERIFY(!screen->tableView()->indexPathForSelectedRow().isValid());
        QVERIFY(AppFixture::waitFor([&] { return showsText(preview->pdfView()->viewport()); }));
        saveScreenshot(m_app->window(), QStringLiteral("statement-preview"));

        preview->closeItem()->trigger();
        // The screen lets go of the document when the preview closes. Waiting for that makes sure
        // the closing is over before the window and the temporary folder are examined.
        QVERIFY(AppFixture::waitFor([&] { return !screen->doc(); }));
        QVERIFY(!m_app->window()->findChild<DocumentPreviewController *>());
        // Equal listings show that the statement left no file behind in the temporary folder.
        QCOMPARE(tempEntries(), before);
    }

    void savingAsksInPortugueseAndSaysWhere()
    {
        ExtractsViewController *screen = openExtracts(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(screen);
        tapRow(screen, 0, 0);
        DocumentPreviewController *preview = shownPreview();
        QVERIFY(preview);
        QVERIFY(LoginDriver::waitForNoLoader());
        QToolButton *save = nullptr;
        // The visible button is found by the save item's text, so that the click takes the same
        // way as a customer's would.
        for (QToolButton *button : preview->navigationBar()->findChildren<QToolButton *>()) {
            if (button->isVisible() && button->text() == preview->saveItem()->text())
                save = button;
        }
        QVERIFY(save);
        QTest::mouseClick(save, Qt::LeftButton);
        // The click has returned while the dialog is open, so the dialog does not block and the
        // test can go on working with it.
        QFileDialog *dialog = preview->saveDialog();
        QVERIFY(dialog);
        QVERIFY(AppFixture::waitFor([&] { return dialog->isVisible(); }));
        // A file of that name is there already.
        QTemporaryDir folder;
        // Points the dialog at a folder of the test's own; the suggested file name stays as the
        // app filled it in.
        dialog->setDirectory(folder.path());
        // "fileNameEdit" is the object name Qt gives the line edit of its own file dialog. A
        // native system dialog would have no such child.
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(field);
        const QString path = folder.filePath(field->text());
        QFile old(path);
        // The five bytes "older" are no PDF, so the check for "%PDF-" at the end can pass just
        // when the file was really replaced. Closing it puts the bytes on disk before the dialog
        // looks.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("older") == 5);
        old.close();
        QStringList buttons;
        for (const QAbstractButton *button : dialog->findChild<QDialogButtonBox *>()->buttons())
            buttons << button->text();
        QCOMPARE(buttons, QStringList({"Guardar", "Cancelar"}));
        saveScreenshot(m_app->window(), QStringLiteral("statement-save-dialog"));

        // The dialog asks before it replaces the file; "Sim" replaces it.
        QString question;
        QStringList answers;
        // Must be queued before Return is pressed: the question is modal and keeps keyClick from
        // returning until it is answered. The timer fires inside the question's own event loop and
        // answers from there.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Without a question box nothing is recorded, and the comparison of the text below
            // fails on an empty string.
            if (!box)
                return;
            question = box->text();
            for (const QAbstractButton *button : box->buttons())
                answers << button->text().remove(u'&');
            saveRender(box->grab().toImage(), QStringLiteral("statement-save-replace.png"));
            // Closes the question, which lets the waiting keyClick return.
            box->button(QMessageBox::Yes)->click();
        });
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(question, QStringLiteral("%1 já existe.\nDeseja substituí-la?").arg(QFileInfo(path).fileName()));
        // The order of the buttons in a message box depends on the platform's style, so the texts
        // are sorted before they are compared.
        answers.sort();
        QCOMPARE(answers, QStringList({"Não", "Sim"}));

        // Saved, and the customer is told where.
        AlertView *notice = LoginDriver::waitForAlert();
        QVERIFY(notice);
        QCOMPARE(LoginDriver::alertTexts(notice), QStringList({"Guardar", "Documento guardado em " + path}));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().startsWith("%PDF-"));
        saveScreenshot(m_app->window(), QStringLiteral("statement-saved"));
        notice->dismissWithClickedButtonIndex(0, false);
        // The dialog has to be released too, not merely hidden.
        QVERIFY(AppFixture::waitFor([&] { return !preview->saveDialog(); }));
    }

    void aFailedDownloadSaysSoAndDeselects()
    {
        ExtractsViewController *screen = openExtracts(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(screen);
        // Set once the list is already loaded, so the rows are there and just the download fails.
        m_app->server().setFault("GET", downloadRoute, failure(500, "Extracto indisponível."));
        tapRow(screen, 0, 1);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QVERIFY(LoginDriver::alertTexts(alert).contains(QStringLiteral("Extracto indisponível.")));
        saveScreenshot(m_app->window(), QStringLiteral("statement-download-failed"));
        QVERIFY(!screen->tableView()->indexPathForSelectedRow().isValid());
        // A failure must leave nothing half open: no selection, no preview and no document kept by
        // the screen.
        QVERIFY(!m_app->window()->findChild<DocumentPreviewController *>());
        QVERIFY(!screen->doc());
    }

    void aSecondTapWhileOneRunsSendsNothing()
    {
        ExtractsViewController *screen = openExtracts(DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(screen);
        // The delay of 400 ms keeps the first download running while the second row is tapped.
        m_app->server().setFault("GET", downloadRoute, {.delayMs = 400});
        m_app->server().clearJournal();
        tapRow(screen, 0, 0);
        tapRow(screen, 0, 1);
        QVERIFY(shownPreview());
        // Waits until no request is open before counting, so that a second download started late
        // would be counted as well.
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(downloads().size(), 1);
        // The preview belongs to the first row tapped; the second tap neither replaces it nor
        // waits its turn.
        QCOMPARE(shownPreview()->topViewController()->title(), fileNameAt(screen, 0, 0));
    }

    void aListWithoutRowsSaysWhy_data()
    {
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("retry");
        // A failed request shows the server's own message and offers a retry.
        QTest::newRow("failed") << failure(503, "Serviço indisponível.") << QStringLiteral("Serviço indisponível.")
                                << true;
        // A successful reply without statements shows the app's own text and no retry, as asking
        // again would not help.
        QTest::newRow("empty") << SandboxFault{.status = 200,
                                               .contentType = "application/json",
                                               .body = "{\"code\":\"ok\",\"data\":{\"customerExtracts\":[]}}"}
                               << QStringLiteral("Não existem extractos") << false;
    }

    void aListWithoutRowsSaysWhy()
    {
        QFETCH(SandboxFault, fault);
        QFETCH(QString, label);
        QFETCH(bool, retry);
        QVERIFY(MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        QVERIFY(LoginDriver::waitForNoLoader());
        // Placed between login and opening, so the login gets ordinary replies and the first load
        // of the list gets the fault.
        m_app->server().setFault("GET", listPath, fault);
        auto *screen = AccountsDriver::openScreen<ExtractsViewController>(
            *m_app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_EXTRACTS")});
        QVERIFY(screen);
        NVEmptyView *empty = screen->emptyView();
        QVERIFY(AppFixture::waitFor([&] { return empty->isVisible(); }));
        QCOMPARE(empty->emptyLabel()->text(), label);
        QCOMPARE(empty->emptyButton()->isVisible(), retry);
        // The empty case is complete here, since it has no button to press.
        if (!retry)
            return;
        saveScreenshot(m_app->window(), QStringLiteral("statements-failed"));
        // The fault has to go before the retry is pressed, or the list would fail again. The reply
        // is then the usual one of one section with four statements.
        m_app->server().clearFaults();
        QTest::mouseClick(empty->emptyButton(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return screen->tableView()->numberOfSections() == 1; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(!empty->isVisible());
        QCOMPARE(screen->tableView()->numberOfRowsInSection(0), 4);
    }

    // The second client number has no statements but still counts as a section with a header. A
    // screen that skipped empty groups would show one section instead of two.
    void aClientNumberWithoutStatementsShowsItsHeaderAlone()
    {
        ExtractsViewController *screen = openExtracts(DemoCustomers::joao, DemoCustomers::joaoPassword);
        QVERIFY(screen);
        QCOMPARE(screen->tableView()->numberOfSections(), 2);
        QVERIFY(screen->tableView()->numberOfRowsInSection(0) > 0);
        QCOMPARE(screen->tableView()->numberOfRowsInSection(1), 0);
        QVERIFY(screen->tableView()->headerViewForSection(1));
        saveScreenshot(m_app->window(), QStringLiteral("statements-two-sections"));
    }
};

NORVIK_TEST_MAIN(TestExtractsViewController)
} // namespace TestExtractsViewControllerScope
#include "TestExtractsViewController.moc"
