/*
 * Turns the session's menu into a flat list of rows and keeps that list, the collection and the
 * chosen item in step. A press either opens or closes a parent's sub-items, one parent at a time,
 * or replaces the front navigation stack with the item's screen. Row changes go through one batch
 * update, during which presses are ignored; appearance is then refreshed on the visible cells
 * without a reload. When the menu shows again or another menu loads, the rows are rebuilt if
 * needed and the choice is matched to the screen in front. Favourites mode swaps the collection's
 * data source and delegate and leaves the menu rows as they are.
 */
#include "app/menu/MenuViewController.h"

#include "app/menu/MenuAccessGroups.h"
#include "app/menu/MenuCell.h"
#include "app/menu/MenuCountdown.h"
#include "app/menu/MenuFavoritesList.h"
#include "app/menu/MenuHeaderView.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/session/Session.h"
#include "platform/NVLocalized.h"
#include "platform/NotificationCenter.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/RevealViewController.h"
#include "platform/views/ScreenFocus.h"
#include "platform/views/View.h"
#include "ui/controls/NVBadgeView.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/extensions/CircularImage.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int menuItemHeight = 50;
constexpr int bottomInset = 50;

} // namespace

MenuViewController::MenuViewController(NVSessionManager &app, QWidget *parent)
    : GenericViewController(app.calls(), parent),
      m_app(app)
{
}

MenuViewController::~MenuViewController()
{
    // The collection is a child widget and is destroyed by the base class, after this object's own
    // parts are gone; until then it must not call back into them. The pointer is null when the
    // view never loaded.
    if (m_collectionView) {
        m_collectionView->setDataSource(nullptr);
        m_collectionView->setDelegate(nullptr);
    }
}

NVMenuWrapper::Ptr MenuViewController::selectedItem(const ViewController *screen)
{
    RevealViewController *reveal = screen ? screen->revealViewController() : nullptr;
    // The cast gives null when the rear screen is some other controller, so callers need not know
    // what lies behind them.
    const auto *menu = reveal ? qobject_cast<const MenuViewController *>(reveal->rearViewController()) : nullptr;
    return menu ? menu->selectedItem() : nullptr;
}

qint64 MenuViewController::selectedItemIdentifier(const ViewController *screen)
{
    const NVMenuWrapper::Ptr item = selectedItem(screen);
    return item ? item->identifier() : 0;
}

void MenuViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    m_header = new MenuHeaderView(this);
    m_collectionView = new CollectionView(this);
    View::setBackgroundColor(m_collectionView->viewport(), BrandPalette::lightBackground());
    m_collectionView->registerCell<MenuCell>(MenuCell::reuseIdentifier);
    m_collectionView->setMinimumLineSpacing(1);
    m_collectionView->setMinimumInteritemSpacing(1);
    m_collectionView->setSectionInset(QMargins(0, 0, 0, bottomInset));
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    // Needs the collection to exist, since it registers its own cell there. It is not asked for
    // rows until favourites mode makes it the data source.
    m_favorites = new MenuFavoritesList(m_collectionView, this);

    m_messagesBadge = new NVBadgeView(m_header->messagesBtn());
    m_alertsBadge = new NVBadgeView(m_header->alertsBtn());
    for (NVBadgeView *badge : {m_messagesBadge, m_alertsBadge}) {
        badge->setTextColor(BrandPalette::brandGreen());
        badge->setBadgeColor(BrandPalette::badgeYellow());
    }
    m_header->alertsBtn()->setEnabled(false);
    m_header->expiresInInfoLabel()->setText(NVLocalized("SESSION_EXPIRES"));
    m_countdown = new MenuCountdown(m_header->expiresInLabel(), this);
    m_header->photo()->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_header->nameLabel()->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(m_header->messagesBtn(), &QPushButton::clicked, this,
            [this] { openScreen(ScreenId::messagesListViewController); });
    connect(m_header->alertsBtn(), &QPushButton::clicked, this, [this] { openScreen(ScreenId::alertsViewController); });
    connect(m_header->exitBtn(), &QPushButton::clicked, this, [this] { exitBtnPressed(); });
    // It ends the session at once: an early Return as the menu opens must not press it.
    ScreenFocus::setDestructive(m_header->exitBtn());
    connect(m_header->menuBtn(), &QPushButton::clicked, this, [this] { showMenuMode(); });
    connect(m_header->favoritesBtn(), &QPushButton::clicked, this, [this] { showFavoritesMode(); });
    // Takes the finished header; setupView below already calls it, so it has to be made before
    // that.
    m_accessGroups = std::make_unique<MenuAccessGroups>(*this, m_header);
    connect(m_accessGroups.get(), &MenuAccessGroups::groupLeft, this, &MenuViewController::showNewHome);
    // The items of the group the session now acts for take the place of the group left's as they come, the menu
    // open or not (the blank item shown until a first menu comes stays under the finger until the menu shows again).
    NotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(SessionMenu::loadedNotification),
                                                     [this](const NotificationCenter::Notification &) {
                                                         if (m_menuArray.isEmpty())
                                                             return;
                                                         // The rows first, then the choice: followFrontScreen
                                                         // looks for its item among the new rows.
                                                         reloadItemsIfMenuChanged();
                                                         followFrontScreen();
                                                     });

    setupView();
    layoutViews();
    // The rows are built when the menu first shows. Built here, hidden, from a menu already loaded (a first
    // login's), the rows made as the hidden menu took its size were never drawn.
}

void MenuViewController::setupView()
{
    showCustomerName();
    m_accessGroups->load();
    updateUserImage();
    setBadges();
}

void MenuViewController::setBadges()
{
    const Session *running = session();
    const QSize alerts = m_header->alertsBtn()->size();
    // Offsets come from the size the header gave its buttons when it made them. For 36 by 32 the
    // alerts badge gets 8 from the right, and the messages badge 9. Without a session both show a
    // count of zero.
    m_alertsBadge->setRightOffset(alerts.width() * 0.5 - 10);
    m_alertsBadge->setTopOffset(alerts.height() / 3.0 - 5);
    m_alertsBadge->setBadgeValue(running ? running->unreadAlerts() : 0);
    const QSize messages = m_header->messagesBtn()->size();
    m_messagesBadge->setRightOffset(messages.width() * 0.25);
    m_messagesBadge->setTopOffset(messages.height() / 3.0 - 2);
    m_messagesBadge->setBadgeValue(running ? running->unreadMessages() : 0);
}

void MenuViewController::updateUserImage()
{
    const QImage photo = session() ? session()->record()->profilePic : QImage();
    // The empty avatar stands in both without a session and while the session has no picture yet.
    m_header->photo()->setPixmap(CircularImage::circular(
        photo.isNull() ? imageNamed(QStringLiteral("icon_avatar_empty")) : photo, MenuHeaderView::photoSide));
}

void MenuViewController::showCustomerName()
{
    const auto customer = session() ? session()->customer() : nullptr;
    m_header->setName(customer ? customer->alias : QString());
}

void MenuViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    layoutViews();
    // The counts change while the session runs (a conversation read), and the picture arrives after login.
    setBadges();
    updateUserImage();
    // The profile may have saved a new short name meanwhile.
    showCustomerName();
    // A customer whose menu tries all failed is not left without a menu for the whole session.
    if (Session *running = session(); running && running->menu().items().isEmpty() && !running->menu().isLoading())
        running->menu().populate();
    // Must come before followFrontScreen, which searches the rows built here and may replace the
    // choice carried over from the old ones.
    reloadItemsIfMenuChanged();
    followFrontScreen();
    m_countdown->start();
}

void MenuViewController::viewDidDisappear(bool animated)
{
    GenericViewController::viewDidDisappear(animated);
    m_countdown->stop();
}

void MenuViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    layoutViews();
}

int MenuViewController::contentWidth() const
{
    const RevealViewController *reveal = revealViewController();
    // A reveal width of 280.4 in a menu 400 wide gives 280; a menu narrower than the reveal width
    // keeps its own width. Outside a reveal container the whole width counts.
    return reveal ? qMin(width(), qRound(reveal->rearViewRevealWidth())) : width();
}

void MenuViewController::layoutViews()
{
    // A resize can arrive before viewDidLoad has made the views.
    if (!m_header)
        return;
    const int w = contentWidth();
    m_header->setGeometry(0, 0, w, MenuHeaderView::headerHeight);
    m_collectionView->setGeometry(0, MenuHeaderView::headerHeight, w, height() - MenuHeaderView::headerHeight);
    // An item as wide as the collection makes the grid a single column of rows.
    m_collectionView->setItemSize(QSize(w, menuItemHeight));
}

void MenuViewController::reloadItemsIfMenuChanged()
{
    static const QList<std::shared_ptr<MenuWrapper>> noMenu;
    const QList<std::shared_ptr<MenuWrapper>> &menu = session() ? session()->menu().items() : noMenu;
    // The lists are compared by pointer, so a menu loaded again counts as another one even with
    // equal content. The flag is needed for the first build: an empty menu equals the empty
    // initial list, and without the flag the blank item would never be made.
    if (m_built && menu == m_menuArray)
        return;
    m_built = true;
    m_menuArray = menu;
    // Until a menu arrives the list shows one blank item, which opens home.
    m_items = menu.isEmpty() ? NVMenuWrapper::parseMenuItem(std::shared_ptr<MenuWrapper>(), false)
                             : NVMenuWrapper::parseMenuItem(menu, false);
    // The chosen item was one of the old list's: the new list's item for the same screen takes its place.
    m_selectedItem = m_selectedItem ? itemOpening(m_selectedItem->action()) : nullptr;
    // The old parent and its row numbers belong to rows that no longer exist, so the new list
    // starts with everything closed.
    m_expandedParent.reset();
    m_indexPaths.clear();
    // In favourites mode the collection shows other data; showMenuMode reloads it on the way back.
    if (m_menuMode)
        m_collectionView->reloadData();
}

void MenuViewController::showMenuMode()
{
    m_menuMode = true;
    m_header->setMenuMode(true);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    m_collectionView->reloadData();
}

void MenuViewController::showFavoritesMode()
{
    m_menuMode = false;
    m_header->setMenuMode(false);
    // Both roles change before the load, which fills the list itself, so no reload is asked for
    // here.
    m_collectionView->setDataSource(m_favorites);
    m_collectionView->setDelegate(m_favorites);
    m_favorites->load();
}

int MenuViewController::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_items.size());
}

CollectionViewCell *MenuViewController::cellForItemAtIndexPath(CollectionView *collectionView,
                                                               const IndexPath &indexPath)
{
    auto *cell = static_cast<MenuCell *>(collectionView->dequeueReusableCell(MenuCell::reuseIdentifier, indexPath));
    // A row beyond the list gives a null item, which styleCell accepts as neither chosen nor
    // expanded. The item has to be set first, since styleCell reads it from the cell.
    cell->setItem(m_items.value(indexPath.row()));
    styleCell(cell);
    return cell;
}

void MenuViewController::didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    // Row numbers are unreliable while a batch update runs, and a row past the end has no item.
    if (!m_menuMode || m_animating || indexPath.row() >= m_items.size())
        return;
    const NVMenuWrapper::Ptr item = m_items.at(indexPath.row());
    if (item->actionType() == NVMenuWrapper::parent) {
        toggleMenuForItem(item, indexPath.row());
        m_selectedItem = item;
        // Toggling has already refreshed the cells, but with the former choice; this shows the new
        // one.
        updateLooks();
        return;
    }
    // An item of the server's menu that no screen of the app opens stays listed and says so (the blank item
    // shown until a menu arrives opens home).
    if (!m_menuArray.isEmpty() && !StoryboardNorvik::hasScreen(item->action())) {
        AlertAdditions::showNotice(NVLocalized("MENU_ITEM_UNAVAILABLE"));
        return;
    }
    // Choosing another top-level item closes the open parent, while choosing one of its sub-items
    // leaves it open.
    if (m_expandedParent && !item->isSubItem())
        collapse();
    // Before the screen is made: it reads the item while it loads.
    m_selectedItem = item;
    updateLooks();
    openScreen(item->action(), NVLocalized(item->title()));
}

void MenuViewController::toggleMenuForItem(const NVMenuWrapper::Ptr &item, int row)
{
    if (!m_expandedParent) {
        expand(item, row);
        return;
    }
    if (m_expandedParent == item) {
        collapse();
        return;
    }
    // Where the item will be once the open sub-items are gone.
    const int target = row > m_indexPaths.last() ? row - int(m_indexPaths.size()) : row;
    // Opening waits for the collapse to finish, since its target row counts on the sub-items being
    // gone. The captured copy keeps the item alive until then.
    collapse([this, item, target] { expand(item, target); });
}

void MenuViewController::expand(const NVMenuWrapper::Ptr &item, int row, const Completion &completion)
{
    m_indexPaths.clear();
    QList<IndexPath> inserted;
    for (int i = 0; i < item->subItems().size(); ++i) {
        // Sub-items go right under their parent: two of them under row 1 become rows 2 and 3. The
        // list is changed before the collection is told, so the row count it asks for already
        // matches the inserted rows.
        m_items.insert(row + 1 + i, item->subItems().at(i));
        m_indexPaths.append(row + 1 + i);
        inserted.append(IndexPath::forItem(row + 1 + i, 0));
    }
    // Set before the batch update, whose refresh of the cells already draws this parent as
    // expanded.
    m_expandedParent = item;
    batchUpdate({}, inserted, [this, inserted, completion] {
        // A parent without sub-items inserts nothing, and there is then no first row to scroll to.
        if (!inserted.isEmpty())
            m_collectionView->scrollToItemAtIndexPath(inserted.first(), ListView::ScrollPosition::CenteredVertically,
                                                      true);
        if (completion)
            completion();
    });
}

void MenuViewController::collapse(const Completion &completion)
{
    QList<IndexPath> deleted;
    // From the last row to the first, so that each removal leaves the remaining numbers valid: of
    // rows 2 and 3, taking 2 first would turn 3 into 2. Prepending hands the collection the rows
    // in ascending order all the same.
    for (auto row = m_indexPaths.crbegin(); row != m_indexPaths.crend(); ++row) {
        m_items.removeAt(*row);
        deleted.prepend(IndexPath::forItem(*row, 0));
    }
    m_indexPaths.clear();
    m_expandedParent.reset();
    batchUpdate(deleted, {}, completion);
}

void MenuViewController::batchUpdate(const QList<IndexPath> &deleted, const QList<IndexPath> &inserted,
                                     const Completion &completion)
{
    // The list takes no touches until the change has settled.
    m_animating = true;
    // The first function borrows the row lists and may run only during this call. The second can
    // come later, so it copies the completion and checks that the menu still exists.
    m_collectionView->performBatchUpdates(
        [&] {
            m_collectionView->deleteItemsAtIndexPaths(deleted);
            m_collectionView->insertItemsAtIndexPaths(inserted);
        },
        [self = QPointer<MenuViewController>(this), completion](bool) {
            if (!self)
                return;
            // Cleared before the completion runs: the completion may start the next change, as
            // switching parents does, and clearing afterwards would let presses through during
            // that one.
            self->m_animating = false;
            self->updateLooks();
            if (completion)
                completion();
        });
    // Shows the new state at once, as the change starts; the refresh at its end also reaches cells
    // that came into view meanwhile.
    updateLooks();
}

void MenuViewController::styleCell(MenuCell *cell) const
{
    const NVMenuWrapper::Ptr &item = cell->item();
    // A parent shows as chosen while one of its children is.
    const bool selected = item
        && (item == m_selectedItem
            || (!item->isSubItem() && m_selectedItem && item->subItems().contains(m_selectedItem)));
    cell->updateSelection(selected);
    // The null check matters: with no parent open, a cell without an item would otherwise equal
    // the null parent and show as expanded.
    cell->setExpanded(item && item == m_expandedParent);
}

void MenuViewController::followFrontScreen()
{
    RevealViewController *reveal = revealViewController();
    auto *front = qobject_cast<NavigationController *>(reveal ? reveal->frontViewController() : nullptr);
    if (!front || front->viewControllers().isEmpty())
        return;
    // The screen nearest the top that an item opens; a detail pushed over it keeps that item. Screens the factory
    // did not make carry no identifier and change nothing.
    QList<ViewController *> stack = front->viewControllers();
    // The stack is listed from the bottom up; reversed, the loop meets the top screen first. With
    // a list screen below a detail that no item opens, the detail is passed over and the list
    // screen's item is chosen.
    std::reverse(stack.begin(), stack.end());
    bool identified = false;
    NVMenuWrapper::Ptr shown;
    for (const ViewController *screen : std::as_const(stack)) {
        const QString identifier = screen->objectName();
        identified = identified || !identifier.isEmpty();
        // The present choice is kept if it opens this screen. A fresh search could return a
        // different item with the same action, as it takes the first match.
        if (m_selectedItem && m_selectedItem->action() == identifier)
            return;
        if ((shown = itemOpening(identifier)))
            break;
    }
    if (!identified)
        return;
    // Null here means that the screens are known but no item opens them, so the former choice is
    // dropped.
    m_selectedItem = shown;
    updateLooks();
}

NVMenuWrapper::Ptr MenuViewController::itemOpening(const QString &identifier) const
{
    if (identifier.isEmpty())
        return nullptr;
    // Looks into the sub-items of closed parents too, which are not rows at the moment. The first
    // match in menu order wins.
    for (const NVMenuWrapper::Ptr &item : m_items) {
        if (item->action() == identifier)
            return item;
        for (const NVMenuWrapper::Ptr &sub : item->subItems()) {
            if (sub->action() == identifier)
                return sub;
        }
    }
    return nullptr;
}

void MenuViewController::updateLooks()
{
    for (CollectionViewCell *cell : m_collectionView->visibleCells()) {
        // In favourites mode the visible cells are of another class and are passed over. Cells out
        // of view need nothing, as they are styled when the collection asks for them.
        if (auto *menuCell = qobject_cast<MenuCell *>(cell))
            styleCell(menuCell);
    }
}

void MenuViewController::openScreen(const QString &identifier, const QString &title)
{
    RevealViewController *reveal = revealViewController();
    auto *front = qobject_cast<NavigationController *>(reveal ? reveal->frontViewController() : nullptr);
    // Checked before the screen is made, so that no screen is left without an owner.
    if (!front)
        return;
    ViewController *screen = StoryboardNorvik::instantiateViewController(identifier);
    screen->setTitle(title);
    front->setViewControllers({screen}, false);
    // The presses that lead here happen in the open menu, so toggling closes it.
    reveal->toggle(true);
}

void MenuViewController::exitBtnPressed()
{
    m_app.logoutAndReturnToLogin();
}

TableView *MenuViewController::accessGroupList() const
{
    // Valid only after viewDidLoad, which makes the access-group part; the same holds for the
    // arrow's state below.
    return m_accessGroups->list();
}

bool MenuViewController::isGroupArrowTurned() const
{
    return m_accessGroups->isArrowTurned();
}

void MenuViewController::showNewHome()
{
    ViewController *home = StoryboardNorvik::instantiateViewController(ScreenId::homeViewController);
    // The first row is taken as home's item, and is chosen before home goes in front so that the
    // new screen finds it when it asks.
    m_selectedItem = m_items.isEmpty() ? nullptr : m_items.first();
    updateLooks();
    RevealViewController *reveal = revealViewController();
    // The stack is replaced as a whole, which drops the former group's screens. The menu is
    // neither opened nor closed here. With no navigation in front nobody takes the new screen, so
    // it is deleted.
    if (auto *front = qobject_cast<NavigationController *>(reveal ? reveal->frontViewController() : nullptr))
        front->setViewControllers({home}, false);
    else
        delete home;
}
