/*
 * Adds a receipt button below the detail lines of one operation. detailService() supplies the
 * request for the details and the base class provides the lines, while the overrides here slip in
 * one extra row when the operation has a receipt. Tapping its button fetches the receipt bytes and
 * opens them as a preview. m_receiptRunning keeps a second request out and disables the button
 * while the first runs.
 */
#include "features/accounts/screens/OperationHistoryDetailViewController.h"

#include "client/models/operations/OperationsWrapper.h"
#include "client/requests/operations/GetOperationDetailService.h"
#include "client/requests/operations/OperationRecipeService.h"
#include "features/accounts/cells/ReceiptButtonCell.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/DocumentInteractionController.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/AlertAdditions.h"

OperationHistoryDetailViewController::OperationHistoryDetailViewController(SessionCalls &calls, QWidget *parent)
    : DetailSheetViewController(calls, parent)
{
}

OperationHistoryDetailViewController::~OperationHistoryDetailViewController() = default;

void OperationHistoryDetailViewController::viewDidLoad()
{
    DetailSheetViewController::viewDidLoad();
    manager().setAmountsAreDebits(true);
    collectionView()->registerCell<ReceiptButtonCell>(QString::fromLatin1(ReceiptButtonCell::identifier));
}

// Without an operation there is no request to build, so setOperation() has to come before the
// sheet asks for its details.
std::shared_ptr<RestService> OperationHistoryDetailViewController::detailService() const
{
    return m_operation ? std::make_shared<GetOperationDetailService>(m_operation->identifier) : nullptr;
}

// Must count with the base version: this class's own count includes the receipt row and would
// never match. With 6 lines the items are 0 to 5, the receipt is 6 and the own count is 7.
bool OperationHistoryDetailViewController::isReceiptRow(int item)
{
    // Always after the lines of the group shown, whichever group that is.
    return m_operation && m_operation->hasReceipt()
        && item == GenericDetailViewController::numberOfItemsInSection(collectionView(), 0);
}

int OperationHistoryDetailViewController::numberOfItemsInSection(CollectionView *collectionView, int section)
{
    const int lines = GenericDetailViewController::numberOfItemsInSection(collectionView, section);
    return lines + (m_operation && m_operation->hasReceipt() ? 1 : 0);
}

CollectionViewCell *OperationHistoryDetailViewController::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                                 const IndexPath &indexPath)
{
    if (!isReceiptRow(indexPath.item()))
        return GenericDetailViewController::cellForItemAtIndexPath(collectionView, indexPath);
    auto *cell = static_cast<ReceiptButtonCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(ReceiptButtonCell::identifier), indexPath));
    ZELUIButton *button = cell->button();
    button->setText(View::buttonTitle(NVLocalized("Generic.Get.Recipt")));
    button->setEnabled(!m_receiptRunning);
    // Cells are reused, so the mark on the button prevents a second connection; with two, one tap
    // would call getRecipe() twice.
    if (!button->property("receiptConnected").toBool()) {
        button->setProperty("receiptConnected", true);
        connect(button, &QAbstractButton::clicked, this, &OperationHistoryDetailViewController::getRecipe);
    }
    return cell;
}

QSize OperationHistoryDetailViewController::sizeForItemAtIndexPath(CollectionView *collectionView,
                                                                   const IndexPath &indexPath)
{
    if (isReceiptRow(indexPath.item()))
        return QSize(collectionView->viewport()->width(), otherRowHeight);
    return GenericDetailViewController::sizeForItemAtIndexPath(collectionView, indexPath);
}

void OperationHistoryDetailViewController::getRecipe()
{
    if (m_receiptRunning || !m_operation)
        return;
    m_receiptRunning = true;
    // Redraws the receipt row so that its button picks up the changed flag.
    collectionView()->reloadData();
    showLoader();
    const auto finished = [this] {
        m_receiptRunning = false;
        hideLoader();
        collectionView()->reloadData();
    };
    call(
        std::make_shared<OperationRecipeService>(m_operation->identifier),
        [this, finished](const QVariant &result) {
            // Ends the loader and frees the button before the preview opens.
            finished();
            showReceipt(result.toByteArray());
        },
        [finished](const Error &) { finished(); });
}

// Keeps one preview at a time by deleting the previous one first. When none can be made from the
// bytes, the user gets a general error.
void OperationHistoryDetailViewController::showReceipt(const QByteArray &bytes)
{
    // Previewed from memory: nothing is written to the shared temporary folder.
    delete m_doc;
    m_doc = DocumentInteractionController::presentPreview(bytes, QString(), this);
    if (!m_doc)
        showReceiptFailure(NVLocalized("ERROR"));
}

// Reached when the bytes arrived but gave no preview; a failed request ends in the error handler
// of getRecipe() instead.
void OperationHistoryDetailViewController::showReceiptFailure(const QString &message)
{
    AlertAdditions::showFailure(message);
}
