/*
 * Lists downloadable statements in sections and opens the one tapped in a preview. getExtracts()
 * fills m_extracts, which the table callbacks index directly by section and row, so each change of
 * that list is followed by a reload. A tap leads through getPdfForWrapper() to openPdf(), and
 * m_downloading blocks further taps until the download has succeeded or failed.
 */
#include "features/accounts/screens/ExtractsViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/base/RetryEmptyView.h"
#include "app/shell/Mivra.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/ExtractResponseWrapper.h"
#include "client/models/accounts/ExtractWrapper.h"
#include "client/requests/accounts/ExtractDownloadService.h"
#include "client/requests/accounts/ListExtractsService.h"
#include "features/accounts/cells/ExtractsCell.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/DocumentInteractionController.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

namespace {

constexpr int headerLeft = 16;

} // namespace

ExtractsViewController::ExtractsViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void ExtractsViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    m_tableView = new TableView(this);
    View::setBackgroundColor(m_tableView->viewport(), BrandPalette::lightBackground());
    // Registered before the first load, since the cells are dequeued by this identifier.
    m_tableView->registerCell<ExtractsCell>(ExtractsCell::identifier);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);

    NVEmptyView *empty = emptyView();
    RetryEmptyView::setup(empty, QStringLiteral("empty_movs"), [this] { getExtracts(); });
    empty->emptyLabel()->setText(NVLocalized("EXTRACTS_EMPTY"));
    setCustomEmptyViewForEmptyDataset(empty);
    m_tableView->setEmptyDataSetSource(this);
    m_tableView->setEmptyDataSetDelegate(this);
    // The empty state stays off until the first answer; otherwise the screen would say there are
    // no statements while they are still being asked for.
    setShowEmptyDataset(false);
    getExtracts();
}

void ExtractsViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    Mivra::setupNavigationBar(this);
}

void ExtractsViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad() has created the table.
    if (m_tableView)
        m_tableView->setGeometry(rect());
}

DocumentInteractionController *ExtractsViewController::doc() const
{
    // Held in a QPointer, so it turns null by itself when the preview object is destroyed.
    return m_doc;
}

void ExtractsViewController::getExtracts()
{
    showLoader();
    call(
        std::make_shared<ListExtractsService>(),
        [this](const QVariant &result) {
            // The empty view is set back to its ordinary text, because an earlier failure may have
            // left its reason there.
            RetryEmptyView::showLoaded(this, NVLocalized("EXTRACTS_EMPTY"));
            m_extracts = ResultModels::listOf<ExtractResponseWrapper>(result);
            m_tableView->reloadData();
        },
        [this](const Error &) {
            // Rows emptied: the screen base says the reason, with a retry, in the empty state.
            RetryEmptyView::showFailed(this);
            // Old rows would keep the table from being empty, and so hide the reason and the
            // retry.
            m_extracts.clear();
            m_tableView->reloadData();
        });
}

int ExtractsViewController::numberOfSectionsInTableView(TableView *)
{
    return int(m_extracts.size());
}

int ExtractsViewController::numberOfRowsInSection(TableView *, int section)
{
    return int(m_extracts.at(section)->extracts.size());
}

TableViewCell *ExtractsViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The cast relies on viewDidLoad() having registered ExtractsCell under this identifier.
    auto *cell = static_cast<ExtractsCell *>(tableView->dequeueReusableCell(ExtractsCell::identifier, indexPath));
    cell->setExtract(m_extracts.at(indexPath.section())->extracts.at(indexPath.row()));
    return cell;
}

int ExtractsViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return ExtractsCell::height;
}

int ExtractsViewController::heightForHeaderInSection(TableView *, int)
{
    return headerHeight;
}

QWidget *ExtractsViewController::viewForHeaderInSection(TableView *, int section)
{
    auto *header = new QWidget;
    View::setBackgroundColor(header, BrandPalette::brandGreen());
    QLabel *caption = View::plainLabel(header, 12, Qt::white);
    caption->setText(NVLocalized("Client.Number.Extracts"));
    caption->move(headerLeft, 8);
    caption->adjustSize();
    QLabel *number = View::plainLabel(header, 16, Qt::white);
    number->setText(m_extracts.at(section)->externalId);
    // QRect's bottom() is the last row inside the rectangle, hence the 1 before the gap of 8: a
    // caption 15 high at y 8 has its bottom at 22, and the number starts at 31.
    number->move(headerLeft, caption->geometry().bottom() + 1 + 8);
    number->adjustSize();
    return header;
}

void ExtractsViewController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The row is deselected at once, since no download will end for this tap and clear it later.
    if (m_downloading) {
        tableView->deselectRowAtIndexPath(indexPath);
        return;
    }
    const auto &group = m_extracts.at(indexPath.section());
    getPdfForWrapper(group->extracts.at(indexPath.row()), group->externalId, indexPath);
}

void ExtractsViewController::getPdfForWrapper(const std::shared_ptr<ExtractWrapper> &extract, const QString &externalId,
                                              const IndexPath &indexPath)
{
    // Set before the call goes out, so that a second tap finds it. Both callbacks clear it; a path
    // that did not would leave the list deaf to taps.
    m_downloading = true;
    showLoader();
    call(
        std::make_shared<ExtractDownloadService>(externalId, extract->fileName),
        [this, extract, indexPath](const QVariant &result) {
            // The lambda holds its own shared pointer to the statement, so the file name is still
            // there if m_extracts is replaced during the download.
            m_downloading = false;
            const QByteArray bytes = result.toByteArray();
            const bool shown = openPdf(bytes, extract->fileName);
            m_tableView->deselectRowAtIndexPath(indexPath);
            hideLoader();
            // The download itself succeeded here but gave no preview, so the customer is told
            // separately.
            if (!shown)
                showFailureAlert(NVLocalized("Error.Generic.Msg"));
        },
        [this, indexPath](const Error &) {
            m_downloading = false;
            m_tableView->deselectRowAtIndexPath(indexPath);
            hideLoader();
        });
}

bool ExtractsViewController::openPdf(const QByteArray &bytes, const QString &name)
{
    // Assigning replaces the pointer to the previous preview; a null result makes the return value
    // false.
    m_doc = DocumentInteractionController::presentPreview(bytes, name, this);
    return m_doc;
}
