#pragma once

#include "app/base/GenericViewController.h"
#include "app/menu/NVMenuWrapper.h"
#include "app/shell/UserImageReceiver.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class AccessGroupSwitch;
class AccountGroupWrapper;
class Error;
class CollectionView;
class MenuCell;
class MenuFavoritesList;
class MenuHeaderView;
class MenuWrapper;
class NVBadgeView;
class TableView;

// The side menu, the reveal container's rear screen: the header with the customer, the access group and the
// session countdown, and the server's menu with one level of expansion. Choosing an item puts its screen alone
// in front and closes the menu; the item stays as selectedItem, which the new screen reads while it loads.
// The header's switcher changes the access group the session acts for (AccessGroupSwitch), and the menu shows
// the switch: no group named while the bank has not said which it holds, and a new home in front.
class MenuViewController : public GenericViewController,
                           public UserImageReceiver,
                           public CollectionViewDataSource,
                           public CollectionViewDelegate,
                           public TableViewDataSource,
                           public TableViewDelegate
{
    Q_OBJECT

public:
    // The tag of the access-group list while it is open.
    static constexpr int accessGroupListTag = 27;

    explicit MenuViewController(QWidget *parent = nullptr);
    ~MenuViewController() override;

    // The item chosen last; screens opened from the menu read it.
    const NVMenuWrapper::Ptr &selectedItem() const { return m_selectedItem; }
    // The selected item of the side menu behind the screen's reveal container; null outside one.
    static NVMenuWrapper::Ptr selectedItem(const ViewController *screen);
    // Its identifier; 0 outside a reveal container or with nothing selected.
    static qint64 selectedItemIdentifier(const ViewController *screen);
    // The rows of menu mode: top-level items and the sub-items of the expanded one.
    const QList<NVMenuWrapper::Ptr> &items() const { return m_items; }
    bool isMenuMode() const { return m_menuMode; }
    bool isGroupArrowTurned() const { return m_isExpanded; }
    const std::shared_ptr<AccountGroupWrapper> &accountGroupSelected() const { return m_accountGroupSelected; }

    MenuHeaderView *header() const { return m_header; }
    CollectionView *collectionView() const { return m_collectionView; }
    TableView *accessGroupList() const;
    NVBadgeView *messagesBadge() const { return m_messagesBadge; }
    NVBadgeView *alertsBadge() const { return m_alertsBadge; }

    // "%ldm%lds" of the seconds left, in total minutes; "0m0s" once none are left.
    static QString countdownText(qint64 seconds);

    void updateUserImage() override;

    // Menu mode.
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

    // The access-group list.
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    using Completion = std::function<void()>;

    void showCustomerName();

    void setupView();
    // The unread counts of the session record on the header buttons.
    void setBadges();
    void layoutViews();
    void updateLoggedTimer();
    // Builds the rows again when the session's menu is another one than they were built from.
    void reloadItemsIfMenuChanged();
    void showMenuMode();
    void showFavoritesMode();

    void toggleMenuForItem(const NVMenuWrapper::Ptr &item, int row);
    void expand(const NVMenuWrapper::Ptr &item, int row, const Completion &completion = {});
    void collapse(const Completion &completion = {});
    void updateLooks();
    // Selects the item of the screen in front, however it was opened (home's shortcuts, the header's buttons);
    // none when no item opens it.
    void followFrontScreen();
    // The item (or sub-item) that opens the screen identifier; null when none does.
    NVMenuWrapper::Ptr itemOpening(const QString &identifier) const;
    void styleCell(MenuCell *cell) const;
    // Applies the row changes as one change of the list, then runs the completion.
    void batchUpdate(const QList<IndexPath> &deleted, const QList<IndexPath> &inserted, const Completion &completion);
    // The part of the screen that the front screen leaves uncovered.
    int contentWidth() const;
    // Puts the screen of the identifier alone in front and closes the menu.
    void openScreen(const QString &identifier, const QString &title = QString());

    void didSelectAccountGroupAtIndex(int index);
    void profileBtnPressed();
    void closeAccessGroupList();
    // The list drops over the messages and alerts buttons, whose badges float above everything else.
    void setHeaderButtonsHidden(bool hidden);
    void animateTopArrow();
    void changeAccessGroup(int index);
    // A change that failed, the bank still on the group shown: another may be chosen.
    void accessGroupChangeEnded();
    // A change whose answer was lost: no group is named, and the screens of the group shown close.
    void showGroupUnknown();
    // The bank holds the group: the menu names it, on a new home.
    void accessGroupChanged(int index);
    // Home alone in front, its item chosen: no screen of a group left stays.
    void showNewHome();
    void exitBtnPressed();

    MenuHeaderView *m_header = nullptr;
    CollectionView *m_collectionView = nullptr;
    MenuFavoritesList *m_favorites = nullptr;
    NVBadgeView *m_messagesBadge = nullptr;
    NVBadgeView *m_alertsBadge = nullptr;
    QTimer m_loggedTimer;

    bool m_menuMode = true;
    bool m_built = false;
    bool m_animating = false;
    QList<std::shared_ptr<MenuWrapper>> m_menuArray;
    QList<NVMenuWrapper::Ptr> m_items;
    // The expanded parent and the rows of its sub-items, while they show.
    NVMenuWrapper::Ptr m_expandedParent;
    QList<int> m_indexPaths;
    NVMenuWrapper::Ptr m_selectedItem;

    QList<std::shared_ptr<AccountGroupWrapper>> m_profilesData;
    std::shared_ptr<AccountGroupWrapper> m_accountGroupSelected;
    bool m_isExpanded = false;
    AccessGroupSwitch *m_switch = nullptr;
};
