#pragma once

#include "app/base/GenericViewController.h"
#include "app/menu/MenuAccessGroups.h"
#include "app/menu/MenuCountdown.h"
#include "app/menu/NVMenuWrapper.h"
#include "app/shell/UserImageReceiver.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"

#include <QPointer>

#include <functional>
#include <memory>

class NVSessionManager;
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
// The header's access group and its list are MenuAccessGroups', the countdown MenuCountdown's; the menu puts a new
// home in front when the session acts, or may act, for another group.
class MenuViewController : public GenericViewController,
                           public UserImageReceiver,
                           public CollectionViewDataSource,
                           public CollectionViewDelegate
{
    Q_OBJECT

public:
    // The tag of the access-group list while it is open.
    static constexpr int accessGroupListTag = MenuAccessGroups::listTag;

    // The app's side of the session (logins, logout) comes from the screen factory.
    explicit MenuViewController(NVSessionManager &app, QWidget *parent = nullptr);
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
    bool isGroupArrowTurned() const;

    MenuHeaderView *header() const { return m_header; }
    CollectionView *collectionView() const { return m_collectionView; }
    TableView *accessGroupList() const;
    NVBadgeView *messagesBadge() const { return m_messagesBadge; }
    NVBadgeView *alertsBadge() const { return m_alertsBadge; }

    static QString countdownText(qint64 seconds) { return MenuCountdown::text(seconds); }

    void updateUserImage() override;

    // Menu mode.
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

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
    // Home alone in front, its item chosen: no screen of a group left stays.
    void showNewHome();
    void exitBtnPressed();

    MenuHeaderView *m_header = nullptr;
    CollectionView *m_collectionView = nullptr;
    MenuFavoritesList *m_favorites = nullptr;
    NVBadgeView *m_messagesBadge = nullptr;
    NVBadgeView *m_alertsBadge = nullptr;
    MenuCountdown *m_countdown = nullptr;
    std::unique_ptr<MenuAccessGroups> m_accessGroups;

    bool m_menuMode = true;
    bool m_built = false;
    bool m_animating = false;
    QList<std::shared_ptr<MenuWrapper>> m_menuArray;
    QList<NVMenuWrapper::Ptr> m_items;
    // The expanded parent and the rows of its sub-items, while they show.
    NVMenuWrapper::Ptr m_expandedParent;
    QList<int> m_indexPaths;
    NVMenuWrapper::Ptr m_selectedItem;
    NVSessionManager &m_app;
};
