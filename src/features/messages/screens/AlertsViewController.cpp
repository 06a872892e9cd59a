/*
 * Loads the customer's alerts into a table under a paged banner and reports them back to the bank
 * as read. A successful load replaces m_alerts, refills the table, updates the session's unread
 * count and then sends one mark per new alert. Each mark the bank accepts goes into m_markTaken,
 * which lowers the count and changes the row without another load. The alert objects themselves
 * are left as received, so the unread state has to be asked of isShownUnread and not of the alert
 * alone.
 */
#include "features/messages/screens/AlertsViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/base/RetryEmptyView.h"
#include "app/shell/Mivra.h"
#include "client/core/ResultModels.h"
#include "client/models/messages/AlertWrapper.h"
#include "client/requests/messages/EditAlert.h"
#include "client/requests/messages/ListAlerts.h"
#include "client/session/Session.h"
#include "features/messages/cells/AlertsCell.h"
#include "features/messages/cells/NVPubView.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/PageControl.h"
#include "platform/views/PagingScrollView.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "platform/views/Window.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

#include <algorithm>

namespace {

constexpr double fadeSeconds = 0.1;

} // namespace

AlertsViewController::AlertsViewController(SessionCalls &calls, QWidget *parent) : GenericViewController(calls, parent)
{
}

// Both the header's height in setupView and the top of the empty view in resizeEvent come from
// here, which is what makes the two meet. Without a key window the phone's default height decides.
int AlertsViewController::bannerHeight()
{
    const Window *window = Window::keyWindow();
    const int display = window ? window->height() : Window::phoneHeight;
    return display == 667 || display == 736 ? 200 : 160;
}

// Only stores the rows and reloads nothing; rows given before the view loads are in place when the
// table gets its data source.
void AlertsViewController::setAlerts(const QList<std::shared_ptr<AlertWrapper>> &alerts)
{
    m_alerts = alerts;
}

void AlertsViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    navigationItem()->setTitle(NVLocalized("ALERTS"));
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    setupView();
    // Both setups come before getAlerts, because its reply handlers use the table and the empty
    // view.
    setupEmptyView();
    getAlerts();
}

void AlertsViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    Mivra::setupNavigationBarAtRoot(this);
}

void AlertsViewController::setupView()
{
    const int width = Window::keyWindow() ? Window::keyWindow()->width() : Window::phoneWidth;
    const int height = bannerHeight();

    m_tableView = new TableView(this);
    View::setBackgroundColor(m_tableView->viewport(), BrandPalette::lightBackground());
    m_tableView->registerCell<AlertsCell>(AlertsCell::identifier);

    auto *header = new QWidget(this);
    header->resize(width, height);
    m_scrollView = new PagingScrollView(header);
    m_scrollView->setGeometry(0, 0, width, height);
    m_pubView = new NVPubView(width, height);
    m_scrollView->setWidget(m_pubView);
    // Integer division gives the page: with a viewport 375 wide, offset 374 is still page 0 and
    // 375 is page 1. The max avoids dividing by zero while the viewport has no width. The lambda
    // uses m_pageControl, which is made just below, so nothing may scroll the banner before that.
    connect(m_scrollView, &PagingScrollView::didScroll, this,
            [this](int x) { m_pageControl->setCurrentPage(x / std::max(1, m_scrollView->viewport()->width())); });

    m_pageControl = new PageControl(header);
    m_pageControl->setGeometry(width / 2 - 50, height - 40, 100, 50);
    m_pageControl->setNumberOfPages(NVPubView::pages);
    m_pageControl->setPageIndicatorTintColor(BrandPalette::lightBackground());
    m_pageControl->setCurrentPageIndicatorTintColor(BrandPalette::brandGreen());
    m_pageControl->raise();

    m_tableView->setTableHeaderView(header);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

void AlertsViewController::setupEmptyView()
{
    m_nvEmptyView = new NVEmptyView(this);
    RetryEmptyView::setup(m_nvEmptyView, QStringLiteral("empty_alerts"), [this] { getAlerts(); });
    m_nvEmptyView->hide();
}

void AlertsViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    if (!m_tableView)
        return;
    m_tableView->setGeometry(rect());
    // Over the list area under the banner.
    const int top = bannerHeight();
    // A screen lower than the banner gives height 0 and not a negative one.
    m_nvEmptyView->setGeometry(0, top, width(), std::max(0, height() - top));
}

void AlertsViewController::getAlerts()
{
    showLoader();
    call(
        std::make_shared<ListAlerts>(),
        [this](const QVariant &result) {
            hideLoader();
            // The new list has to be stored first, as the empty view, the reload, the count and
            // the marks below all read m_alerts.
            m_alerts = ResultModels::listOf<AlertWrapper>(result);
            m_nvEmptyView->emptyButton()->hide();
            m_nvEmptyView->emptyLabel()->setText(NVLocalized("ALERTS_EMPTY"));
            m_nvEmptyView->setVisible(m_alerts.isEmpty());
            m_nvEmptyView->raise();
            m_tableView->reloadData();
            countUnread();
            markShownAlertsAsRead();
        },
        [this](const Error &) {
            // The screen base says the reason, with the retry, in the empty view.
            hideLoader();
            // Rows from an earlier load stay in m_alerts; the empty view is raised over them.
            m_nvEmptyView->show();
            m_nvEmptyView->raise();
        });
}

// Passes over alerts that are already read, have no identifier or had their mark sent before.
void AlertsViewController::markShownAlertsAsRead()
{
    for (const std::shared_ptr<AlertWrapper> &alert : std::as_const(m_alerts)) {
        const QString identifier = alert->identifer;
        if (!alert->isUnread() || identifier.isEmpty() || m_markSent.contains(identifier))
            continue;
        // Recorded before the call, so that a reload or a duplicate alert does not send a second
        // mark while the first is under way. Nothing takes the identifier out again, so this
        // screen sends each mark once, even if it fails.
        m_markSent.insert(identifier);
        // Its failure is not told and changes nothing on screen; a code that ends the session still acts.
        call(std::make_shared<EditAlert>(identifier, true),
             [this, identifier](const QVariant &) {
                 // The identifier goes in before the recount, which would otherwise still include
                 // this alert.
                 m_markTaken.insert(identifier);
                 countUnread();
                 showAsRead(identifier);
             },
             {}, {.telling = sessionCodesOnly()});
    }
}

bool AlertsViewController::isShownUnread(const AlertWrapper &alert) const
{
    return alert.isUnread() && !m_markTaken.contains(alert.identifer);
}

// Five alerts sent as unread, two of them with an accepted mark, set the session's count to 3.
void AlertsViewController::countUnread()
{
    const qint64 unread =
        std::count_if(m_alerts.cbegin(), m_alerts.cend(), [this](const auto &alert) { return isShownUnread(*alert); });
    session()->setUnreadAlerts(unread);
}

// Goes on after a match, since several rows may carry the same identifier. A row without a cell is
// skipped; it gets the right look from isShownUnread when it is filled.
void AlertsViewController::showAsRead(const QString &identifier)
{
    for (int row = 0; row < m_alerts.size(); ++row) {
        if (m_alerts.at(row)->identifer != identifier)
            continue;
        if (auto *cell = qobject_cast<AlertsCell *>(m_tableView->cellForRowAtIndexPath(IndexPath::forRow(row, 0))))
            cell->setUnread(false);
    }
}

int AlertsViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_alerts.size());
}

TableViewCell *AlertsViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The cast relies on setupView having registered AlertsCell under this identifier.
    auto *cell = static_cast<AlertsCell *>(tableView->dequeueReusableCell(AlertsCell::identifier, indexPath));
    const std::shared_ptr<AlertWrapper> &alert = m_alerts.at(indexPath.row());
    cell->setDescription(alert->alertDescription);
    cell->setUnread(isShownUnread(*alert));
    return cell;
}

int AlertsViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return TableView::automaticDimension;
}

// Shows the dots only while the list rests at its top, give or take one point: offset 1 fades them
// in, offset 2 fades them out.
void AlertsViewController::scrollViewDidScroll(ListView *scrollView)
{
    const int offset = scrollView->contentOffset().y();
    const qreal opacity = offset >= -1 && offset <= 1 ? 1.0 : 0.0;
    ViewAnimation::animate(ViewEffect::of(m_pageControl), "opacity", opacity, fadeSeconds);
}
