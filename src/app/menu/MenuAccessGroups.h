#pragma once

#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <QList>
#include <QObject>

#include <memory>

class AccessGroupSwitch;
class AccountGroupWrapper;
class GenericViewController;
class MenuHeaderView;

// The menu header's access group: the group named, the arrow and the list that drops from it to choose another,
// and the change the choice starts (AccessGroupSwitch), with the menu's loader while it runs. While the bank has
// not said which group it holds after a lost answer, none is named.
class MenuAccessGroups : public QObject, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    // The tag of the list while it is open.
    static constexpr int listTag = 27;

    MenuAccessGroups(GenericViewController &menu, MenuHeaderView *header);
    ~MenuAccessGroups() override;

    // The session's groups, the one it acts for named.
    void load();
    TableView *list() const;
    bool isArrowTurned() const { return m_isExpanded; }
    const std::shared_ptr<AccountGroupWrapper> &selected() const { return m_selected; }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

Q_SIGNALS:
    // The bank acts, or may act, for another group than the screens in front were of.
    void groupLeft();

private:
    void select(int index);
    void toggleList();
    void closeList();
    // The list drops over the messages and alerts buttons, whose badges float above everything else.
    void setHeaderButtonsHidden(bool hidden);
    // The arrow points up while the list is open, down while it is closed.
    void pointArrow(bool open);
    void change(int index);
    // A change that failed, the bank still on the group shown: another may be chosen.
    void changeEnded();
    // A change whose answer was lost: no group is named, and the screens of the group shown close.
    void showUnknown();
    // The bank holds the group: the header names it.
    void changed(int index);

    GenericViewController &m_menu;
    MenuHeaderView *m_header;
    AccessGroupSwitch *m_switch;
    QList<std::shared_ptr<AccountGroupWrapper>> m_groups;
    std::shared_ptr<AccountGroupWrapper> m_selected;
    bool m_isExpanded = false;
};
