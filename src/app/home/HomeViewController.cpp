/*
 * Loads the dashboard and shows it as two totals in a chosen currency and a table of the last
 * movements. viewDidLoad builds the views and then calls getAllItems; its reply goes to
 * dashboardArrived or setupEmptyViewForError, and both refill the views through prepareTablesData
 * and setupView. m_home holds the last dashboard that arrived, and the table, the currency choice
 * and the alerts shortcut read from it or from what was copied out of it. The unread counts live
 * in the session, so showBadges can refresh them whenever the screen appears.
 */
#include "app/home/HomeViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/home/HomeHeader.h"
#include "app/home/HomeLastMovsCell.h"
#include "app/home/HomeShortcutButton.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/AlertsReceiver.h"
#include "app/shell/Mivra.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/models/accounts/AssetWrapper.h"
#include "client/models/accounts/MovementWrapper.h"
#include "client/models/dashboard/AccountAssetWrapper.h"
#include "client/models/dashboard/DashboardWrapper.h"
#include "client/models/dashboard/IntegratedPositionWrapper.h"
#include "client/models/dashboard/MovementPageWrapper.h"
#include "client/models/messages/AlertWrapper.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/requests/accounts/DashboardService.h"
#include "client/requests/profile/ImageDownloadService.h"
#include "client/session/Session.h"
#include "platform/Decimal.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "ui/controls/NVBadgeView.h"
#include "ui/controls/ZELUIButtonWIthTableView.h"
#include "ui/extensions/ImageFilters.h"
#include "ui/format/PositionFigure.h"
#include "ui/style/BrandPalette.h"

#include <QImage>
#include <QLabel>

namespace {

// These offsets build on each other in layoutViews: the shortcuts end at 64 + 44 = 108, the first
// total starts at 128 and the second at 128 + 70 = 198.
constexpr int homeMargin = 20;
constexpr int shortcutsTop = 64;
constexpr int shortcutHeight = 44;
constexpr int totalsTop = 128;
constexpr int totalHeight = 70;
constexpr int currencyButtonWidth = 96;
constexpr int currencyButtonHeight = 32;
constexpr int homeArrowSide = 16;

// The image in the colour: its shape alone for a line image, its shading kept for a filled one.
QPixmap tinted(const QString &imageName, const QColor &color,
               ImageFilters::BlendMode mode = ImageFilters::SourceInBlendMode)
{
    return QPixmap::fromImage(ImageFilters::imageWithColorFilter(imageNamed(imageName), color, mode));
}

constexpr int totalPixelSize = 28;

// A total of the position, or why it cannot be worked out.
void showTotal(QLabel *label, const std::shared_ptr<AssetWrapper> &total,
               const QList<std::shared_ptr<AccountAssetWrapper>> &entries)
{
    // A missing total is passed on as NaN, a figure that cannot be shown, along with the reason
    // worked out from the entries.
    PositionFigure::show(label, total ? total->amountDecimal() : Decimal::nan(),
                         PositionFigure::totalUnknownReason(entries), totalPixelSize);
}

// The title of a total, with the currency when there is one.
QString totalTitle(const char *key, const QString &currency)
{
    // Without a currency the placeholder becomes empty, and trimming removes a space left at the
    // end of the title.
    return NVLocalized(key).arg(currency).trimmed();
}

QLabel *boldLabel(QWidget *parent, int pixelSize, const QColor &color)
{
    QLabel *label = View::plainLabel(parent, pixelSize, color);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The customer's picture, kept with the session; the screen does not wait for it and its failures reach no
// screen.
void loadProfilePic(GenericViewController *screen)
{
    // The failure handler is left empty on purpose of the call being optional: the screen is
    // complete without the picture.
    screen->call(std::make_shared<ImageDownloadService>(),
                 [screen](const QVariant &result) {
                     const QImage picture = result.value<QImage>();
                     // A reply that holds no image is dropped, so it does not replace a picture
                     // the session already keeps.
                     if (!picture.isNull())
                         screen->session()->keepProfilePicture(picture);
                 },
                 {}, {.telling = GenericViewController::sessionCodesOnly()});
}

} // namespace

HomeViewController::HomeViewController(SessionCalls &calls, QWidget *parent) : GenericViewController(calls, parent) {}

HomeViewController::~HomeViewController()
{
    // The button is a child, deleted only after this part of the screen has gone.
    if (m_currencyBtn)
        m_currencyBtn->setDelegate(nullptr);
}

void HomeViewController::connectShortcut(HomeShortcutButton *button, const QString &screen,
                                         void (HomeViewController::*action)())
{
    // Until its screen is built a shortcut does nothing, rather than open the factory's fallback: a second home.
    if (StoryboardNorvik::hasScreen(screen))
        connect(button, &QAbstractButton::clicked, this, action);
}

void HomeViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::brandGreen());
    setTitle(NVLocalized("HOME"));

    m_nameLabel = boldLabel(this, 22, Qt::white);
    m_alertBtn = new HomeShortcutButton(QStringLiteral("home_alerts"), NVLocalized("HOME_ALERTS"), this);
    connectShortcut(m_alertBtn, ScreenId::alertsViewController, &HomeViewController::alertsBtnPressed);
    m_messagesBtn = new HomeShortcutButton(QStringLiteral("home_messages"), NVLocalized("HOME_MESSAGES"), this);
    connectShortcut(m_messagesBtn, ScreenId::messagesListViewController, &HomeViewController::messagesBtnPressed);
    // Makes the currency button and the total labels, which layoutViews and setupView use without
    // checking them for null.
    setupTotals();

    m_movementsTableView = new TableView(this);
    View::setBackgroundColor(m_movementsTableView, Qt::white);
    m_movementsTableView->setAllowsSelection(false);
    m_movementsTableView->setSeparatorColor(BrandPalette::lightBackground());
    // The cell type is registered before the table gets its data source, since
    // cellForRowAtIndexPath dequeues by this identifier.
    m_movementsTableView->registerCell<HomeLastMovsCell>(QString::fromLatin1(HomeLastMovsCell::identifier));
    // A hidden cell that is never a row of the table: heightForRowAtIndexPath fills it to measure
    // how tall a movement will be.
    m_sizingCell = new HomeLastMovsCell(this);
    m_sizingCell->hide();
    m_movementsTableView->setDataSource(this);
    m_movementsTableView->setDelegate(this);

    setupEmptyView();
    // Needs both shortcut buttons, as each badge is attached to a button's icon.
    setupBadges();
    layoutViews();
    // Comes last, because the handlers of the call fill the views made above.
    getAllItems();
}

void HomeViewController::setupTotals()
{
    // Two small makers keep the titles and the figures of both totals alike.
    const auto title = [this] { return View::plainLabel(this, 14, BrandPalette::lightGreen()); };
    const auto total = [this] { return boldLabel(this, totalPixelSize, Qt::white); };
    m_middleViewTopLabel = title();
    m_middleViewBottomLabel = total();
    m_bottomViewTopLabel = title();
    m_bottomViewBottomLabel = total();

    m_currencyBtn = new ZELUIButtonWIthTableView(this);
    m_currencyBtn->setDelegate(this);
    m_currencyBtn->setCornerRadius(6);
    m_currencyBtn->setNormalBorderColor(Qt::white);
    m_currencyBtn->setHighlitedBorderColor(Qt::white);
    m_currencyBtn->setHighlitedBackgroundColor(BrandPalette::secondaryGreen());
    m_currencyBtn->setTitleColor(Qt::white);
    // The arrow sits at the right end, the title left of it.
    auto *arrow = new QLabel(m_currencyBtn);
    arrow->setPixmap(tinted(QStringLiteral("arrow_down"), Qt::white));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    // With a button of 96 by 32 and an arrow of 16, the arrow sits at x = 96 - 16 - 8 = 72 and y =
    // (32 - 16) / 2 = 8.
    arrow->setGeometry(currencyButtonWidth - homeArrowSide - 8, (currencyButtonHeight - homeArrowSide) / 2,
                       homeArrowSide, homeArrowSide);
    // Hidden until setupViewForIntegratedPos has a position whose currency it can show.
    m_currencyBtn->hide();
}

void HomeViewController::setupEmptyView()
{
    NVEmptyView *panel = emptyView();
    View::setBackgroundColor(panel, BrandPalette::brandGreen());
    QPalette palette = panel->emptyLabel()->palette();
    palette.setColor(QPalette::WindowText, BrandPalette::badgeYellow());
    panel->emptyLabel()->setPalette(palette);
    panel->emptyImageView()->setPixmap(
        tinted(QStringLiteral("empty_operations"), BrandPalette::badgeYellow(), ImageFilters::ColorBlendMode));
    ZELUIButton *retry = panel->emptyButton();
    retry->setCornerRadius(10);
    retry->setNormalBorderColor(BrandPalette::badgeYellow());
    retry->setHighlitedBorderColor(BrandPalette::badgeYellow());
    retry->setNormalTintColor(BrandPalette::badgeYellow());
    retry->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    retry->setTitleColor(BrandPalette::badgeYellow());
    retry->setText(View::buttonTitle(NVLocalized("RETRY_BUTTON")));
    QFont font = retry->font();
    font.setPixelSize(16);
    retry->setFont(font);
    // This method must run just once per screen: a second connection would make one click load the
    // dashboard twice.
    connect(retry, &QAbstractButton::clicked, this, &HomeViewController::getAllItems);
    panel->hide();
}

void HomeViewController::setupBadges()
{
    m_alertsBadge = new NVBadgeView(m_alertBtn->imageView());
    m_messagesBadge = new NVBadgeView(m_messagesBtn->imageView());
    for (NVBadgeView *badge : {m_alertsBadge, m_messagesBadge}) {
        badge->setTextColor(BrandPalette::brandGreen());
        badge->setBadgeColor(BrandPalette::badgeYellow());
    }
}

void HomeViewController::showBadges()
{
    const Session *running = session();
    // Without a session both counts fall back to 0.
    m_alertsBadge->setBadgeValue(running ? running->unreadAlerts() : 0);
    m_messagesBadge->setBadgeValue(running ? running->unreadMessages() : 0);
}

void HomeViewController::viewDidAppear(bool animated)
{
    GenericViewController::viewDidAppear(animated);
    Mivra::setupNavigationBar(this);
    // Read again on each appearance, since the counts in the session may have changed while
    // another screen was in front.
    showBadges();
}

void HomeViewController::viewDidDisappear(bool animated)
{
    GenericViewController::viewDidDisappear(animated);
    // Taken away while loading (the session ended): its reply will change nothing, so the loader goes now.
    if (m_loading)
        hideLoader();
}

void HomeViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    layoutViews();
}

void HomeViewController::layoutViews()
{
    // A resize can come before viewDidLoad has made the views; m_nameLabel, null until then, tells
    // the two cases apart.
    if (!m_nameLabel)
        return;
    const int inner = width() - 2 * homeMargin;
    m_nameLabel->setGeometry(homeMargin, 16, inner, 32);
    // Two equal buttons with 15 between them: at a width of 375, inner is 335 and each button 160,
    // so they start at 20 and 195.
    const int shortcutWidth = (inner - 15) / 2;
    m_alertBtn->setGeometry(homeMargin, shortcutsTop, shortcutWidth, shortcutHeight);
    m_messagesBtn->setGeometry(width() - homeMargin - shortcutWidth, shortcutsTop, shortcutWidth, shortcutHeight);
    // Stops 10 short of the currency button, which shares this line at the right.
    m_middleViewTopLabel->setGeometry(homeMargin, totalsTop, inner - currencyButtonWidth - 10, 20);
    m_middleViewBottomLabel->setGeometry(homeMargin, totalsTop + 22, inner, 36);
    m_currencyBtn->setGeometry(width() - homeMargin - currencyButtonWidth, totalsTop - 6, currencyButtonWidth,
                               currencyButtonHeight);
    const int bottomTop = totalsTop + totalHeight;
    m_bottomViewTopLabel->setGeometry(homeMargin, bottomTop, inner, 20);
    m_bottomViewBottomLabel->setGeometry(homeMargin, bottomTop + 22, inner, 36);
    const int tableTop = bottomTop + totalHeight + 4;
    // The table starts at 198 + 70 + 4 = 272 and takes the rest; on a screen lower than that its
    // height is 0, not negative.
    m_movementsTableView->setGeometry(0, tableTop, width(), qMax(0, height() - tableTop));
    // The panel covers the totals and the movements; the welcome and the shortcuts stay.
    const int panelTop = shortcutsTop + shortcutHeight + 8;
    emptyView()->setGeometry(0, panelTop, width(), qMax(0, height() - panelTop));
}

// Runs when the view loads and again for the retry button. m_loading is true from here until a
// reply, and both handlers clear it before they do anything else. Each of them ends in hideLoader,
// which pairs with the showLoader here.
void HomeViewController::getAllItems()
{
    showLoader();
    m_loading = true;
    call(
        std::make_shared<DashboardService>(),
        [this](const QVariant &result) {
            m_loading = false;
            // A success without a dashboard is a dashboard with nothing in it.
            auto dashboard = std::dynamic_pointer_cast<DashboardWrapper>(result.value<WrapperPtr>());
            dashboardArrived(dashboard ? dashboard : std::make_shared<DashboardWrapper>());
        },
        [this](const Error &) {
            m_loading = false;
            setupEmptyViewForError();
        },
        {.kind = QByteArrayLiteral("dashboard")});
}

// The order matters: the alerts are counted into the session before showBadges reads the counts,
// and m_home is set before the table and the totals are filled from it. The panel is hidden here
// because a retry may have followed a failure.
void HomeViewController::dashboardArrived(const std::shared_ptr<DashboardWrapper> &dashboard)
{
    session()->setHome(dashboard);
    m_home = dashboard;
    session()->setUnreadAlerts(AlertWrapper::unreadCount(dashboard->alerts));
    showBadges();
    emptyView()->hide();
    prepareTablesData();
    setupView();
    // The picture is cosmetic: the loader does not wait for it.
    hideLoader();
    loadProfilePic(this);
}

// Shows the panel over the totals and the movements but keeps m_home, so a failed load does not
// discard an earlier dashboard. The views are still refilled, which also sets the welcome line
// above the panel.
void HomeViewController::setupEmptyViewForError()
{
    // The screen base says the reason in the panel.
    NVEmptyView *panel = emptyView();
    panel->show();
    panel->raise();
    // With the dashboard held before, if any, and the last known counts.
    showBadges();
    prepareTablesData();
    setupView();
    // Has to follow setupView, which makes the button visible again when an earlier dashboard has
    // a position.
    m_currencyBtn->hide();
    hideLoader();
}

// Copies the movements out of m_home and offers one currency per position, in the order of the
// positions. Without a dashboard both lists are empty, which clears the table and the choice.
// reloadData comes after m_lastMovs is set, as the table's row methods read that list.
void HomeViewController::prepareTablesData()
{
    m_lastMovs =
        m_home && m_home->movementPage ? m_home->movementPage->movements : QList<std::shared_ptr<MovementWrapper>>();
    QStringList currencies;
    if (m_home) {
        for (const auto &position : m_home->integratedPositions)
            currencies.append(position->currency);
    }
    m_currencyBtn->setTableData(currencies);
    m_movementsTableView->reloadData();
}

void HomeViewController::setupView()
{
    const auto customer = session() ? session()->customer() : nullptr;
    m_nameLabel->setText(NVLocalized("HOME_WELCOME_NAME").arg(customer ? customer->alias : QString()));
    // The first position is the one shown at the start, so a reload returns to it even if the
    // customer had chosen another currency.
    const bool anyPosition = m_home && !m_home->integratedPositions.isEmpty();
    setupViewForIntegratedPos(anyPosition ? m_home->integratedPositions.constFirst().get() : nullptr);
}

// Shows one position, or the empty state for null. The pointer is only read during the call and
// not kept; the position belongs to m_home.
void HomeViewController::setupViewForIntegratedPos(const IntegratedPositionWrapper *position)
{
    // Without a position there is nothing to total and nothing to choose.
    m_currency = position ? position->currency : QString();
    m_currencyBtn->setVisible(position != nullptr);
    if (position)
        m_currencyBtn->setText(m_currency);
    // The currency goes into both titles, so m_currency must be set before this line.
    m_middleViewTopLabel->setText(totalTitle("HOME_TOTAL_ACTIVES", m_currency));
    showTotal(m_middleViewBottomLabel, position ? position->totalAssets : nullptr,
              position ? position->accountAssets : QList<std::shared_ptr<AccountAssetWrapper>>());
    m_bottomViewTopLabel->setText(totalTitle("HOME_TOTAL_PASSIVES", m_currency));
    showTotal(m_bottomViewBottomLabel, position ? position->totalDebt : nullptr,
              position ? position->accountDebts : QList<std::shared_ptr<AccountAssetWrapper>>());
}

void HomeViewController::didSelectData(ZELUIButtonWIthTableView *, const QString &data)
{
    if (!m_home)
        return;
    // An exact match: one currency code may contain another.
    for (const auto &position : m_home->integratedPositions) {
        // Case is ignored, so "eur" finds "EUR", but the whole code must match. The first match
        // wins, and a currency that matches no position leaves the totals as they are.
        if (position->currency.compare(data, Qt::CaseInsensitive) == 0) {
            setupViewForIntegratedPos(position.get());
            return;
        }
    }
}

int HomeViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_lastMovs.size());
}

TableViewCell *HomeViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The cast relies on viewDidLoad having registered HomeLastMovsCell under this same
    // identifier.
    auto *cell = static_cast<HomeLastMovsCell *>(
        tableView->dequeueReusableCell(QString::fromLatin1(HomeLastMovsCell::identifier), indexPath));
    // value() gives a null movement for a row outside the list, which setMov accepts.
    cell->setMov(m_lastMovs.value(indexPath.row()));
    return cell;
}

int HomeViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // The movement must be set before the height is asked for, since fittingHeight measures the
    // texts the cell holds.
    m_sizingCell->setMov(m_lastMovs.value(indexPath.row()));
    // Measured at the width of the viewport, where the rows are drawn, as a description wraps
    // differently at another width. rowHeight is the least: a short movement gets it, a long
    // description gets more.
    return std::max(rowHeight, m_sizingCell->fittingHeight(m_movementsTableView->viewport()->width()));
}

int HomeViewController::heightForHeaderInSection(TableView *, int)
{
    return headerHeight;
}

QWidget *HomeViewController::viewForHeaderInSection(TableView *, int)
{
    // A new header for each request, handed to the table without a parent.
    return new HomeHeader(NVLocalized("LAST_MOVEMENTS"));
}

void HomeViewController::alertsBtnPressed()
{
    NavigationController *navigation = navigationController();
    // Checked before the screen is made, so that no screen is created with nowhere to go.
    if (!navigation)
        return;
    ViewController *screen = StoryboardNorvik::instantiateViewController(ScreenId::alertsViewController);
    // The alerts are handed over before the push. A screen that is no AlertsReceiver, or a press
    // with no dashboard held, still opens the screen, just without them.
    if (auto *receiver = dynamic_cast<AlertsReceiver *>(screen); receiver && m_home)
        receiver->setAlerts(m_home->alerts);
    navigation->pushViewController(screen, true);
}

void HomeViewController::messagesBtnPressed()
{
    // As with the alerts, nothing is made without a navigation controller; this screen is opened
    // without data from the dashboard.
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(
            StoryboardNorvik::instantiateViewController(ScreenId::messagesListViewController), true);
}
