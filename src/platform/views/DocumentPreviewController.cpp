#include "platform/views/DocumentPreviewController.h"

#include "platform/views/AlertView.h"
#include "platform/views/DocumentFileName.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/PhoneFileDialog.h"
#include "platform/views/SystemText.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfView>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

ViewController *screenHolding(QWidget *content)
{
    auto *screen = new ViewController;
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return screen;
}

// Where the last document was saved while the app runs; nothing of it is kept on the device.
QString &lastSaveFolder()
{
    static QString folder;
    return folder;
}

// That folder while it is there, else the documents folder, else home.
QString startFolder()
{
    if (const QString &last = lastSaveFolder(); !last.isEmpty() && QDir(last).exists())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

DocumentPreviewController::DocumentPreviewController(const QByteArray &data, const QString &name, QWidget *parent)
    : NavigationController(nullptr, parent),
      m_data(data),
      m_name(name),
      m_buffer(new QBuffer(&m_data, this)),
      m_document(new QPdfDocument(this)),
      m_view(new QPdfView),
      m_closeItem(new QAction(SystemText::close(), this)),
      m_saveItem(new QAction(SystemText::save(), this))
{
    m_buffer->open(QIODevice::ReadOnly);
    // A buffer is read at once: the document is ready, or has failed, when load returns.
    m_document->load(m_buffer);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->setDocument(m_document);

    ViewController *page = screenHolding(m_view);
    page->setTitle(name);
    page->navigationItem()->setLeftBarButtonItem(m_closeItem);
    page->navigationItem()->setRightBarButtonItem(m_saveItem);
    connect(m_closeItem, &QAction::triggered, this, &DocumentPreviewController::closePreview);
    connect(m_saveItem, &QAction::triggered, this, &DocumentPreviewController::askForPath);
    setViewControllers({page}, false);
}

DocumentPreviewController::~DocumentPreviewController()
{
    // The view's page renderer reads the bytes through the document from its own thread: both go, and that
    // thread with them, while the bytes are still there (children would go only after the members).
    delete m_view;
    delete m_document;
}

bool DocumentPreviewController::isReady() const
{
    return m_document->status() == QPdfDocument::Status::Ready && m_document->pageCount() > 0;
}

QFileDialog *DocumentPreviewController::saveDialog() const
{
    return m_dialog;
}

void DocumentPreviewController::closePreview()
{
    if (m_closing)
        return;
    m_closing = true;
    // Sent once the preview has left the screen, before it is deleted.
    dismissViewController(true, [self = ref()] {
        if (self)
            Q_EMIT static_cast<DocumentPreviewController *>(self.get())->closed();
    });
}

void DocumentPreviewController::askForPath()
{
    if (m_dialog)
        return;
    QFileDialog *dialog = PhoneFileDialog::make(SystemText::save());
    m_dialog = dialog;
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(SystemText::pdfDocuments());
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->setDirectory(startFolder());
    dialog->selectFile(DocumentFileName::fromDocumentName(m_name));
    ViewController *screen = screenHolding(dialog);
    screen->setTitle(SystemText::save());
    screen->navigationItem()->setHidesBackButton(true);
    connect(dialog, &QFileDialog::fileSelected, this, &DocumentPreviewController::save);
    connect(dialog, &QFileDialog::rejected, this, [this] { popViewController(true); });
    pushViewController(screen, true);
}

void DocumentPreviewController::save(const QString &path)
{
    if (!write(path)) {
        m_dialog->show();
        AlertView::showAlert(SystemText::save(), SystemText::saveFailed(), SystemText::ok(), {});
        return;
    }
    lastSaveFolder() = QFileInfo(path).absolutePath();
    popViewController(true);
    AlertView::showAlert(SystemText::save(), SystemText::savedTo(QDir::toNativeSeparators(path)), SystemText::ok(), {});
}

bool DocumentPreviewController::write(const QString &path) const
{
    if (DocumentFileName::holdsControl(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly))
        return false;
    // A file that was there keeps its old permissions on open: narrow them before the bytes go in.
    if (!file.setPermissions(ownerOnly))
        return false;
    return file.write(m_data) == m_data.size() && file.flush();
}
