#pragma once

#include "app/base/GenericViewController.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "platform/views/SearchBarDelegate.h"

#include <memory>

class ConversationWrapper;
class Error;
class SearchBar;
class SegmentedControl;
class Service;
class SessionCalls;
class TableView;

// The customer's conversations with the bank, pending and solved, searchable by subject, with swipe buttons
// that delete a conversation or move it to the other segment. Loads on every appearance.
class MessagesListViewController : public GenericViewController,
                                   public TableViewDataSource,
                                   public TableViewDelegate,
                                   public SearchBarDelegate
{
    Q_OBJECT

public:
    using Conversations = QList<std::shared_ptr<ConversationWrapper>>;

    explicit MessagesListViewController(SessionCalls &calls, QWidget *parent = nullptr);

    TableView *tableView() const { return m_tableView; }
    SegmentedControl *segmentedControl() const { return m_segmentedControl; }
    SearchBar *searchBar() const { return m_searchBar; }
    // The list of the selected segment.
    Conversations filteredItems() const;
    // What the table shows, and what taps and swipes read.
    const Conversations &rows() const { return m_rows; }

    void loadConversation();

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    QList<SwipeAction> trailingSwipeActionsForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    void searchBarTextDidBeginEditing(SearchBar *searchBar) override;
    void searchBarTextDidEndEditing(SearchBar *searchBar) override;
    void textDidChange(SearchBar *searchBar, const QString &text) override;
    void searchBarSearchButtonClicked(SearchBar *searchBar) override;
    void searchBarCancelButtonClicked(SearchBar *searchBar) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupView();
    void filterItems();
    // The search results of the selected segment computed again, then the table reloaded with what it shows.
    void reloadTable();
    bool isSearching() const;
    void addMessage();
    void getMessagesFromConversation(const std::shared_ptr<ConversationWrapper> &conversation);
    void deleteConversation(const std::shared_ptr<ConversationWrapper> &conversation);
    void moveConversation(const std::shared_ptr<ConversationWrapper> &conversation);
    // Runs a swipe action's request; on failure the list comes again from the server, with an alert.
    void runSwipeRequest(const std::shared_ptr<Service> &service);

    TableView *m_tableView = nullptr;
    SegmentedControl *m_segmentedControl = nullptr;
    SearchBar *m_searchBar = nullptr;
    Conversations m_items;
    Conversations m_pendingList;
    Conversations m_solvedList;
    Conversations m_searchResults;
    Conversations m_rows;
    bool m_searchBarActive = false;
    bool m_swipeRequestRunning = false;
};
