/*
 * Runs the approvals screen in three steps kept in m_currentStep: 0 selects operations, 1 reviews
 * them and 2 shows the signing result. One collection view serves them all; its data source
 * methods answer from m_groups in steps 0 and 1 and from m_result in step 2, so data and step must
 * be set before redraw(). A load empties the selection, fills it from the reply and redraws.
 * Signing and deletion run in helper objects that report back through signals. Whenever flags
 * change, checkGroups() has to follow so that totals and overdrafts agree with them.
 */
#include "features/approvals/screens/OperationAprovalViewController.h"

#include "app/shell/Mivra.h"
#include "client/models/operations/OperationSigningResultWrapper.h"
#include "client/models/operations/PendingOperationGroupWrapper.h"
#include "client/models/operations/PendingOperationResponse.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "client/requests/operations/PendingApprovalOperationsService.h"
#include "features/approvals/cells/ApprovalsToastView.h"
#include "features/approvals/cells/PendingOperationContentCell.h"
#include "features/approvals/cells/SelectionMenuButton.h"
#include "features/approvals/cells/SigningStepButtonsView.h"
#include "features/approvals/screens/PendingGroupsSection.h"
#include "features/approvals/screens/PendingOperationDetailViewController.h"
#include "features/approvals/screens/SelectedOperationInfoViewController.h"
#include "features/approvals/screens/SelectionDeletion.h"
#include "features/approvals/screens/SelectionSigning.h"
#include "features/approvals/screens/SigningResultSection.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "ui/controls/NVStepIndicatorView.h"
#include "ui/style/BrandPalette.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int floatingMenuMargin = 16;

} // namespace

OperationAprovalViewController::OperationAprovalViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

// The list is a child widget, which QWidget destroys after this body has run, when this class's
// own part is already gone. Letting go of the four pointers here keeps the list from calling into
// it.
OperationAprovalViewController::~OperationAprovalViewController()
{
    // The cells ask this screen while they go.
    if (m_collectionView) {
        m_collectionView->setDataSource(nullptr);
        m_collectionView->setDelegate(nullptr);
        m_collectionView->setEmptyDataSetSource(nullptr);
        m_collectionView->setEmptyDataSetDelegate(nullptr);
    }
}

void OperationAprovalViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    Mivra::setupNavigationBar(this);
    View::setBackgroundColor(this, BrandPalette::lightBackground());

    m_viewStepIndicator = new NVStepIndicatorView(this);
    m_viewStepIndicator->setDataSource(&m_stepTexts);

    m_collectionView = new CollectionView(this);
    m_collectionView->setFrameShape(QFrame::NoFrame);
    View::setBackgroundColor(m_collectionView->viewport(), BrandPalette::lightBackground());
    // m_groups and the result's cell types are in place before the list gets its data source,
    // because the answers for the first two steps come straight from m_groups.
    m_groups = new PendingGroupsSection(m_collectionView, m_selection, this, this);
    SigningResultSection::registerCells(m_collectionView);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_collectionView->setEmptyDataSetSource(this);
    m_collectionView->setEmptyDataSetDelegate(this);
    m_deletion = new SelectionDeletion(this, m_selection);
    connect(m_deletion, &SelectionDeletion::reloadNeeded, this, &OperationAprovalViewController::loadData);
    connect(m_deletion, &SelectionDeletion::checked, this, &OperationAprovalViewController::showCheckedOperations);
    setImageForEmptyDataset(QPixmap::fromImage(imageNamed(QStringLiteral("empty_operations"))));

    m_viewButtonsStep = new SigningStepButtonsView(this);
    m_viewButtonsStep->setParentVC(this);
    m_viewButtonsStep->setResetStepsTitle(NVLocalized("OperationAproval.Return"));
    // Signing is handed the step bar, so the bar has to exist by now. An attempt can come back in
    // three ways: with a result to show, with a list that was checked, or with a batch refused
    // because an operation has gone.
    m_signing = new SelectionSigning(this, m_selection, m_viewButtonsStep);
    connect(m_signing, &SelectionSigning::signedResult, this, &OperationAprovalViewController::showSigned);
    connect(m_signing, &SelectionSigning::checked, this, &OperationAprovalViewController::showCheckedOperations);
    connect(m_signing, &SelectionSigning::gone, this, &OperationAprovalViewController::showGone);
    m_buttonFloatingMenu = new SelectionMenuButton(this);
    m_buttonFloatingMenu->setDelegate(this);
    // The load starts before m_result exists. This works because loadData() touches the selection,
    // the balance check and the list, and the list asks only m_groups while the step is 0.
    // Anything added to the load that needs m_result would have to wait until it is created.
    loadData();
    m_result = new SigningResultSection(this);
    connect(m_result, &SigningResultSection::tabShown, this, &OperationAprovalViewController::redraw);
    setupRows();
}

void OperationAprovalViewController::setupRows()
{
    // The floating button has a band of its own between the list and the step bar: it covers no card's arrow.
    m_floatingMenuRow = new QWidget(this);
    auto *band = new QHBoxLayout(m_floatingMenuRow);
    // The margin of 16 is halved above and below, so the band is the button's side plus 8 + 8
    // high.
    band->setContentsMargins(0, floatingMenuMargin / 2, floatingMenuMargin, floatingMenuMargin / 2);
    band->addStretch();
    m_buttonFloatingMenu->setFixedSize(SelectionMenuButton::side, SelectionMenuButton::side);
    band->addWidget(m_buttonFloatingMenu);

    // The step texts and the result's tabs share the top row: one of them shows.
    m_viewStepIndicator->setFixedHeight(stepBandHeight);
    // Both have the same height, so swapping one for the other does not move the list.
    m_result->tabs()->setFixedHeight(stepBandHeight);
    m_viewButtonsStep->setFixedHeight(SigningStepButtonsView::barHeight);
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(m_viewStepIndicator);
    rows->addWidget(m_result->tabs());
    // The list alone stretches, so it takes the height that the floating button's band gives up
    // when it is hidden.
    rows->addWidget(m_collectionView, 1);
    rows->addWidget(m_floatingMenuRow);
    rows->addWidget(m_viewButtonsStep);
}

void OperationAprovalViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // The toast is not part of the layout, so nothing else would move it when the screen changes
    // size.
    if (m_viewToast)
        m_viewToast->place(toastEdge());
}

// QRect::bottom() is the last row inside the rectangle, hence the + 1: a list at y = 50 with a
// height of 400 has its bottom at 449, and the edge is 450.
int OperationAprovalViewController::toastEdge() const
{
    // Over the list's foot: the floating button and the step bar stay free to press.
    return m_collectionView->geometry().bottom() + 1;
}

void OperationAprovalViewController::checkGroups(const QList<PendingSelection::Group> &groups)
{
    for (const auto &group : groups)
        m_balanceCheck.update(*group);
    // The toast lists every overdrawn account, not just those of the groups passed in. An empty
    // argument means nothing changed, so an earlier overdraft is not announced again.
    if (!groups.isEmpty() && !m_balanceCheck.overdrawn().isEmpty())
        showToast(ApprovalsToastView::overdraftText(m_balanceCheck.overdrawn()));
}

void OperationAprovalViewController::loadData()
{
    dropList();
    showLoader();
    call(
        std::make_shared<PendingApprovalOperationsService>(),
        [this](const QVariant &result) {
            hideLoader();
            showList(result);
            // Comes after showList(), because reviewAgain() ticks operations in the groups that
            // showList() has just filled. For a load that follows no refusal, take() gives nothing
            // and the list simply stays.
            if (const std::optional<GoneOperations::Refusal> gone = m_gone.take(result)) {
                reviewAgain(gone->kept);
                showFailureAlert(gone->text);
            }
        },
        [this](const Error &) {
            // The screen base says the reason in the empty state.
            hideLoader();
            // The batch is dropped on failure too, so a retry that succeeds later does not speak
            // of it again.
            if (const std::optional<QString> notSigned = m_gone.forget())
                showFailureAlert(*notSigned);
            showListFailure(QString());
        },
        {.kind = QByteArrayLiteral("operations")});
}

void OperationAprovalViewController::dropList()
{
    m_selection.clear();
    m_balanceCheck.clear();
    m_loadFailed = false;
    // Hides the empty state while loading, so that an empty list is not taken for an answer. The
    // reload comes last, when the selection it draws from is already empty.
    setShowEmptyDataset(false);
    m_collectionView->reloadData();
}

void OperationAprovalViewController::showList(const QVariant &result)
{
    // The cast gives null when the result holds another model, and the list is then shown as
    // empty.
    const auto reply = std::dynamic_pointer_cast<PendingOperationResponse>(result.value<WrapperPtr>());
    setTitleForEmptyDataset(NVLocalized("Approvals.Empty"));
    setShowEmptyDataset(true);
    processItems(reply ? reply->list : QList<std::shared_ptr<PendingOperationWrapper>>());
}

void OperationAprovalViewController::showListFailure(const QString &message)
{
    // Never the empty title of an earlier load, which says that nothing waits.
    m_loadFailed = true;
    setTitleForEmptyDataset(message);
    setShowEmptyDataset(true);
    redraw();
}

void OperationAprovalViewController::showCheckedOperations(OutcomeResolution::Answer answer, const QVariant &loaded,
                                                           const QString &unconfirmedKey)
{
    hideLoader();
    // Empties the selection before showList() adds the loaded operations; without that they would
    // join the groups already there and be listed twice.
    backToFirstStep();
    if (answer == OutcomeResolution::Unconfirmed)
        showListFailure(NVLocalized(unconfirmedKey));
    else
        showList(loaded);
}

void OperationAprovalViewController::backToFirstStep()
{
    // This reload still runs with the old step, and nothing here redraws after the step is set to
    // 0. The callers do so: they go on to showList(), showListFailure() or loadData(), each of
    // which reloads the list.
    dropList();
    m_currentStep = 0;
    m_viewStepIndicator->setSelectedItemIndex(0);
    m_viewButtonsStep->setupStep();
    m_floatingMenuRow->show();
}

void OperationAprovalViewController::showGone(const QList<std::shared_ptr<PendingOperationWrapper>> &batch,
                                              const QString &refusal)
{
    backToFirstStep();
    // The batch has to be stored before the load starts, since the end of that load, good or bad,
    // is what consumes it.
    m_gone.expect(batch, refusal);
    loadData();
}

void OperationAprovalViewController::reviewAgain(const QStringList &ids)
{
    m_selection.select(ids);
    // None of the kept operations is in the new list, so the customer stays on the first step.
    if (m_selection.selectedOperations().isEmpty())
        return;
    // All groups are checked here because reviewSelection(), reached through setCurrentStep(1),
    // checks only those where it removed a signed operation; the totals of the others would be
    // missing.
    checkGroups(m_selection.groups());
    setCurrentStep(1);
    m_viewButtonsStep->setupStep();
}

void OperationAprovalViewController::processItems(const QList<std::shared_ptr<PendingOperationWrapper>> &items)
{
    m_selection.add(items);
    // An open detail still shows the operation of the earlier load. It gets the new object with
    // the same identifier, or null when the list no longer has one.
    if (m_detail) {
        const auto held = std::find_if(items.cbegin(), items.cend(), [this](const auto &operation) {
            return operation->operationId == m_detail->operationId();
        });
        m_detail->showPendingOperation(held != items.cend() ? *held : nullptr);
    }
    redraw();
}

QString OperationAprovalViewController::buttonTitleForEmptyDataSet(ListView *)
{
    // The title is empty unless the last load failed; dropList() resets the flag when the next one
    // begins.
    return m_loadFailed ? NVLocalized("RETRY_BUTTON") : QString();
}

void OperationAprovalViewController::redraw()
{
    m_collectionView->reloadData();
}

int OperationAprovalViewController::numberOfSectionsInCollectionView(CollectionView *)
{
    switch (m_currentStep) {
    case 0:
    case 1:
        return m_groups->sectionCount(m_currentStep == 1);
    case 2:
        return m_result->sectionCount();
    default:
        return 0;
    }
}

int OperationAprovalViewController::numberOfItemsInSection(CollectionView *, int section)
{
    if (m_currentStep == 2)
        return m_result->itemCount();
    return m_groups->itemCount(section, m_currentStep == 1);
}

CollectionViewCell *OperationAprovalViewController::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                           const IndexPath &indexPath)
{
    if (m_currentStep == 2)
        return m_result->cell(collectionView, indexPath);
    // Step 2 has already returned above, so here a step other than 0 means the review. The same
    // holds for size().
    return m_groups->cell(indexPath, m_currentStep != 0);
}

QSize OperationAprovalViewController::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    if (m_currentStep == 2)
        return m_result->size(collectionView);
    return m_groups->size(indexPath, m_currentStep != 0);
}

QMargins OperationAprovalViewController::insetForSectionAtIndex(CollectionView *, int)
{
    if (m_currentStep == 2)
        return QMargins(0, SigningResultSection::topInset, 0, 0);
    return QMargins();
}

void OperationAprovalViewController::didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    // Row 0 of a section is the group's header and row 1 its body, so a tap on the body does not
    // open or close anything here. The result step has no groups to open.
    if (indexPath.item() == 0 && m_currentStep != 2)
        m_groups->headerTapped(indexPath.section(), m_currentStep != 0);
}

void OperationAprovalViewController::didChangeSelectionForGroup(
    PendingOperationContentCell *cell, const std::shared_ptr<PendingOperationGroupWrapper> &group,
    const std::shared_ptr<PendingOperationWrapper> &operation)
{
    // The flag changes first because the check adds up the flags. With a balance of 100, ticking
    // operations worth 120 records a shortfall of 20; unticking enough of them removes the entry,
    // and a toast then shows only if another account is still overdrawn.
    m_selection.toggle(operation);
    checkGroups({group});
    m_groups->selectionChanged(cell->indexPath().section(), m_currentStep != 0);
}

void OperationAprovalViewController::requestDetailForGroup(PendingOperationContentCell *,
                                                           const std::shared_ptr<PendingOperationGroupWrapper> &,
                                                           const std::shared_ptr<PendingOperationWrapper> &operation)
{
    auto *detail = new PendingOperationDetailViewController(calls());
    // Remembered so that processItems() can hand the detail its operation again after a reload.
    m_detail = detail;
    detail->setDelegate(this);
    detail->setPendingOperation(operation);
    detail->setOperationId(operation->operationId);
    // The detail was created without a parent, so when there is no navigation controller to push
    // it on, it has to be deleted here.
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(detail, true);
    else
        delete detail;
}

void OperationAprovalViewController::didRemoveSignatureForOperation(const std::shared_ptr<PendingOperationWrapper> &)
{
    // The other members may have signed since the list was loaded: the bank's list gives the detail the signatures
    // it holds now.
    loadData();
}

// The step asked for is not always the step reached. Step 1 is entered only if the review keeps at
// least one group, and step 2 merely starts the signing: showSigned() moves on when the result
// arrives.
void OperationAprovalViewController::setCurrentStep(qint64 step)
{
    // Undoes what showSigned() did to the top row, so leaving the result brings the step texts
    // back.
    m_viewStepIndicator->show();
    m_result->tabs()->hide();
    if (step == 1) {
        reviewSelection();
    } else if (step == 2) {
        if (!m_selection.reviewGroups().isEmpty())
            m_signing->sign();
    } else {
        m_currentStep = step;
        m_viewStepIndicator->setSelectedItemIndex(step);
        redraw();
    }
    // Runs after the step has been set, so that for a return to step 0 the reload draws groups and
    // no longer asks the result that was just cleared.
    if (m_shouldResetItems) {
        m_result->clear();
        loadData();
        m_shouldResetItems = false;
    }
    // Reads m_currentStep and not the argument: when the review is turned down, the screen is
    // still on step 0 and the menu has to stay.
    m_floatingMenuRow->setVisible(m_currentStep == 0);
}

void OperationAprovalViewController::reviewSelection()
{
    const PendingSelection::Review review = m_selection.review();
    // The review rows show the totals of what is left.
    checkGroups(review.changed);
    // Either nothing was selected or the customer had signed all of it. The step does not change,
    // and the toast is given 0 although review.removed may be higher, because review() has ticked
    // those operations again.
    if (m_selection.reviewGroups().isEmpty()) {
        showToast(ApprovalsToastView::removedText(0));
    } else {
        // With three operations selected and one of them already signed, the toast is given 1 and
        // the review goes on with the other two.
        if (review.removed != 0)
            showToast(ApprovalsToastView::removedText(review.removed));
        m_currentStep = 1;
        m_viewStepIndicator->setSelectedItemIndex(1);
    }
    redraw();
}

void OperationAprovalViewController::showSigned(const std::shared_ptr<OperationSigningResultWrapper> &result)
{
    // The result goes in before the step becomes 2, because from then on the list asks m_result
    // for its sections and cells.
    m_result->setResult(result);
    m_viewButtonsStep->updateNextButton();
    m_currentStep = 2;
    m_viewStepIndicator->setSelectedItemIndex(2);
    redraw();
    m_viewStepIndicator->hide();
    m_result->tabs()->show();
    m_floatingMenuRow->hide();
}

void OperationAprovalViewController::floatingMenuWillOpen(FloatingMenuButton *)
{
    View::endEditing(this);
}

void OperationAprovalViewController::floatingMenuDidSelectItemAtIndex(FloatingMenuButton *, qint64 index)
{
    // The index is matched against the menu's own enumerators, and one that is not listed here
    // does nothing.
    switch (index) {
    case SelectionMenuButton::DeselectAll:
        deselectAllItems();
        break;
    case SelectionMenuButton::SelectAll:
        selectAllItems();
        break;
    case SelectionMenuButton::SelectionInfo:
        displayInfoForSelectedItems();
        break;
    default:
        break;
    }
}

void OperationAprovalViewController::selectAllItems()
{
    // Flags, then totals, then cells: each stage reads what the one before it wrote.
    m_selection.setAllSelected(true);
    checkGroups(m_selection.groups());
    redraw();
}

void OperationAprovalViewController::deselectAllItems()
{
    m_selection.setAllSelected(false);
    // With nothing selected, each group's overdraft entry is removed and none replaces it, so no
    // toast appears.
    checkGroups(m_selection.groups());
    redraw();
}

void OperationAprovalViewController::displayInfoForSelectedItems()
{
    SelectedOperationInfoViewController::showAlert(this, m_selection.selectedOperations());
}

void OperationAprovalViewController::deleteSelectedItems()
{
    // Nothing is deleted here; the helper asks for a reload or hands over a checked list through
    // the signals connected in viewDidLoad().
    m_deletion->confirm();
}

void OperationAprovalViewController::showToast(const QString &text)
{
    // Created on first use and kept for later texts, which is why resizeEvent() has to test for
    // it.
    if (!m_viewToast)
        m_viewToast = new ApprovalsToastView(this);
    // The strip slides in and out behind the floating button's band and the step buttons.
    m_viewToast->stackUnder(m_floatingMenuRow);
    m_floatingMenuRow->raise();
    m_viewButtonsStep->raise();
    // The edge is worked out again for each toast, since the foot of the list moves when the
    // floating button's band is shown or hidden.
    m_viewToast->slideIn(text, toastEdge());
}
