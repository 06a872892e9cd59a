/*
 * Drives the preview of a PDF held in memory from presenting to closing and saving, on a real
 * window with a navigation stack. Each test builds a DocumentInteractionController over some
 * bytes, presents it from the screen that init() made, and works the DocumentPreviewController
 * that the stack then presents. The tests check the pages shown, the temporary folder, what the
 * delegate is told, and the name, content and permissions of a saved file. initTestCase() must
 * come first, as it makes the shared PDF and points the temporary folder at a private one.
 */
#include "support/BrandLook.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include "platform/views/DocumentInteractionController.h"
#include "platform/views/DocumentInteractionControllerDelegate.h"
#include "platform/views/DocumentPreviewController.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace TestDocumentInteractionControllerScope {

// A screen that counts the ends of its previews.
class DocumentScreen : public ViewController, public DocumentInteractionControllerDelegate
{
public:
    // Starts at zero for each test, because init() makes a new screen.
    int ended = 0;
    void documentInteractionControllerDidEndPreview(DocumentInteractionController *) override { ++ended; }
};

// Writes the PDF into a byte array through a buffer, so making it leaves no file. Each page has a
// black band over its top quarter, which showsInk() looks for.
QByteArray twoPagePdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    const QRect page(0, 0, writer.width(), writer.height() / 4);
    painter.fillRect(page, Qt::black);
    writer.newPage();
    painter.fillRect(page, Qt::black);
    // Ending the painter makes the writer finish the document; until then the bytes are not a
    // complete PDF.
    painter.end();
    return bytes;
}

// Whether the view shows any of the pages' black bands (it paints pages as they are rendered).
bool showsInk(QWidget *view)
{
    const QImage shot = view->grab().toImage();
    // Every fourth pixel both ways is enough, as a band a quarter of a page high is far larger
    // than the gaps.
    for (int y = 0; y < shot.height(); y += 4) {
        for (int x = 0; x < shot.width(); x += 4) {
            if (qGray(shot.pixel(x, y)) < 40)
                return true;
        }
    }
    return false;
}

// Finds a button by its text at any depth under the bar and skips hidden ones. It returns null
// when none matches.
QToolButton *barButton(NavigationBar *bar, const QString &text)
{
    for (QToolButton *button : bar->findChildren<QToolButton *>()) {
        if (button->isVisible() && button->text() == text)
            return button;
    }
    return nullptr;
}

// Hidden entries count too, so that a dot file left in the folder would show up when two listings
// are compared.
QStringList tempEntries()
{
    return QDir::temp().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class TestDocumentInteractionController : public QObject
{
    Q_OBJECT

private:
    Window *window = nullptr;
    DocumentScreen *screen = nullptr;
    NavigationController *stack = nullptr;
    // Made once in initTestCase() and only read after that; saved files are compared with it byte
    // for byte.
    QByteArray pdf;
    // The temporary folder of this test alone: other programs on the machine write to the shared one.
    QTemporaryDir temp;

    // deleteLater() waits for an event loop to come round; this delivers the waiting deletions of
    // all objects at once.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Presents from the screen but reads the result from the stack, where the preview is found.
    // Null means that the controller refused or that something other than a preview is presented,
    // so callers check it first.
    DocumentPreviewController *present(DocumentInteractionController &controller)
    {
        if (!controller.presentPreviewAnimated(screen))
            return nullptr;
        return qobject_cast<DocumentPreviewController *>(stack->presentedViewController());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The tests read presentedViewController() straight after a click or a trigger, with no
        // wait for a transition.
        AnimationStyle::setInstant(true);
        applyBrandLook();
        pdf = twoPagePdf();
        QVERIFY(temp.isValid());
        // On Unix QDir::tempPath() follows TMPDIR. The comparison after it stops the run where the
        // variable has no effect, since tempEntries() would then list the shared folder.
        qputenv("TMPDIR", temp.path().toLocal8Bit());
        QCOMPARE(QDir::tempPath(), temp.path());
    }

    // Runs before each test and each data row, so no presented preview or delegate count carries
    // over to the next one.
    void init()
    {
        window = new Window;
        window->resize(375, 667);
        screen = new DocumentScreen;
        stack = new NavigationController(screen);
        window->setRootViewController(stack);
        // The window has to be visible, because barButton() passes over buttons that are not.
        window->makeKeyAndVisible();
    }

    void cleanup()
    {
        delete window;
        // Deletions that the test left waiting are carried out here and not in the middle of the
        // next test.
        flushDeletes();
    }

    void showsEveryPageUnderTheNameFromMemory()
    {
        // Listed before the controller exists, so a file written at any later step would make the
        // last comparison fail.
        const QStringList before = tempEntries();
        DocumentInteractionController controller(pdf);
        controller.setName(QStringLiteral("Extrato Conta à Ordem 04/2024.pdf"));
        DocumentPreviewController *preview = present(controller);
        QVERIFY(preview);
        QCOMPARE(controller.preview(), preview);
        QCOMPARE(preview->document()->pageCount(), 2);
        QCOMPARE(preview->pdfView()->pageMode(), QPdfView::PageMode::MultiPage);
        QCOMPARE(preview->pdfView()->zoomMode(), QPdfView::ZoomMode::FitToWidth);
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->geometry(), window->rect());
        QCOMPARE(preview->navigationBar()->topItem()->title(), u"Extrato Conta à Ordem 04/2024.pdf"_qs);
        // Both pages fitted to the width, one under the other: an A4 page is 1.41 widths high, two are 2.8.
        QPdfView *view = preview->pdfView();
        // The scroll maximum plus the viewport's height is the height of the whole content. One
        // page, at 1.41 widths, would stay below the two widths asked for; two pages pass. The
        // layout may come later, so the check is repeated until it holds.
        QTRY_VERIFY(view->verticalScrollBar()->maximum() + view->viewport()->height() > 2 * view->viewport()->width());
        QTRY_VERIFY(showsInk(view->viewport()));
        saveScreenshot(window, QStringLiteral("document-preview"));
        QCOMPARE(tempEntries(), before);
    }

    void closeTellsTheDelegateOnce()
    {
        DocumentInteractionController controller(pdf);
        controller.setDelegate(screen);
        // A guarded pointer, as the test goes on to check that the preview is deleted.
        QPointer<DocumentPreviewController> preview = present(controller);
        QVERIFY(preview);
        QToolButton *close = barButton(preview->navigationBar(), preview->closeItem()->text());
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        // Closes a second time while the preview's deletion is still waiting for flushDeletes();
        // the count must stay at one.
        preview->closeItem()->trigger();
        QCOMPARE(screen->ended, 1);
        QVERIFY(!stack->presentedViewController());
        flushDeletes();
        QVERIFY(preview.isNull());
        QVERIFY(!controller.preview());
    }

    void aDelegateThatIsGoneIsNotTold()
    {
        DocumentInteractionController controller(pdf);
        auto *other = new DocumentScreen;
        controller.setDelegate(other);
        // The delegate goes before the preview is even presented, so closing must work without
        // calling a deleted object.
        delete other;
        DocumentPreviewController *preview = present(controller);
        QVERIFY(preview);
        preview->closeItem()->trigger();
        QVERIFY(!stack->presentedViewController());
    }

    void saveWritesTheBytesForTheOwnerOnly_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("over a file others may read") << true;
    }

    void saveWritesTheBytesForTheOwnerOnly()
    {
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("extrato.pdf"));
        if (existing) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("older and longer content than nothing");
            old.close();
            // Lets group and others read the old file, so the check after the save fails if its
            // permissions are simply kept.
            QVERIFY(old.setPermissions(old.permissions() | QFile::ReadGroup | QFile::ReadOther));
        }
        DocumentInteractionController controller(pdf);
        controller.setName(QStringLiteral("Extrato 04/2024.pdf"));
        DocumentPreviewController *preview = present(controller);
        QVERIFY(preview);
        QTest::mouseClick(barButton(preview->navigationBar(), preview->saveItem()->text()), Qt::LeftButton);
        QFileDialog *dialog = preview->saveDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        // Qt's own file dialog gives its name field this object name; a native dialog would have
        // no such child.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // The name from the server is offered as one file name.
        QCOMPARE(name->text(), u"Extrato 04-2024.pdf"_qs);
        saveScreenshot(window, QStringLiteral("document-save"));
        // This case is about content and permissions, so the question about replacing a file is
        // turned off here.
        if (existing)
            dialog->setOption(QFileDialog::DontConfirmOverwrite);
        // A full path in the name field decides the folder as well as the file name.
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);

        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), pdf);
        // Only the bits of group and others are looked at; the owner's own are left out of the
        // comparison.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(saved.permissions() & others, QFile::Permissions());
        // Back on the pages.
        QCOMPARE(preview->viewControllers().size(), 1);
        // The dialog goes away through the event loop, which the repeated check keeps running.
        QTRY_VERIFY(!preview->saveDialog());
        QCOMPARE(stack->presentedViewController(), preview);

        // The next save opens where this one went.
        QTest::mouseClick(barButton(preview->navigationBar(), preview->saveItem()->text()), Qt::LeftButton);
        QVERIFY(preview->saveDialog());
        QCOMPARE(preview->saveDialog()->directory().absolutePath(), QDir(dir.path()).absolutePath());
        preview->saveDialog()->reject();
        QTRY_VERIFY(!preview->saveDialog());
    }

    void aNameFromTheServerNeverOverwritesAFileUnasked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("existing");
        // The NUL becomes a dash. A name cut off at the NUL would be "notes.txt", the file already
        // there, which must keep its content.
        QTest::newRow("a NUL before another suffix")
            << QStringLiteral("notes.txt").append(QChar(0)).append(u".pdf") << u"notes.txt-.pdf"_qs << u"notes.txt"_qs;
        QTest::newRow("a line break") << u"Extrato\n04-2024.pdf"_qs << u"Extrato-04-2024.pdf"_qs << QString();
        QTest::newRow("carriage return, tab and DEL") << u"Recibo\r\t\x7f.pdf"_qs << u"Recibo---.pdf"_qs << QString();
        // The slashes become dashes, giving "..-..-.profile", and as that begins with a dot
        // "documento" goes in front.
        QTest::newRow("folders and a hidden name")
            << u"../../.profile"_qs << u"documento..-..-.profile"_qs << u".profile"_qs;
        // The dialog would take these for one of the app's resources or for a home folder, and the save fail.
        QTest::newRow("a colon first") << u":Extrato.pdf"_qs << u"documento:Extrato.pdf"_qs << QString();
        QTest::newRow("a tilde") << u"~"_qs << u"documento~"_qs << QString();
        // The one row where the offered name equals the existing file, so the only one where a
        // question is expected.
        QTest::newRow("the name of a file there") << u"extrato.pdf"_qs << u"extrato.pdf"_qs << u"extrato.pdf"_qs;
    }

    void aNameFromTheServerNeverOverwritesAFileUnasked()
    {
        QFETCH(QString, name);
        QFETCH(QString, offered);
        QFETCH(QString, existing);
        QTemporaryDir dir;
        const QByteArray mine("the customer's own file");
        if (!existing.isEmpty()) {
            QFile file(dir.filePath(existing));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(mine);
        }
        DocumentInteractionController controller(pdf);
        controller.setName(name);
        DocumentPreviewController *preview = present(controller);
        QVERIFY(preview);
        preview->saveItem()->trigger();
        QFileDialog *dialog = preview->saveDialog();
        QVERIFY(dialog);
        // Moves the dialog to the folder with the customer's file; the offered name must still
        // stand in the field.
        dialog->setDirectory(dir.path());
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(field);
        QCOMPARE(field->text(), offered);
        // The customer says "No" to replacing a file that is there.
        bool asked = false;
        // The question runs its own event loop inside the key press below, so the answer has to be
        // queued beforehand. With no question open, nothing is touched and asked stays false.
        QTimer::singleShot(0, [&asked] {
            if (auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked = true;
                question->reject();
            }
        });
        QTest::keyClick(field, Qt::Key_Return);

        const bool clash = offered == existing;
        QCOMPARE(asked, clash);
        if (!existing.isEmpty()) {
            QFile file(dir.filePath(existing));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), mine);
        }
        if (!clash) {
            // The dialog adds the suffix to a name without one.
            QFile saved(dir.filePath(offered.contains(u'.') ? offered : offered + QStringLiteral(".pdf")));
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), pdf);
        }
        // One file when there was none before or when the replacement was refused, otherwise the
        // old and the new. Hidden files are listed so that ".profile" counts.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), existing.isEmpty() || clash ? 1 : 2);
    }

    void bytesThatDoNotOpenPresentNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a broken document") << QByteArray("%PDF-1.4 not really");
        QTest::newRow("text") << QByteArray("{\"responseObject\": {}}");
    }

    // Empty bytes, a PDF header with no document behind it, and JSON text must each be refused,
    // leaving neither the stack nor the controller with a preview.
    void bytesThatDoNotOpenPresentNothing()
    {
        QFETCH(QByteArray, bytes);
        DocumentInteractionController controller(bytes);
        QVERIFY(!controller.presentPreviewAnimated(screen));
        QVERIFY(!stack->presentedViewController());
        QVERIFY(!controller.preview());
    }
};

NORVIK_TEST_MAIN(TestDocumentInteractionController)
} // namespace TestDocumentInteractionControllerScope
#include "TestDocumentInteractionController.moc"
