/*
 * Loads the beneficiaries from the server and offers them as searchable cards, of which the
 * customer picks one. The data narrows in steps: m_beneficiaryArray as loaded and sorted, then
 * m_items for the segment, then m_searchResults for the typed text. The grid reads through
 * shown(), which uses the last step just while m_searchBarActive is set, so that flag has to be
 * right before a reload. A successful load or a segment change runs the later steps again, while
 * typing runs the last one. A tap keeps the choice, tells the delegate and pops the screen.
 */
#include "features/transfers/screens/AddBeneficiaryViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/base/RetryEmptyView.h"
#include "client/core/ResultModels.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "client/requests/transfers/ListBeneficiaries.h"
#include "features/transfers/cells/AddBeneficiaryCell.h"
#include "features/transfers/screens/AddBeneficiaryDelegate.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/IndexedCollation.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/SearchBar.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/View.h"
#include "ui/extensions/TextSearch.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

#include <algorithm>

namespace {

constexpr int addBeneficiaryInset = 20;
constexpr int addBeneficiarySegmentHeight = 30;

} // namespace

AddBeneficiaryViewController::AddBeneficiaryViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void AddBeneficiaryViewController::setDelegate(AddBeneficiaryDelegate *delegate)
{
    m_delegate = delegate;
    // The delegate interface is not a QObject, so the cast looks for the QObject side of the same
    // object, which a QPointer can watch. A delegate without one gives null here and is not told
    // of the choice.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
}

void AddBeneficiaryViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    // The views come before the load, whose callbacks use the segments, the search bar and the
    // grid.
    setupView();
    listBeneficiaries();
}

void AddBeneficiaryViewController::setupView()
{
    navigationItem()->setTitle(NVLocalized("BENEFICIARIES"));
    View::setBackgroundColor(this, BrandPalette::lightBackground());

    m_segmentedControl = new SegmentedControl(this);
    m_segmentedControl->setTitles({NVLocalized("BENEFICIARY_RECENT"), NVLocalized("BENEFICIARY_ALL")});
    m_segmentedControl->setTintColor(BrandPalette::brandGreen());
    // Every beneficiary at start: nothing records the recent ones.
    m_segmentedControl->setSelectedSegmentIndex(allSegment);
    // Connected after the first selection, so that setting it cannot reach
    // didPressSegmentedControl while m_searchBar is still null.
    connect(m_segmentedControl, &SegmentedControl::valueChanged, this, [this] { didPressSegmentedControl(); });

    m_searchBar = new SearchBar(this);
    m_searchBar->setBarTintColor(BrandPalette::lightBackground());
    m_searchBar->setDelegate(this);

    m_collectionView = new CollectionView(this);
    View::setBackgroundColor(m_collectionView->viewport(), BrandPalette::lightBackground());
    m_collectionView->registerCell<AddBeneficiaryCell>(AddBeneficiaryCell::identifier);
    m_collectionView->setSectionInset(
        QMargins(addBeneficiaryInset, addBeneficiaryInset, addBeneficiaryInset, addBeneficiaryInset));
    m_collectionView->setMinimumLineSpacing(10);
    m_collectionView->setMinimumInteritemSpacing(10);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);

    NVEmptyView *empty = emptyView();
    RetryEmptyView::setup(empty, QStringLiteral("empty_beneficiaries"), [this] { listBeneficiaries(); });
    setCustomEmptyViewForEmptyDataset(empty);
    m_collectionView->setEmptyDataSetSource(this);
    m_collectionView->setEmptyDataSetDelegate(this);
}

void AddBeneficiaryViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // A resize may arrive before setupView has run. The grid is the last of the three views to be
    // created, so once it exists the other two do as well.
    if (!m_collectionView)
        return;
    m_segmentedControl->setGeometry(10, 8, width() - 20, addBeneficiarySegmentHeight);
    // The search bar starts at 8 + 30 + 4 = 42, and the grid takes the height left below it.
    const int searchTop = 8 + addBeneficiarySegmentHeight + 4;
    m_searchBar->setGeometry(0, searchTop, width(), SearchBar::height);
    const int gridTop = searchTop + SearchBar::height;
    m_collectionView->setGeometry(0, gridTop, width(), height() - gridTop);
}

void AddBeneficiaryViewController::listBeneficiaries()
{
    showLoader();
    call(
        std::make_shared<ListBeneficiaries>(),
        [this](const QVariant &result) {
            RetryEmptyView::showLoaded(this, NVLocalized("BENEFICIARY_EMPTY"));
            m_listed = true;
            m_beneficiaryArray = ResultModels::listOf<BeneficiaryWrapper>(result);
            // The offers are applied to the loaded list, so a predicate set later has no effect
            // until the next load.
            if (m_offers)
                m_beneficiaryArray.removeIf([this](const auto &beneficiary) { return !m_offers(*beneficiary); });
            const IndexedCollation collation = IndexedCollation::currentCollation();
            // Stable, so beneficiaries whose names compare equal keep the order in which the
            // server sent them.
            std::stable_sort(
                m_beneficiaryArray.begin(), m_beneficiaryArray.end(),
                [&collation](const auto &a, const auto &b) { return collation.compare(a->name, b->name) < 0; });
            // m_items is a list of its own and still holds the previous load; this derives it
            // again and reloads the grid.
            didPressSegmentedControl();
        },
        [this](const Error &) {
            // Cleared so that a segment change after a failure does not replace the failure's text
            // with an empty-list text. Beneficiaries from an earlier load are kept.
            m_listed = false;
            RetryEmptyView::showFailed(this);
            m_collectionView->reloadData();
        });
}

void AddBeneficiaryViewController::didPressSegmentedControl()
{
    const bool recent = m_segmentedControl->selectedSegmentIndex() == recentSegment;
    m_items = recent ? m_recentBeneficiaryArray : m_beneficiaryArray;
    // An empty segment says what it lacks: no recent ones is not no beneficiaries at all.
    if (m_listed)
        emptyView()->emptyLabel()->setText(
            NVLocalized(recent && !m_beneficiaryArray.isEmpty() ? "BENEFICIARY_RECENT_EMPTY" : "BENEFICIARY_EMPTY"));
    // Runs even without a search, because it also reloads the grid. With a search under way, the
    // typed text is applied to the new segment.
    filterContentForSearchText(m_searchBar->text());
}

void AddBeneficiaryViewController::filterContentForSearchText(const QString &text)
{
    // Starts again from m_items, not from the last results, so deleting a character brings back
    // the cards it had excluded.
    m_searchResults.clear();
    for (const auto &beneficiary : std::as_const(m_items)) {
        if (TextSearch::matches(beneficiary->name, text))
            m_searchResults.append(beneficiary);
    }
    m_collectionView->reloadData();
}

int AddBeneficiaryViewController::numberOfItemsInSection(CollectionView *, int)
{
    return int(shown().size());
}

CollectionViewCell *AddBeneficiaryViewController::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                         const IndexPath &indexPath)
{
    auto *cell = static_cast<AddBeneficiaryCell *>(
        collectionView->dequeueReusableCell(AddBeneficiaryCell::identifier, indexPath));
    cell->setBene(shown().at(indexPath.item()), sessionPictures());
    return cell;
}

QSize AddBeneficiaryViewController::sizeForItemAtIndexPath(CollectionView *, const IndexPath &)
{
    // The inset is taken off on both sides, as in the section inset: a width of 360 gives a card
    // of 320, which fills its row.
    return QSize(width() - 2 * addBeneficiaryInset, AddBeneficiaryCell::height);
}

void AddBeneficiaryViewController::willDisplayCell(CollectionView *, CollectionViewCell *cell, const IndexPath &)
{
    auto *card = static_cast<AddBeneficiaryCell *>(cell);
    card->selectCell(card->isCellSelected());
}

void AddBeneficiaryViewController::didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    // One choice: the chooser is on its way out.
    if (m_selectedBene)
        return;
    // The card's own beneficiary: the list behind the grid may have changed since the card was filled.
    auto *card = static_cast<AddBeneficiaryCell *>(collectionView->cellForItemAtIndexPath(indexPath));
    if (!card || !card->bene())
        return;
    card->selectCell(true);
    // Kept before the delegate is told, so a further tap during that call or while the screen
    // leaves is ignored. It is not reset, so one chooser gives one choice.
    m_selectedBene = card->bene();
    // m_delegate is a plain pointer and stays set after its object is destroyed; m_delegateObject
    // turns null then.
    if (m_delegate && m_delegateObject)
        m_delegate->didSelectBeneficiary(m_selectedBene);
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

bool AddBeneficiaryViewController::searchBarShouldBeginEditing(SearchBar *searchBar)
{
    // Both settings precede the filter because it reloads the grid: the reload must read
    // m_searchResults, and a search without matches must not bring up the empty view.
    m_searchBarActive = true;
    setShowEmptyDataset(false);
    filterContentForSearchText(searchBar->text());
    return true;
}

void AddBeneficiaryViewController::searchBarTextDidBeginEditing(SearchBar *searchBar)
{
    searchBar->setShowsCancelButton(true);
}

void AddBeneficiaryViewController::searchBarTextDidEndEditing(SearchBar *)
{
    // The cards stay on screen until the grid reloads next.
    m_searchBarActive = false;
    setShowEmptyDataset(true);
}

void AddBeneficiaryViewController::textDidChange(SearchBar *, const QString &text)
{
    filterContentForSearchText(text);
}

void AddBeneficiaryViewController::searchBarSearchButtonClicked(SearchBar *searchBar)
{
    searchBar->endEditing();
}

void AddBeneficiaryViewController::searchBarCancelButtonClicked(SearchBar *searchBar)
{
    // Cleared ahead of the reload, so the grid is filled from the whole segment again.
    m_searchBarActive = false;
    searchBar->endSearch();
    m_collectionView->reloadData();
}
