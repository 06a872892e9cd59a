/*
 * Shows one pending operation as a section of detail rows and a section with its signatures, above
 * a bar that withdraws the customer's own signature. Two sources feed it: the pending operation
 * handed in from the list, and the detail reply loaded by the operation's id. No section appears
 * before that reply is in, even for the types whose rows are read from the pending operation. A
 * withdrawal ends in success, in a refusal, or in a lost answer that a check of the bank's list
 * settles; after a success or a check the delegate is told, and it hands the operation back
 * through showPendingOperation, which decides anew whether the bar shows.
 */
#include "features/approvals/screens/PendingOperationDetailViewController.h"

#include "client/core/ErrorCodes.h"
#include "client/models/accounts/GenericDetailLineWrapper.h"
#include "client/models/accounts/GenericDetailWrapper.h"
#include "client/models/accounts/GenericLineGroupsWrapper.h"
#include "client/models/operations/BatchOperationFileWrapper.h"
#include "client/models/operations/OperationSigningMemberWrapper.h"
#include "client/models/operations/PendingOperationResponse.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "client/requests/operations/GetOperationDetailService.h"
#include "client/requests/operations/OperationUnsignService.h"
#include "client/requests/operations/PendingApprovalOperationsService.h"
#include "client/session/Call.h"
#include "features/approvals/cells/PendingOperationInfoCell.h"
#include "features/approvals/cells/PendingSignatureDetailCell.h"
#include "features/approvals/screens/PendingOperationDetailDelegate.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AlertView.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/DateNorvik.h"
#include "ui/format/MissingValue.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

namespace {

const QString infoIdentifier = QStringLiteral("PendingOperationInfoCell");
const QString signatureIdentifier = QStringLiteral("cell-pending-signature-detail");
// These two rows are named because they can be absent: the description collapses when it is empty,
// and the entry count exists for batch operations alone. Both numbers are positions in fixedTitles
// and cases in fixedRowValue, so the three have to change together.
constexpr int descriptionRow = 5;
constexpr int entryCountRow = 8;

// The position in this array is the row number. A title put in the middle shifts the ones after it
// away from their values in fixedRowValue.
const char *const fixedTitles[] = {"Approvals.PendingDetail.Type",
                                   "Approvals.PendingDetail.OriginAccount",
                                   "Approvals.PendingDetail.Amount",
                                   "Approvals.PendingDetail.Destination",
                                   "Approvals.PendingDetail.BeneficiaryName",
                                   "Approvals.PendingDetail.OperationDescription",
                                   "Approvals.PendingDetail.CreateDate",
                                   "Approvals.PendingDetail.Channel",
                                   "Approvals.Detail.EntryCount"};

} // namespace

PendingOperationDetailViewController::PendingOperationDetailViewController(SessionCalls &calls, QWidget *parent)
    : GenericDetailViewController(calls, parent)
{
}

// The list can outlast this destructor body, so it is detached here and cannot ask a
// half-destroyed screen for its empty state. There may be no list if the view was never loaded.
PendingOperationDetailViewController::~PendingOperationDetailViewController()
{
    if (collectionView()) {
        collectionView()->setEmptyDataSetSource(nullptr);
        collectionView()->setEmptyDataSetDelegate(nullptr);
    }
}

void PendingOperationDetailViewController::viewDidLoad()
{
    GenericDetailViewController::viewDidLoad();
    navigationItem()->setTitle(NVLocalized("Approvals.PendingDetail.Title"));
    manager().setAmountsAreDebits(true);
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    collectionView()->registerCell<PendingSignatureDetailCell>(signatureIdentifier);
    collectionView()->registerCell<PendingOperationInfoCell>(infoIdentifier);
    collectionView()->setEmptyDataSetSource(this);
    collectionView()->setEmptyDataSetDelegate(this);
    setImageForEmptyDataset(QPixmap());

    m_bar = new QWidget(this);
    View::setBackgroundColor(m_bar, BrandPalette::lightBackground());
    m_buttonUnsign = new ZELUIButton(View::buttonTitle(NVLocalized("Approvals.Unsign.Title")), m_bar);
    m_buttonUnsign->setCornerRadius(10);
    m_buttonUnsign->setTitleColor(Qt::white);
    m_buttonUnsign->setNormalBackgroundColor(BrandPalette::brandGreen());
    m_buttonUnsign->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    connect(m_buttonUnsign, &QPushButton::clicked, this, &PendingOperationDetailViewController::buttonPressUnsign);
    // The bar and its button have to exist by now, because setBarHeight uses the bar without a
    // check. It starts hidden until setup knows whether the customer has signed.
    setBarHeight(0);
    // An id given before the view was loaded has only been stored; its load starts here, once the
    // list and the bar are ready.
    if (!m_operationId.isNull())
        setup();
}

// Before the view is loaded the id is just kept for viewDidLoad. Setup also reads the pending
// operation to decide on the bar, so that one should be in place before the id is given to a
// loaded view.
void PendingOperationDetailViewController::setOperationId(const QString &operationId)
{
    m_operationId = operationId;
    if (isViewLoaded())
        setup();
}

// Starts over for the current id: the detail is loaded, the signatures panel closes, and the bar
// shows if the customer's signature is on the operation. The bar does not wait for the reply,
// since it depends on the pending operation alone.
void PendingOperationDetailViewController::setup()
{
    getOperationDetail();
    m_signatureDetailOpen = false;
    setBarHeight(m_pendingOperation && m_pendingOperation->isSignedByCustomer() ? unsignBarHeight : 0);
}

void PendingOperationDetailViewController::getOperationDetail()
{
    // The marks of an earlier failure go first, so a retry does not run with the old message and
    // its button still showing.
    m_loadFailed = false;
    setShowEmptyDataset(false);
    showLoader();
    call(
        std::make_shared<GetOperationDetailService>(m_operationId),
        [this](const QVariant &result) {
            hideLoader();
            // A reply of another type casts to null and is passed on as no wrapper.
            setWrapper(std::dynamic_pointer_cast<GenericDetailWrapper>(result.value<WrapperPtr>()));
            collectionView()->reloadData();
        },
        [this](const Error &) {
            // The screen base says the reason in the empty state.
            hideLoader();
            // Set before the list reloads, because buttonTitleForEmptyDataSet reads it to offer
            // the retry.
            m_loadFailed = true;
            setShowEmptyDataset(true);
            collectionView()->reloadData();
        });
}

// For a batch operation the number of entries is not taken from the reply but from the pending
// operation, and is added as a line at the end of the last group. The line has to be in before the
// base class receives the wrapper.
void PendingOperationDetailViewController::setWrapper(const std::shared_ptr<GenericDetailWrapper> &wrapper)
{
    // The line is written into the shared reply itself, so the reply that already has it is
    // remembered. Setting the same wrapper twice adds one line, while a newly loaded one gets its
    // own. The reference is weak and does not keep an old reply alive.
    const bool counted = wrapper && m_countedReply.lock() == wrapper;
    if (wrapper && !counted && m_pendingOperation && m_pendingOperation->batchOperation
        && !wrapper->lineGroups.isEmpty()) {
        auto line = std::make_shared<GenericDetailLineWrapper>();
        line->fieldName = QStringLiteral("customerOperation_operationRegisteredAmount");
        line->lineDisplayType = 0;
        line->lineGroupId = QStringLiteral("7");
        line->lineLabel = NVLocalized("Approvals.Detail.EntryCount");
        line->lineType = 0;
        line->lineValue = m_pendingOperation->batchOperation->entryCount;
        wrapper->lineGroups.last()->lines.append(line);
        // Marked only when the line was really added: a reply set before the pending operation was
        // known can still get it on a later call.
        m_countedReply = wrapper;
    }
    GenericDetailViewController::setWrapper(wrapper);
}

bool PendingOperationDetailViewController::showsFixedRows() const
{
    if (!m_pendingOperation)
        return false;
    // A type that is not a number converts to 0 and so takes the generic rows built from the
    // reply.
    const int type = m_pendingOperation->operationType.toInt();
    return type == 74 || type == 75;
}

QString PendingOperationDetailViewController::fixedRowTitle(int row) const
{
    // The range check keeps a row outside the table from reading past the end of fixedTitles.
    return row >= 0 && row <= entryCountRow ? NVLocalized(fixedTitles[row]) : QString();
}

QString PendingOperationDetailViewController::fixedRowValue(int row) const
{
    // Dereferenced without a check: the callers come here after showsFixedRows, which is false
    // without a pending operation.
    const PendingOperationWrapper &operation = *m_pendingOperation;
    switch (row) {
    case 0:
        return MissingValue::orDash(operation.operationTypeDescription);
    case 1:
        return MissingValue::orDash(operation.sourceAccountNumber);
    case 2:
        return CurrencyFormat::formatAsCurrencyWithCurrency(operation.amount, operation.currency);
    case 3:
        return MissingValue::orDash(operation.destinationTypeDescription);
    case 4:
        return MissingValue::orDash(operation.beneficiaryName);
    // No dash for a missing text here, because sizeForItemAtIndexPath gives the row no size when
    // the description is empty.
    case 5:
        return operation.operationDescription;
    case 6:
        return DateNorvik::toStringWithFormat(operation.creationDate, QStringLiteral("dd-MMMM-yyyy"));
    case 7:
        return MissingValue::orDash(operation.channel);
    case entryCountRow:
        return operation.batchOperation ? MissingValue::orDash(operation.batchOperation->entryCount) : QString();
    default:
        return QString();
    }
}

int PendingOperationDetailViewController::numberOfSectionsInCollectionView(CollectionView *)
{
    // With no sections the list is empty, which leaves the place to the empty state while loading
    // has failed.
    return wrapper() ? 2 : 0;
}

int PendingOperationDetailViewController::numberOfItemsInSection(CollectionView *collectionView, int section)
{
    if (section == 1)
        return 1;
    // The entry count is the last row, so an operation without a batch simply ends one row earlier
    // and the other row numbers stay as they are.
    if (showsFixedRows())
        return fixedRowCount + (m_pendingOperation->batchOperation ? 1 : 0);
    return GenericDetailViewController::numberOfItemsInSection(collectionView, section);
}

CollectionViewCell *PendingOperationDetailViewController::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                                 const IndexPath &indexPath)
{
    if (indexPath.section() == 1) {
        auto *cell = static_cast<PendingSignatureDetailCell *>(
            collectionView->dequeueReusableCell(signatureIdentifier, indexPath));
        // A reused cell still carries the connection from its last use. Without this a press would
        // run the slot twice, and the panel would open and close again at once.
        disconnect(cell->buttonDetail(), nullptr, this, nullptr);
        connect(cell->buttonDetail(), &QPushButton::clicked, this,
                &PendingOperationDetailViewController::buttonPressExpandGraph);
        cell->setWrapper(m_pendingOperation);
        cell->setDetailOpen(m_signatureDetailOpen);
        return cell;
    }
    if (showsFixedRows()) {
        auto *cell =
            static_cast<PendingOperationInfoCell *>(collectionView->dequeueReusableCell(infoIdentifier, indexPath));
        cell->labelTitle()->setText(fixedRowTitle(indexPath.item()));
        cell->labelValue()->setText(fixedRowValue(indexPath.item()));
        return cell;
    }
    return GenericDetailViewController::cellForItemAtIndexPath(collectionView, indexPath);
}

QSize PendingOperationDetailViewController::sizeForItemAtIndexPath(CollectionView *collectionView,
                                                                   const IndexPath &indexPath)
{
    const int width = collectionView->viewport()->width();
    if (indexPath.section() == 1) {
        // The open height is worked out from the operation's signatures, so without an operation
        // the panel keeps its closed height even if it is marked open.
        if (!m_pendingOperation)
            return QSize(width, PendingSignatureDetailCell::closedHeight);
        return QSize(width,
                     m_signatureDetailOpen ? PendingSignatureDetailCell::openHeight(*m_pendingOperation)
                                           : PendingSignatureDetailCell::closedHeight);
    }
    if (showsFixedRows()) {
        // An empty description is hidden by its size and not taken out of the count, so the rows
        // after it keep their numbers: the date stays row 6.
        if (indexPath.item() == descriptionRow && m_pendingOperation->operationDescription.isEmpty())
            return QSize(0, 0);
        return QSize(width, PendingOperationInfoCell::rowHeight);
    }
    return GenericDetailViewController::sizeForItemAtIndexPath(collectionView, indexPath);
}

QString PendingOperationDetailViewController::buttonTitleForEmptyDataSet(ListView *)
{
    return m_loadFailed ? NVLocalized("RETRY_BUTTON") : QString();
}

void PendingOperationDetailViewController::buttonPressExpandGraph()
{
    // The flag is flipped before the reload, since both the size and the content of the signatures
    // cell are read from it. The detail rows above are left alone.
    m_signatureDetailOpen = !m_signatureDetailOpen;
    collectionView()->reloadItemsAtIndexPaths({IndexPath(1, 0)});
}

void PendingOperationDetailViewController::buttonPressUnsign()
{
    // Nothing is sent until the customer confirms. Index 1 is the YES button, and the guarded
    // pointer covers a screen closed while the question was still open.
    AlertView::showAlert(NVLocalized("Aprovals.Delete.Header"), NVLocalized("Approvals.Unsign.Query"),
                         NVLocalized("Generic.NO"), {NVLocalized("Generic.YES")},
                         [self = QPointer<PendingOperationDetailViewController>(this)](int index) {
                             if (self && index == 1)
                                 self->unsignOperationService();
                         });
}

// The button is blocked while a withdrawal is open and comes back when the call closes, whatever
// its result. Whether the bar is visible at all is decided separately, by setBarHeight.
void PendingOperationDetailViewController::updateUnsignBtn()
{
    m_buttonUnsign->setEnabled(!m_withdrawal || !m_withdrawal->isOpen());
}

void PendingOperationDetailViewController::unsignOperationService()
{
    // One withdrawal at a time: a confirmation that arrives while a call is open sends nothing.
    if (m_withdrawal && m_withdrawal->isOpen())
        return;
    // The finished call is disconnected before it is replaced, so that the button follows the
    // status of the new one alone.
    if (m_withdrawal)
        disconnect(m_withdrawal.get(), nullptr, this, nullptr);
    showLoader();
    // The customer's own member: the last one flagged as the customer.
    std::weak_ptr<OperationSigningMemberWrapper> own;
    if (m_pendingOperation) {
        for (const auto &member : std::as_const(m_pendingOperation->signatureList)) {
            if (member->isUser())
                own = member;
        }
    }
    const auto request = std::make_shared<OperationUnsignService>(QStringList{m_operationId});
    CallOptions options;
    // A lost answer is learned from the bank's list (the entry loads it) under the loader: the approvals list takes
    // it and gives this detail the operation as the bank holds it. When the list could not be read, the detail
    // reads it once more, and the withdrawal is offered again (the entry asks before a second one).
    options.resolved = [this, unconfirmed = request->resolution()->unconfirmedKey](OutcomeResolution::Answer answer,
                                                                                   const QVariant &loaded) {
        // Takes down the loader that the failure handler below leaves up when the answer was lost.
        hideLoader();
        if (m_delegate && m_delegateObject)
            m_delegate->showCheckedOperations(answer, loaded, unconfirmed);
        // Comes after the delegate has been given the text for the customer, since the second read
        // stays silent about its own failure.
        if (answer == OutcomeResolution::Unconfirmed)
            readOperationAgain();
    };
    m_withdrawal = call(
        request,
        [this, own](const QVariant &) {
            hideLoader();
            // The member is held weakly, because a reload may replace the operation while the call
            // runs. If the old member is gone by then, there is nothing to correct.
            if (const auto member = own.lock()) {
                // The signature is cleared in the shared member itself, before the reload and the
                // delegate call, so both work with the operation as it stands after the
                // withdrawal.
                member->date = QDateTime();
                member->user = false;
            }
            setBarHeight(0);
            // The signatures panel shows the figures without the customer's signature at once.
            collectionView()->reloadData();
            if (m_delegate && m_delegateObject)
                m_delegate->didRemoveSignatureForOperation(m_pendingOperation);
        },
        [this](const Error &error) {
            // A lost answer keeps the loader for its check.
            if (!ErrorCodes::outcomeUnknown.matches(error))
                hideLoader();
        },
        options);
    // Connecting comes after the call has started, so a status it took on before that sent no
    // signal here; the direct update below makes up for it.
    connect(m_withdrawal.get(), &Call::statusChanged, this, &PendingOperationDetailViewController::updateUnsignBtn);
    updateUnsignBtn();
}

// Reads the whole list of pending operations and picks this one by its id, after a withdrawal that
// could not be confirmed. The result goes through showPendingOperation, just as when the delegate
// supplies it.
void PendingOperationDetailViewController::readOperationAgain()
{
    // The customer has just been told that nobody could confirm the withdrawal: a failed read says nothing more.
    call(std::make_shared<PendingApprovalOperationsService>(),
         [this](const QVariant &loaded) {
             const auto reply = std::dynamic_pointer_cast<PendingOperationResponse>(loaded.value<WrapperPtr>());
             std::shared_ptr<PendingOperationWrapper> held;
             // With no match, or a reply that is not the expected list, held stays null, and
             // showPendingOperation then takes the bar away.
             for (const auto &operation : reply ? reply->list : QList<std::shared_ptr<PendingOperationWrapper>>()) {
                 if (operation && operation->operationId == m_operationId)
                     held = operation;
             }
             showPendingOperation(held);
         },
         {}, {.kind = "operation", .telling = sessionCodesOnly()});
}

// Takes the operation as the bank now holds it, or null when it no longer waits. With null the
// last known operation is kept, so the fixed rows and the signatures panel still have something to
// show. The detail reply is not loaded again.
void PendingOperationDetailViewController::showPendingOperation(
    const std::shared_ptr<PendingOperationWrapper> &operation)
{
    updateUnsignBtn();
    // An operation that no longer waits has no signature to withdraw.
    if (operation)
        m_pendingOperation = operation;
    // Decided from the argument and not from the member: after null the member still holds the old
    // operation, perhaps with the customer's signature, and would bring the button back.
    setBarHeight(operation && operation->isSignedByCustomer() ? unsignBarHeight : 0);
    collectionView()->reloadData();
}

// The height is stored first, because the layout reads it for the list as well as for the bar. The
// null event asks for a new layout without a real change of size.
void PendingOperationDetailViewController::setBarHeight(int height)
{
    m_barHeight = height;
    m_bar->setVisible(height > 0);
    resizeEvent(nullptr);
}

QRect PendingOperationDetailViewController::collectionFrame() const
{
    // The list gets what the bar leaves. In a view 600 high with a bar of 60 the list is 540 high
    // and the bar starts at 540; in a view 40 high the difference of -20 becomes 0.
    return QRect(0, 0, width(), qMax(0, height() - m_barHeight));
}

void PendingOperationDetailViewController::resizeEvent(QResizeEvent *event)
{
    // The null event from setBarHeight must not reach the base class, so in that case the list is
    // placed here directly.
    if (event)
        GenericDetailViewController::resizeEvent(event);
    else if (collectionView())
        collectionView()->setGeometry(collectionFrame());
    // A resize can arrive before viewDidLoad has made the bar. The button is made right after it
    // in the same method, so this one check covers both.
    if (m_bar) {
        m_bar->setGeometry(0, height() - m_barHeight, width(), m_barHeight);
        // A margin of 8 on either side: 400 wide gives a button of 384, and a width under 16 gives
        // 0 instead of a negative one.
        m_buttonUnsign->setGeometry(8, 0, qMax(0, width() - 16), m_barHeight);
    }
}
