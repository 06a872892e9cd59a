#pragma once

#include "app/base/GenericViewController.h"
#include "app/shared/FloatingMenuDelegate.h"
#include "features/approvals/cells/ApprovalsToastView.h"
#include "features/approvals/cells/PendingOperationContentCellDelegate.h"
#include "features/approvals/cells/SigningStepButtonsViewOwner.h"
#include "features/approvals/cells/SigningStepsDataSource.h"
#include "features/approvals/models/GoneOperations.h"
#include "features/approvals/models/GroupBalanceCheck.h"
#include "features/approvals/models/PendingSelection.h"
#include "features/approvals/screens/PendingOperationDetailDelegate.h"
#include "features/approvals/screens/SigningResultSection.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"

#include <QPointer>
#include <memory>
#include <optional>

class CollectionView;
class FloatingMenuButton;
class NVStepIndicatorView;
class OperationSigningResultWrapper;
class PendingGroupsSection;
class PendingOperationDetailViewController;
class SelectionDeletion;
class SelectionSigning;
class SessionCalls;
class SigningStepButtonsView;

// The operations of a company contract that wait for the customer's signature, grouped by source account in the
// order the bank sends them. Three steps: the customer selects operations (each group shows what the selection
// leaves of the account's balance, and a toast warns of an overdraft), reviews the ones still to sign, and sees
// which signatures the bank took. The selection can also be deleted, and an operation's detail opened. One group
// is open at a time. The selection, the balance check, the groups' list, the deletion, the signing, the operations
// gone from a refused batch and the result step are classes of their own; this screen runs the steps and makes the
// other calls.
class OperationAprovalViewController : public GenericViewController,
                                       public CollectionViewDataSource,
                                       public CollectionViewDelegate,
                                       public SigningStepButtonsViewOwner,
                                       public PendingOperationContentCellDelegate,
                                       public PendingOperationDetailDelegate,
                                       public FloatingMenuDelegate
{
    Q_OBJECT

public:
    static constexpr int stepBandHeight = 56;

    explicit OperationAprovalViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~OperationAprovalViewController() override;

    // Reloads the pending operations; the groups go at once.
    void loadData();
    void processItems(const QList<std::shared_ptr<PendingOperationWrapper>> &items);

    qint64 currentStep() const override { return m_currentStep; }
    void setCurrentStep(qint64 step) override;
    void setShouldResetItems(bool reset) override { m_shouldResetItems = reset; }
    void deleteSelectedItems() override;

    void selectAllItems();
    void deselectAllItems();
    void displayInfoForSelectedItems();

    const PendingSelection &selection() const { return m_selection; }
    const GroupBalanceCheck &balanceCheck() const { return m_balanceCheck; }
    qint64 selectedTab() const { return m_result->selectedTab(); }

    CollectionView *collectionView() const { return m_collectionView; }
    SigningStepButtonsView *viewButtonsStep() const { return m_viewButtonsStep; }
    NVStepIndicatorView *viewStepIndicator() const { return m_viewStepIndicator; }
    FloatingMenuButton *buttonFloatingMenu() const { return m_buttonFloatingMenu; }
    SigningResultTabsView *viewResult() const { return m_result->tabs(); }
    ApprovalsToastView *viewToast() const { return m_viewToast; }

    // The list.
    int numberOfSectionsInCollectionView(CollectionView *collectionView) override;
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMargins insetForSectionAtIndex(CollectionView *collectionView, int section) override;
    int minimumLineSpacingForSectionAtIndex(CollectionView *, int) override { return 0; }
    int minimumInteritemSpacingForSectionAtIndex(CollectionView *, int) override { return 0; }
    void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

    // The empty state's retry after a failed load.
    QString buttonTitleForEmptyDataSet(ListView *) override;
    void emptyDataSetDidTapButton(ListView *) override { loadData(); }

    void didChangeSelectionForGroup(PendingOperationContentCell *cell,
                                    const std::shared_ptr<PendingOperationGroupWrapper> &group,
                                    const std::shared_ptr<PendingOperationWrapper> &operation) override;
    void requestDetailForGroup(PendingOperationContentCell *cell,
                               const std::shared_ptr<PendingOperationGroupWrapper> &group,
                               const std::shared_ptr<PendingOperationWrapper> &operation) override;
    void didRemoveSignatureForOperation(const std::shared_ptr<PendingOperationWrapper> &operation) override;
    void showCheckedOperations(OutcomeResolution::Answer answer, const QVariant &loaded,
                               const QString &unconfirmedKey) override;

    void floatingMenuWillOpen(FloatingMenuButton *menu) override;
    void floatingMenuDidSelectItemAtIndex(FloatingMenuButton *menu, qint64 index) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The rows from top to bottom: the step texts (or the result's tabs), the list, the floating button's band on
    // the selection step, the step bar.
    void setupRows();
    // Where the toast rests: on the list's bottom edge.
    int toastEdge() const;
    // The balance check of the groups, and the toast of the overdrawn ones.
    void checkGroups(const QList<PendingSelection::Group> &groups);
    // The groups go at once: before a load, or for the bank's list after a lost answer.
    void dropList();
    // A load's list, or why there is none (empty where the screen base says it), with the load again.
    void showList(const QVariant &result);
    void showListFailure(const QString &message);
    // Back on the first step, nothing selected, the list about to be read again.
    void backToFirstStep();
    // The bank no longer holds an operation of the batch sent to sign, and signed none of it: the list read again
    // names those gone and the others, which are selected again on the review step, so that one press signs them.
    void showGone(const QList<std::shared_ptr<PendingOperationWrapper>> &batch, const QString &refusal);
    void reviewAgain(const QStringList &ids);
    void reviewSelection();
    // The step of the signing's result.
    void showSigned(const std::shared_ptr<OperationSigningResultWrapper> &result);
    void redraw();
    void showToast(const QString &text);

    CollectionView *m_collectionView = nullptr;
    NVStepIndicatorView *m_viewStepIndicator = nullptr;
    SigningStepsDataSource m_stepTexts;
    SigningStepButtonsView *m_viewButtonsStep = nullptr;
    FloatingMenuButton *m_buttonFloatingMenu = nullptr;
    QWidget *m_floatingMenuRow = nullptr;
    QPointer<ApprovalsToastView> m_viewToast;

    qint64 m_currentStep = 0;
    bool m_shouldResetItems = false;
    PendingSelection m_selection;
    GroupBalanceCheck m_balanceCheck;
    SigningResultSection *m_result = nullptr;
    bool m_loadFailed = false;
    PendingGroupsSection *m_groups = nullptr;
    SelectionDeletion *m_deletion = nullptr;
    SelectionSigning *m_signing = nullptr;
    // The detail opened from the list, given each operation as a reload brings it.
    QPointer<PendingOperationDetailViewController> m_detail;
    GoneOperations m_gone;
};
