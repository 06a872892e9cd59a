#include "features/approvals/screens/OperationAprovalViewController.h"

#include "app/shared/FloatingMenuButton.h"
#include "app/shared/GenericAlert.h"
#include "app/shell/Mivra.h"
#include "client/core/ErrorCodes.h"
#include "client/models/operations/OperationSigningResultWrapper.h"
#include "client/models/operations/PendingOperationGroupWrapper.h"
#include "client/models/operations/PendingOperationResponse.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "client/requests/operations/DeletePendingOperationsService.h"
#include "client/requests/operations/OperationSignService.h"
#include "client/requests/operations/PendingApprovalOperationsService.h"
#include "features/approvals/cells/PendingOperationContentCell.h"
#include "features/approvals/cells/PendingOperationHeaderCell.h"
#include "features/approvals/cells/SigningStepButtonsView.h"
#include "features/approvals/cells/SubOperationContentCell.h"
#include "features/approvals/screens/PendingOperationDetailViewController.h"
#include "features/approvals/screens/SelectedOperationInfoViewController.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/NVLocalizedCount.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AlertView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "ui/controls/NVStepIndicatorView.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString headerIdentifier = QStringLiteral("cell-header");
const QString contentIdentifier = QStringLiteral("cell-content");
const QString operationAprovalCardIdentifier = QStringLiteral("cell-sub-operation");
const QString failedCardIdentifier = QStringLiteral("cell-failed-sub-operation");

constexpr int floatingMenuSide = 56;
constexpr int floatingMenuMargin = 16;
constexpr int badgeSide = 24;
constexpr int resultTopInset = 16;
constexpr int minimumTitleSize = 12;

} // namespace

OperationAprovalViewController::OperationAprovalViewController(QWidget *parent) : GenericViewController(parent) {}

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
    m_viewStepIndicator->setDataSource(this);

    m_collectionView = new CollectionView(this);
    m_collectionView->setFrameShape(QFrame::NoFrame);
    View::setBackgroundColor(m_collectionView->viewport(), BrandPalette::lightBackground());
    m_collectionView->registerCell<PendingOperationHeaderCell>(headerIdentifier);
    m_collectionView->registerCell<PendingOperationContentCell>(contentIdentifier);
    m_collectionView->registerCell(operationAprovalCardIdentifier, [] { return new SubOperationContentCell; });
    m_collectionView->registerCell(failedCardIdentifier,
                                   [] { return new SubOperationContentCell(SubOperationContentCell::Look::Failed); });
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_collectionView->setEmptyDataSetSource(this);
    m_collectionView->setEmptyDataSetDelegate(this);
    setImageForEmptyDataset(QPixmap::fromImage(imageNamed(QStringLiteral("empty_operations"))));

    setupStepButtons();
    setupFloatingMenu();
    loadData();
    setupResultTabs();
    layoutViews();
}

void OperationAprovalViewController::setupStepButtons()
{
    m_viewButtonsStep = new SigningStepButtonsView(this);
    m_viewButtonsStep->setParentVC(this);
    m_viewButtonsStep->setResetStepsTitle(NVLocalized("OperationAproval.Return"));
}

void OperationAprovalViewController::setupFloatingMenu()
{
    m_buttonFloatingMenu = new FloatingMenuButton(this);
    m_buttonFloatingMenu->setDelegate(this);
    m_buttonFloatingMenu->setButtonSize(floatingMenuSide);
    m_buttonFloatingMenu->setButtonBgColor(BrandPalette::brandGreen());
    m_buttonFloatingMenu->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: none; }").arg(BrandPalette::brandGreen().name()));
    m_buttonFloatingMenu->setIconSize(QSize(24, 24));
    m_buttonFloatingMenu->setLabelTextColor(BrandPalette::brandGreen());
    QIcon icon(QPixmap::fromImage(imageNamed(QStringLiteral("icon-float-open"))));
    icon.addPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("icon-float-close"))), QIcon::Active);
    m_buttonFloatingMenu->setIcon(icon);
    auto item = [](const char *icon, const char *name) {
        return QVariantMap{{QStringLiteral("icon"), QString::fromLatin1(icon)},
                           {QStringLiteral("name"), QString::fromUtf8(name)}};
    };
    m_buttonFloatingMenu->setItems({item("icon-float-checkbox", "Desmarcar todas as operações"),
                                    item("icon-float-checkbox-full", "Marcar todas as operações"),
                                    item("icon-float-info", "Info de operações seleccionadas")});
}

void OperationAprovalViewController::setupResultTabs()
{
    m_viewResult = new QWidget(this);
    View::setBackgroundColor(m_viewResult, Qt::white);
    auto makeTab = [this](const char *key, const QColor &badge, QPushButton *&button, QLabel *&label) {
        button = new QPushButton(View::buttonTitle(NVLocalized(key)), m_viewResult);
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(BrandPalette::brandGreen().name()));
        label = new QLabel(m_viewResult);
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: %2px; font-weight: bold;")
                                 .arg(badge.name())
                                 .arg(badgeSide / 2));
    };
    makeTab("Aprovals.Result.Succeeded", BrandPalette::lightGreen(), m_buttonSucceeded, m_labelSucceeded);
    makeTab("Aprovals.Result.Failed", BrandPalette::failedRed(), m_buttonFailed, m_labelFailed);
    connect(m_buttonSucceeded, &QPushButton::clicked, this, [this] {
        if (m_selectedTab != 0) {
            setSelectedTab(0);
            redraw();
        }
    });
    connect(m_buttonFailed, &QPushButton::clicked, this, [this] {
        if (m_selectedTab != 1) {
            setSelectedTab(1);
            redraw();
        }
    });
    m_viewResult->hide();
    setSelectedTab(0);
}

void OperationAprovalViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    layoutViews();
}

void OperationAprovalViewController::layoutViews()
{
    if (!m_collectionView)
        return;
    const int w = width();
    const int barTop = height() - SigningStepButtonsView::barHeight;
    m_viewStepIndicator->setGeometry(0, 0, w, stepBandHeight);
    m_viewResult->setGeometry(0, 0, w, stepBandHeight);
    const int half = w / 2;
    m_buttonSucceeded->setGeometry(0, 0, half - badgeSide - 8, stepBandHeight);
    m_labelSucceeded->setGeometry(half - badgeSide - 8, (stepBandHeight - badgeSide) / 2, badgeSide, badgeSide);
    m_buttonFailed->setGeometry(half, 0, half - badgeSide - 8, stepBandHeight);
    m_labelFailed->setGeometry(w - badgeSide - 8, (stepBandHeight - badgeSide) / 2, badgeSide, badgeSide);
    m_collectionView->setGeometry(0, stepBandHeight, w, qMax(0, barTop - stepBandHeight));
    m_viewButtonsStep->setGeometry(0, barTop, w, SigningStepButtonsView::barHeight);
    m_buttonFloatingMenu->setGeometry(w - floatingMenuSide - floatingMenuMargin,
                                      barTop - floatingMenuSide - floatingMenuMargin, floatingMenuSide,
                                      floatingMenuSide);
    m_buttonFloatingMenu->raise();
    if (m_viewToast) {
        const bool shown = m_viewToast->y() < height();
        m_viewToast->setGeometry(0, shown ? barTop - toastHeight : height(), w, toastHeight);
    }
    m_viewButtonsStep->raise();
}

void OperationAprovalViewController::checkGroups(const QList<PendingSelection::Group> &groups)
{
    for (const auto &group : groups)
        m_balanceCheck.update(*group);
    if (!groups.isEmpty() && !m_balanceCheck.overdrawn().isEmpty())
        openToastForExceededItems(m_balanceCheck.overdrawn());
}

void OperationAprovalViewController::loadData()
{
    m_selection.clear();
    m_balanceCheck.clear();
    m_loadFailed = false;
    setShowEmptyDataset(false);
    m_collectionView->reloadData();
    showLoader();
    call(
        std::make_shared<PendingApprovalOperationsService>(),
        [this](const QVariant &result) {
            hideLoader();
            const auto reply = std::dynamic_pointer_cast<PendingOperationResponse>(result.value<WrapperPtr>());
            setTitleForEmptyDataset(NVLocalized("Approvals.Empty"));
            setShowEmptyDataset(true);
            processItems(reply ? reply->list : QList<std::shared_ptr<PendingOperationWrapper>>());
        },
        [this](const Error &) {
            // The screen base says the reason in the empty state.
            hideLoader();
            m_loadFailed = true;
            setShowEmptyDataset(true);
            redraw();
        },
        {.kind = QByteArrayLiteral("operations")});
}

void OperationAprovalViewController::processItems(const QList<std::shared_ptr<PendingOperationWrapper>> &items)
{
    m_selection.add(items);
    for (const auto &operation : items) {
        if (m_detail && m_detail->operationId() == operation->operationId)
            m_detail->showPendingOperation(operation);
    }
    redraw();
}

QString OperationAprovalViewController::buttonTitleForEmptyDataSet(ListView *)
{
    return m_loadFailed ? NVLocalized("RETRY_BUTTON") : QString();
}

void OperationAprovalViewController::redraw()
{
    m_collectionView->reloadData();
}

PendingSelection::Group OperationAprovalViewController::groupAt(int section) const
{
    return m_selection.groupAt(section, m_currentStep != 0);
}

int OperationAprovalViewController::sectionOfAccount(const QString &account) const
{
    return m_currentStep > 1 ? -1 : m_selection.indexOfAccount(account, m_currentStep == 1);
}

int OperationAprovalViewController::numberOfSectionsInCollectionView(CollectionView *)
{
    switch (m_currentStep) {
    case 0:
        return int(m_selection.accounts().size());
    case 1:
        return int(m_selection.reviewGroups().size());
    case 2:
        return m_resultWrapper ? 1 : 0;
    default:
        return 0;
    }
}

int OperationAprovalViewController::numberOfItemsInSection(CollectionView *, int section)
{
    if (m_currentStep == 2) {
        if (!m_resultWrapper)
            return 0;
        return int(m_selectedTab == 0 ? m_resultWrapper->sucessfulItems.size() : m_resultWrapper->failedItems.size());
    }
    return section == sectionOfAccount(m_selection.openAccount()) ? 2 : 1;
}

CollectionViewCell *OperationAprovalViewController::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                           const IndexPath &indexPath)
{
    if (m_currentStep == 2) {
        const bool succeeded = m_selectedTab == 0;
        auto *card = static_cast<SubOperationContentCell *>(collectionView->dequeueReusableCell(
            succeeded ? operationAprovalCardIdentifier : failedCardIdentifier, indexPath));
        const auto &items = succeeded ? m_resultWrapper->sucessfulItems : m_resultWrapper->failedItems;
        // The detail button does nothing on the result step.
        card->setDelegate(nullptr);
        card->setWrapper(items.value(indexPath.item()));
        card->setLockedData(true);
        card->setAccentColor(succeeded ? BrandPalette::lightGreen() : BrandPalette::failedRed(), true);
        return card;
    }
    const auto group = groupAt(indexPath.section());
    const bool locked = m_currentStep != 0;
    if (indexPath.item() == 0) {
        auto *header =
            static_cast<PendingOperationHeaderCell *>(collectionView->dequeueReusableCell(headerIdentifier, indexPath));
        header->setWrapper(group);
        header->setOpen(indexPath.section() == sectionOfAccount(m_selection.openAccount()));
        header->setLockedData(locked);
        return header;
    }
    auto *body =
        static_cast<PendingOperationContentCell *>(collectionView->dequeueReusableCell(contentIdentifier, indexPath));
    body->setDelegate(this);
    body->setLockedData(locked);
    body->setWrapper(group);
    body->setIndexPath(indexPath);
    // On the review step the body neither selects nor opens details.
    body->setAttribute(Qt::WA_TransparentForMouseEvents, locked);
    return body;
}

QSize OperationAprovalViewController::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    const int width = collectionView->viewport()->width();
    if (m_currentStep == 2)
        return QSize(width,
                     m_selectedTab == 0 ? SubOperationContentCell::cellHeight
                                        : SubOperationContentCell::failedCellHeight);
    if (indexPath.item() == 0)
        return QSize(width, PendingOperationHeaderCell::cellHeight);
    const auto group = groupAt(indexPath.section());
    if (indexPath.item() != 1 || !group)
        return QSize(0, 0);
    return QSize(width, int(PendingOperationContentCell::expectedCellSizeForWrapper(*group, m_currentStep != 0)));
}

QMargins OperationAprovalViewController::insetForSectionAtIndex(CollectionView *collectionView, int section)
{
    if (m_currentStep == 2)
        return QMargins(0, resultTopInset, 0, 0);
    // The last group ends above the floating button of the selection step, which would cover its card's arrow.
    const bool last = section == numberOfSectionsInCollectionView(collectionView) - 1;
    return m_currentStep == 0 && last ? QMargins(0, 0, 0, floatingMenuSide + 2 * floatingMenuMargin) : QMargins();
}

void OperationAprovalViewController::didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    if (indexPath.item() != 0 || m_currentStep == 2 || m_accordionRunning)
        return;
    toggleSection(indexPath.section());
}

void OperationAprovalViewController::setHeaderOpen(int section, bool open)
{
    if (auto *header =
            qobject_cast<PendingOperationHeaderCell *>(m_collectionView->cellForItemAtIndexPath(IndexPath(section, 0))))
        header->setOpen(open);
}

void OperationAprovalViewController::toggleSection(int section)
{
    const auto group = groupAt(section);
    if (!group)
        return;
    const int openSection = sectionOfAccount(m_selection.openAccount());
    auto open = [this, section, account = group->sourceAccountNumber] {
        m_selection.setOpenAccount(account);
        m_accordionRunning = true;
        m_collectionView->performBatchUpdates(
            [this, section] { m_collectionView->insertItemsAtIndexPaths({IndexPath(section, 1)}); },
            [this](bool) { m_accordionRunning = false; });
        setHeaderOpen(section, true);
    };
    if (openSection < 0) {
        open();
        return;
    }
    // The open group closes first; the tapped one opens once that has ended.
    m_selection.setOpenAccount(QString());
    m_accordionRunning = true;
    const QPointer<OperationAprovalViewController> self(this);
    m_collectionView->performBatchUpdates(
        [this, openSection] { m_collectionView->deleteItemsAtIndexPaths({IndexPath(openSection, 1)}); },
        [this, self, open, closing = openSection == section](bool) {
            if (!self)
                return;
            m_accordionRunning = false;
            if (!closing)
                open();
        });
    setHeaderOpen(openSection, false);
}

void OperationAprovalViewController::didChangeSelectionForGroup(
    PendingOperationContentCell *cell, const std::shared_ptr<PendingOperationGroupWrapper> &group,
    const std::shared_ptr<PendingOperationWrapper> &operation)
{
    m_selection.toggle(operation);
    checkGroups({group});
    for (CollectionViewCell *visible : m_collectionView->visibleCells()) {
        if (auto *header = qobject_cast<PendingOperationHeaderCell *>(visible)) {
            if (const auto shown = m_collectionView->indexPathForCell(header); groupAt(shown.section()))
                header->setStateColor(groupAt(shown.section())->colorForAccountState());
        }
    }
    m_collectionView->reloadItemsAtIndexPaths({IndexPath(cell->indexPath().section(), 0)});
}

void OperationAprovalViewController::requestDetailForGroup(PendingOperationContentCell *,
                                                           const std::shared_ptr<PendingOperationGroupWrapper> &,
                                                           const std::shared_ptr<PendingOperationWrapper> &operation)
{
    auto *detail = new PendingOperationDetailViewController;
    m_detail = detail;
    detail->setDelegate(this);
    detail->setPendingOperation(operation);
    detail->setOperationId(operation->operationId);
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(detail, true);
    else
        delete detail;
}

void OperationAprovalViewController::didRemoveSignatureForOperation(const std::shared_ptr<PendingOperationWrapper> &)
{
    redraw();
}

void OperationAprovalViewController::reloadOperation(const QString &)
{
    // processItems hands the open detail its operation.
    loadData();
}

void OperationAprovalViewController::setCurrentStep(qint64 step)
{
    m_viewStepIndicator->show();
    m_viewResult->hide();
    if (step == 1) {
        reviewSelection();
    } else if (step == 2) {
        if (!m_selection.reviewGroups().isEmpty())
            signSelection();
    } else {
        m_currentStep = step;
        m_viewStepIndicator->setSelectedItemIndex(step);
        redraw();
    }
    if (m_shouldResetItems) {
        m_resultWrapper.reset();
        loadData();
        m_shouldResetItems = false;
    }
    m_buttonFloatingMenu->setVisible(m_currentStep == 0);
}

void OperationAprovalViewController::reviewSelection()
{
    const PendingSelection::Review review = m_selection.review();
    // The review rows show the totals of what is left.
    checkGroups(review.changed);
    if (m_selection.reviewGroups().isEmpty()) {
        openToastForRepeatItemCount(0);
    } else {
        if (review.removed != 0)
            openToastForRepeatItemCount(review.removed);
        m_currentStep = 1;
        m_viewStepIndicator->setSelectedItemIndex(1);
    }
    redraw();
}

void OperationAprovalViewController::signSelection()
{
    if (m_signing)
        return;
    const QStringList ids = m_selection.operationsToSign();
    m_signing = true;
    if (m_viewButtonsStep->nextButton())
        m_viewButtonsStep->nextButton()->setEnabled(false);
    showLoader();
    // A signature whose answer never came may have been made: the operations are not signed again from here.
    auto finished = [this](bool mayRepeat) {
        m_signing = !mayRepeat;
        hideLoader();
        if (m_viewButtonsStep->nextButton())
            m_viewButtonsStep->nextButton()->setEnabled(mayRepeat);
    };
    call(
        std::make_shared<OperationSignService>(ids),
        [this, finished](const QVariant &result) {
            finished(true);
            m_resultWrapper = std::dynamic_pointer_cast<OperationSigningResultWrapper>(result.value<WrapperPtr>());
            if (!m_resultWrapper)
                m_resultWrapper = std::make_shared<OperationSigningResultWrapper>();
            m_labelSucceeded->setText(QString::number(m_resultWrapper->sucessfulItems.size()));
            m_labelFailed->setText(QString::number(m_resultWrapper->failedItems.size()));
            setSelectedTab(0);
            m_viewButtonsStep->updateNextButton();
            m_currentStep = 2;
            m_viewStepIndicator->setSelectedItemIndex(2);
            redraw();
            m_viewStepIndicator->hide();
            m_viewResult->show();
            m_viewResult->raise();
            m_buttonFloatingMenu->hide();
        },
        [finished](const Error &error) { finished(!ErrorCodes::outcomeUnknown.matches(error)); });
}

void OperationAprovalViewController::setSelectedTab(qint64 tab)
{
    m_selectedTab = tab;
    const bool first = tab == 0;
    for (QWidget *view : {static_cast<QWidget *>(m_buttonSucceeded), static_cast<QWidget *>(m_labelSucceeded)})
        ViewEffect::setAlpha(view, first ? 1.0 : 0.5);
    for (QWidget *view : {static_cast<QWidget *>(m_buttonFailed), static_cast<QWidget *>(m_labelFailed)})
        ViewEffect::setAlpha(view, first ? 0.5 : 1.0);
    // An empty tab of the result says what it means for that tab.
    if (m_resultWrapper)
        setTitleForEmptyDataset(
            NVLocalized(first ? "Aprovals.Result.Succeeded.Empty" : "Aprovals.Result.Failed.Empty"));
}

void OperationAprovalViewController::floatingMenuWillOpen(FloatingMenuButton *)
{
    View::endEditing(this);
}

void OperationAprovalViewController::floatingMenuDidSelectItemAtIndex(FloatingMenuButton *, qint64 index)
{
    switch (index) {
    case 0:
        deselectAllItems();
        break;
    case 1:
        selectAllItems();
        break;
    case 2:
        displayInfoForSelectedItems();
        break;
    default:
        break;
    }
}

void OperationAprovalViewController::selectAllItems()
{
    m_selection.setAllSelected(true);
    checkGroups(m_selection.groups());
    redraw();
}

void OperationAprovalViewController::deselectAllItems()
{
    m_selection.setAllSelected(false);
    checkGroups(m_selection.groups());
    redraw();
}

void OperationAprovalViewController::displayInfoForSelectedItems()
{
    const SelectedOperationInfoViewController::Totals totals =
        SelectedOperationInfoViewController::totalsOf(m_selection.selectedOperations());
    auto *body = new SelectedOperationInfoViewController;
    body->setTotals(totals);
    const QSize size = SelectedOperationInfoViewController::alertSize(totals);
    // The dialog is shared: the header's own font comes back when it closes.
    auto headerFont = std::make_shared<std::optional<QFont>>();
    GenericAlert *alert = GenericAlert::showAlertInViewController(
        this, size, nullptr, NVLocalizedCount("Aprovals.Selected.Title", totals.count), 0, body,
        {QStringLiteral("Generic.Close")}, [headerFont](GenericAlert *alert, QAbstractButton *, int) {
            if (*headerFont)
                alert->headerLabel()->setFont(**headerFont);
            alert->dismissAlert();
        });
    if (alert->bodyController() != body)
        return;
    // The count's title is longer than the header allows at its own size.
    QLabel *header = alert->headerLabel();
    *headerFont = header->font();
    QFont font = header->font();
    const int room = size.width() - 2 * GenericAlert::defaultHeaderHeight;
    while (font.pixelSize() > minimumTitleSize && QFontMetrics(font).horizontalAdvance(header->text()) > room)
        font.setPixelSize(font.pixelSize() - 1);
    header->setFont(font);
}

void OperationAprovalViewController::deleteSelectedItems()
{
    const QString title = NVLocalized("Aprovals.Delete.Header");
    if (m_selection.selectedOperations().isEmpty()) {
        AlertView::showAlert(title, NVLocalized("Aprovals.Delete.NoSelection"), NVLocalized("Generic.OK"), {});
        return;
    }
    // The Yes button stands where the platform puts cancel, index 0; Escape still answers No.
    AlertView *query = AlertView::showAlert(title, NVLocalized("Aprovals.Delete.Query"), NVLocalized("Generic.YES"),
                                            {NVLocalized("Generic.NO")},
                                            [self = QPointer<OperationAprovalViewController>(this)](int index) {
                                                if (self && index == 0)
                                                    self->deleteSelectedItemsService();
                                            });
    query->setEscapeButtonIndex(1);
}

void OperationAprovalViewController::deleteSelectedItemsService()
{
    if (m_deleting)
        return;
    QStringList ids;
    for (const auto &operation : m_selection.selectedOperations())
        ids.append(operation->operationId);
    m_deleting = true;
    showLoader();
    call(
        std::make_shared<DeletePendingOperationsService>(ids),
        [this](const QVariant &) {
            m_deleting = false;
            // The reload hides the loader.
            loadData();
        },
        [this](const Error &error) {
            m_deleting = false;
            // It may have been made: the list shows what the bank holds, and nothing stays selected.
            if (ErrorCodes::outcomeUnknown.matches(error)) {
                loadData();
                return;
            }
            hideLoader();
        });
}

void OperationAprovalViewController::openToastForExceededItems(const QList<GroupBalanceCheck::OverdraftEntry> &entries)
{
    if (entries.size() >= 2) {
        showToast(NVLocalized("Approvals.LimitToast.Multi"));
        return;
    }
    const GroupBalanceCheck::OverdraftEntry &entry = entries.first();
    showToast(NVLocalized("Approvals.LimitToast.Single")
                  .arg(CurrencyFormat::formatAsAccountNumber(entry.accountNumber),
                       CurrencyFormat::formatAsCurrency(entry.value), entry.currency));
}

void OperationAprovalViewController::openToastForRepeatItemCount(qint64 count)
{
    showToast(count != 0 ? NVLocalizedCount("Approvals.LimitToast.ItemsRemoved", count)
                         : NVLocalized("Approvals.RepeatToast.NoItemsLeft"));
}

void OperationAprovalViewController::showToast(const QString &text)
{
    if (!m_viewToast) {
        m_viewToast = new QWidget(this);
        m_viewToast->setGeometry(0, height(), width(), toastHeight);
        View::setBackgroundColor(m_viewToast, QColor(0, 0, 0, qRound(255 * 0.9)));
        // Light green: the brand green does not read on the near-black band.
        m_labelToast = View::plainLabel(m_viewToast, 15, BrandPalette::lightGreen());
        m_labelToast->setGeometry(8, 8, width() - 16, toastHeight - 16);
        m_labelToast->setWordWrap(true);
        m_labelToast->setAlignment(Qt::AlignCenter);
        m_viewToast->show();
    }
    // The strip slides in and out behind the step buttons.
    m_viewButtonsStep->raise();
    m_labelToast->setText(text);
    ViewAnimation::animate(m_viewToast, "geometry",
                           QRect(0, height() - m_viewButtonsStep->height() - toastHeight, width(), toastHeight),
                           slideSeconds);
    // A new toast restarts the period: an earlier close finds a newer generation and leaves the strip up.
    const quint64 generation = ++m_toastGeneration;
    ViewAnimation::after(toastSeconds, this, [this, generation] {
        if (generation == m_toastGeneration)
            closeToast();
    });
}

void OperationAprovalViewController::closeToast()
{
    if (m_viewToast)
        ViewAnimation::animate(m_viewToast, "geometry", QRect(0, height(), width(), toastHeight), slideSeconds);
}

std::optional<QString> OperationAprovalViewController::textForStepAtIndex(const NVStepIndicatorView *indicator,
                                                                          qint64 index)
{
    if (index != indicator->selectedItemIndex())
        return QString::number(index + 1);
    switch (index) {
    case 0:
        return QStringLiteral("1. Dados");
    case 1:
        return QStringLiteral("2. Resumo");
    case 2:
        return QStringLiteral("3. Confirmação");
    default:
        return QString::number(index + 1);
    }
}

std::optional<QString> OperationAprovalViewController::titleForStepperViewStep(qint64 step)
{
    switch (step) {
    case 0:
    case 1:
        return NVLocalized("Aprovals.Info.Title");
    case 2:
        return NVLocalized("Aprovals.Confirm.Title");
    case 3:
        return NVLocalized("Aprovals.Result.Title");
    default:
        return std::nullopt;
    }
}
