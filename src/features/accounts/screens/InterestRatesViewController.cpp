/*
 * Loads the term-deposit rates into m_rates and shows them as full-width cards in a collection
 * view, for which this screen is data source and delegate. The list reads m_rates whenever it asks
 * for a count or a cell, so loadRates changes the rates first and reloads the list right after.
 * The flag for the empty state is also set before the reload: off after an answer with rates data,
 * on after a failure.
 */
#include "features/accounts/screens/InterestRatesViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/base/RetryEmptyView.h"
#include "app/shell/Mivra.h"
#include "client/core/ResultModels.h"
#include "client/models/deposits/InterestRatesWrapper.h"
#include "client/models/deposits/RateWrapper.h"
#include "client/requests/deposits/ListInterestRatesService.h"
#include "features/accounts/cells/InterestRateCell.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

InterestRatesViewController::InterestRatesViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void InterestRatesViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    m_collectionView = new CollectionView(this);
    // A scroll area draws its content on the viewport, so that needs the colour as well.
    View::setBackgroundColor(m_collectionView->viewport(), BrandPalette::lightBackground());
    // Must come before the first reload, since cellForItemAtIndexPath asks for cells by this
    // identifier.
    m_collectionView->registerCell<InterestRateCell>(InterestRateCell::identifier);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);

    NVEmptyView *empty = emptyView();
    RetryEmptyView::setup(empty, QStringLiteral("empty_movs"), [this] { loadRates(); });
    // The panel just given a retry button is the one the list shows when it has no cards.
    setCustomEmptyViewForEmptyDataset(empty);
    m_collectionView->setEmptyDataSetSource(this);
    m_collectionView->setEmptyDataSetDelegate(this);
    // While the first request runs the list has no cards; this keeps the failure panel from
    // showing in the meantime.
    setShowEmptyDataset(false);
    loadRates();
}

// The navigation bar is set up at each appearance, not just once at load.
void InterestRatesViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    Mivra::setupNavigationBar(this);
}

void InterestRatesViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // The list is null until viewDidLoad has run, and a resize may come earlier.
    if (m_collectionView)
        m_collectionView->setGeometry(rect());
}

// Used for the first load and by the retry button; both outcomes take the loader away.
void InterestRatesViewController::loadRates()
{
    showLoader();
    call(
        std::make_shared<ListInterestRatesService>(),
        [this](const QVariant &result) {
            hideLoader();
            if (const auto reply = ResultModels::modelOf<InterestRatesWrapper>(result)) {
                setShowEmptyDataset(false);
                m_rates = reply->rates;
                m_collectionView->reloadData();
            }
        },
        [this](const Error &) {
            // Cards emptied: the screen base says the reason, with a retry, in the empty state.
            hideLoader();
            // Old cards would keep the list from being empty, so the rates are cleared for the
            // panel to show.
            setShowEmptyDataset(true);
            m_rates.clear();
            m_collectionView->reloadData();
        });
}

int InterestRatesViewController::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_rates.size());
}

CollectionViewCell *InterestRatesViewController::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                        const IndexPath &indexPath)
{
    // The cast relies on InterestRateCell being the class registered under this identifier.
    auto *cell =
        static_cast<InterestRateCell *>(collectionView->dequeueReusableCell(InterestRateCell::identifier, indexPath));
    // at() needs an index below the count given by numberOfItemsInSection, so m_rates must not
    // shrink without a reload.
    cell->setRate(m_rates.at(indexPath.item()));
    return cell;
}

QSize InterestRatesViewController::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &)
{
    // One card per row, less the margin on both sides: a viewport of 375 gives cards 325 wide.
    return QSize(collectionView->viewport()->width() - 2 * inset, InterestRateCell::height);
}

QMargins InterestRatesViewController::insetForSectionAtIndex(CollectionView *, int)
{
    return QMargins(inset, inset, inset, inset);
}
