/*
 * Loads the lines of a detail sheet and lays them out below its bar. A subclass supplies the
 * request through detailService(); loadDetail() runs it on each appearance and again from the
 * retry. The reply goes to the base class through setWrapper() before the collection is reloaded.
 */
#include "features/accounts/screens/DetailSheetViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/base/RetryEmptyView.h"
#include "client/core/RestService.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/GenericDetailWrapper.h"
#include "features/accounts/screens/SheetBar.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/View.h"

DetailSheetViewController::DetailSheetViewController(SessionCalls &calls, QWidget *parent)
    : GenericDetailViewController(calls, parent)
{
}

void DetailSheetViewController::viewDidLoad()
{
    GenericDetailViewController::viewDidLoad();
    View::setBackgroundColor(this, Qt::white);
    m_navBar = SheetBar::make(this, NVLocalized("MOVEMENT_DETAIL"));
    RetryEmptyView::setup(emptyView(), QStringLiteral("empty_movs"), [this] { loadDetail(); });
    View::setBackgroundColor(emptyView(), Qt::white);
    // The bar did not exist at earlier resizes, so the views are placed once here; the null event
    // keeps the base handler out of it.
    resizeEvent(nullptr);
}

void DetailSheetViewController::viewDidAppear(bool animated)
{
    GenericDetailViewController::viewDidAppear(animated);
    loadDetail();
}

void DetailSheetViewController::loadDetail()
{
    const std::shared_ptr<RestService> service = detailService();
    // Without a request the sheet stays as it is, with no loader to take down.
    if (!service)
        return;
    // A retry starts from the failure view, which must not cover the new lines.
    emptyView()->hide();
    showLoader();
    call(
        service,
        [this](const QVariant &result) {
            hideLoader();
            if (const auto detail = ResultModels::modelOf<GenericDetailWrapper>(result)) {
                setWrapper(detail);
                collectionView()->reloadData();
            }
        },
        [this](const Error &) {
            // The screen base says the reason here, with the retry.
            hideLoader();
            emptyView()->show();
            emptyView()->raise();
        });
}

void DetailSheetViewController::resizeEvent(QResizeEvent *event)
{
    if (event)
        GenericDetailViewController::resizeEvent(event);
    // Qt may deliver a resize before viewDidLoad() has made the bar.
    if (!m_navBar)
        return;
    m_navBar->setGeometry(0, 0, width(), SheetBar::sheetBarHeight);
    collectionView()->setGeometry(collectionFrame());
    emptyView()->setGeometry(collectionFrame());
}

QRect DetailSheetViewController::collectionFrame() const
{
    // Only the top edge moves down, so the area ends with the sheet.
    return rect().adjusted(0, SheetBar::sheetBarHeight, 0, 0);
}
