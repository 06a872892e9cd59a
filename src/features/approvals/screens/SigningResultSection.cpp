/*
 * Turns the reply of a signing into list cells, switching between two item lists in one result
 * object. The tabs view alone holds the chosen tab, so the item count, cell look and cell size all
 * ask it and agree. registerCells() must have run on the list before cell() dequeues from it, and
 * setResult() must have given a result before any cell is asked for.
 */
#include "features/approvals/screens/SigningResultSection.h"

#include "app/base/GenericViewController.h"
#include "client/models/operations/OperationSigningResultWrapper.h"
#include "features/approvals/cells/SigningResultTabsView.h"
#include "features/approvals/cells/SubOperationContentCell.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "ui/style/BrandPalette.h"

namespace {

// Two identifiers keep the reuse pools apart: the look is fixed when a card is built, so a
// succeeded card must not come back for a failed item.
const QString succeededCardIdentifier = QStringLiteral("cell-sub-operation");
const QString failedCardIdentifier = QStringLiteral("cell-failed-sub-operation");

} // namespace

SigningResultSection::SigningResultSection(GenericViewController *screen)
    : QObject(screen),
      m_screen(screen),
      m_tabs(new SigningResultTabsView(screen))
{
    // The tab and its empty text are set before tabShown() goes out, so a listener that reloads
    // the list reads the new tab.
    connect(m_tabs, &SigningResultTabsView::tabChosen, this, [this](qint64 tab) {
        setSelectedTab(tab);
        Q_EMIT tabShown();
    });
    m_tabs->hide();
}

void SigningResultSection::registerCells(CollectionView *collectionView)
{
    collectionView->registerCell(succeededCardIdentifier, [] { return new SubOperationContentCell; });
    collectionView->registerCell(failedCardIdentifier,
                                 [] { return new SubOperationContentCell(SubOperationContentCell::Look::Failed); });
}

void SigningResultSection::setResult(const std::shared_ptr<OperationSigningResultWrapper> &result)
{
    // With an empty result in place of null, sectionCount() stays 1 and itemCount() gives 0,
    // unlike after clear(), where there is no section at all.
    m_result = result ? result : std::make_shared<OperationSigningResultWrapper>();
    m_tabs->setCounts(m_result->sucessfulItems.size(), m_result->failedItems.size());
    setSelectedTab(0);
}

qint64 SigningResultSection::selectedTab() const
{
    return m_tabs->selectedTab();
}

void SigningResultSection::setSelectedTab(qint64 tab)
{
    m_tabs->setSelectedTab(tab);
    if (m_result)
        m_screen->setTitleForEmptyDataset(
            NVLocalized(tab == 0 ? "Aprovals.Result.Succeeded.Empty" : "Aprovals.Result.Failed.Empty"));
}

int SigningResultSection::itemCount() const
{
    if (!m_result)
        return 0;
    // Tab 0 counts the taken signatures; any other value falls to the refused ones, as it does in
    // cell() and size().
    return int(selectedTab() == 0 ? m_result->sucessfulItems.size() : m_result->failedItems.size());
}

CollectionViewCell *SigningResultSection::cell(CollectionView *collectionView, const IndexPath &indexPath) const
{
    const bool succeeded = selectedTab() == 0;
    auto *card = static_cast<SubOperationContentCell *>(
        collectionView->dequeueReusableCell(succeeded ? succeededCardIdentifier : failedCardIdentifier, indexPath));
    const auto &items = succeeded ? m_result->sucessfulItems : m_result->failedItems;
    // The detail button does nothing on the result step.
    card->setDelegate(nullptr);
    card->setWrapper(items.value(indexPath.item()));
    card->setLockedData(true);
    card->setAccentColor(succeeded ? BrandPalette::lightGreen() : BrandPalette::failedRed(), true);
    return card;
}

QSize SigningResultSection::size(CollectionView *collectionView) const
{
    return QSize(collectionView->viewport()->width(),
                 selectedTab() == 0 ? SubOperationContentCell::cellHeight : SubOperationContentCell::failedCellHeight);
}
