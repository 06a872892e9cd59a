/*
 * Lists the customer's conversations in a pending and a solved segment, with search by subject,
 * swipes to delete or move, and a way into each thread. A load stores the server's list in
 * m_items, filterItems splits it into the two segment lists, and reloadTable derives m_rows from
 * the selected segment and the search text. The table's callbacks read m_rows alone, so a change
 * to a list shows only after reloadTable. Swipes change the segment lists at once and send the
 * request afterwards; if it fails, the list is loaded again.
 */
#include "features/messages/screens/MessagesListViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/base/RetryEmptyView.h"
#include "app/shell/Mivra.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ResultModels.h"
#include "client/models/messages/ConversationTypeWrapper.h"
#include "client/models/messages/ConversationWrapper.h"
#include "client/models/messages/MessageWrapper.h"
#include "client/requests/messages/ClearConversationsService.h"
#include "client/requests/messages/ConversationEditService.h"
#include "client/requests/messages/ConversationMessagesService.h"
#include "client/requests/messages/ConversationsService.h"
#include "client/session/Session.h"
#include "features/messages/cells/MessageCell.h"
#include "features/messages/screens/MessagesViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/SearchBar.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/SystemColor.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/TextSearch.h"
#include "ui/style/BrandPalette.h"

#include <QAction>
#include <QLabel>

namespace {

const QString pending = QStringLiteral("1");
const QString solved = QStringLiteral("2");
constexpr int messagesListMargin = 10;
constexpr int messagesListSegmentHeight = 30;

// Keeps the order of the items. A conversation with a status other than the two above ends up in
// neither segment.
MessagesListViewController::Conversations withStatus(const MessagesListViewController::Conversations &items,
                                                     const QString &status)
{
    MessagesListViewController::Conversations list;
    for (const auto &conversation : items) {
        if (conversation->status == status)
            list.append(conversation);
    }
    return list;
}

} // namespace

MessagesListViewController::MessagesListViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void MessagesListViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    navigationItem()->setTitle(NVLocalized("MESSAGES"));
    setupView();
    // Keeps the empty view away until the first load has answered, as an empty table means nothing
    // before that.
    setShowEmptyDataset(false);
    View::setBackgroundColor(this, BrandPalette::lightBackground());

    NVEmptyView *empty = emptyView();
    RetryEmptyView::setup(empty, QStringLiteral("empty_msgs"), [this] { loadConversation(); });
    empty->emptyDetailLabel()->setText(NVLocalized("EMPTY_MSGS_DETAILS"));
    setCustomEmptyViewForEmptyDataset(empty);
    m_tableView->setEmptyDataSetSource(this);
    m_tableView->setEmptyDataSetDelegate(this);
}

void MessagesListViewController::setupView()
{
    auto *add = new QAction(QStringLiteral("+"), this);
    connect(add, &QAction::triggered, this, [this] { addMessage(); });
    navigationItem()->setRightBarButtonItem(add);

    m_segmentedControl = new SegmentedControl(this);
    m_segmentedControl->setTitles({NVLocalized("MESSAGES_SEGMENT_PENDING"), NVLocalized("MESSAGES_SEGMENT_SOLVED")});
    m_segmentedControl->setTintColor(BrandPalette::brandGreen());
    // The segment lists are already split, so switching needs no request, only new rows.
    connect(m_segmentedControl, &SegmentedControl::valueChanged, this, [this] { reloadTable(); });

    m_searchBar = new SearchBar(this);
    m_searchBar->setBarTintColor(BrandPalette::lightBackground());
    m_searchBar->setDelegate(this);

    m_tableView = new TableView(this);
    View::setBackgroundColor(m_tableView->viewport(), BrandPalette::lightBackground());
    m_tableView->registerCell<MessageCell>(MessageCell::identifier);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
}

void MessagesListViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    Mivra::setupNavigationBarAtRoot(this);
    // Loading here and not in viewDidLoad also refreshes the list and the unread count on the way
    // back from a thread.
    loadConversation();
}

void MessagesListViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // A resize can come before setupView has made the controls.
    if (!m_tableView)
        return;
    m_segmentedControl->setGeometry(messagesListMargin, 8, width() - 2 * messagesListMargin, messagesListSegmentHeight);
    // 8 above the segments, 30 for them and 4 below put the search bar at 42; the table takes what
    // is left under it.
    const int searchTop = 8 + messagesListSegmentHeight + 4;
    m_searchBar->setGeometry(0, searchTop, width(), SearchBar::height);
    const int tableTop = searchTop + SearchBar::height;
    m_tableView->setGeometry(0, tableTop, width(), height() - tableTop);
}

void MessagesListViewController::loadConversation()
{
    showLoader();
    call(
        std::make_shared<ConversationsService>(),
        [this](const QVariant &result) {
            NVEmptyView *empty = emptyView();
            empty->emptyButton()->hide();
            empty->emptyLabel()->setText(NVLocalized("MESSAGES_EMPTY"));
            // While the search field is being edited the empty view stays off, even if the reply
            // brings no conversations. The flag is set before reloadTable, so the reload already
            // runs with it.
            setShowEmptyDataset(!m_searchBarActive);
            m_items = ResultModels::listOf<ConversationWrapper>(result);
            // Split first, then reload: reloadTable reads the segment lists and not m_items.
            filterItems();
            reloadTable();
            hideLoader();
            // Only what the list shows can be opened, and so read.
            qint64 unread = 0;
            // Two unread in a pending conversation and one in a solved one give 3; a conversation
            // in neither segment adds nothing.
            for (const auto &conversation : m_pendingList + m_solvedList)
                unread += conversation->customerUnreadMessages.toLongLong();
            session()->setUnreadMessages(unread);
        },
        [this](const Error &) {
            // The lists from before the failed load stay in place, and the rows are rebuilt from
            // them.
            setShowEmptyDataset(!m_searchBarActive);
            reloadTable();
            hideLoader();
        },
        {.kind = QByteArrayLiteral("conversations")});
}

// Call this only after m_items has been replaced: deleting by swipe does not touch m_items, so
// splitting the old list again would bring a deleted conversation back.
void MessagesListViewController::filterItems()
{
    m_pendingList = withStatus(m_items, pending);
    m_solvedList = withStatus(m_items, solved);
}

// Index 0 is the pending segment, and every other index counts as solved.
MessagesListViewController::Conversations MessagesListViewController::filteredItems() const
{
    return m_segmentedControl->selectedSegmentIndex() != 0 ? m_solvedList : m_pendingList;
}

// Text left in the field still counts as a search after editing has ended, so the rows stay
// filtered until it is cleared.
bool MessagesListViewController::isSearching() const
{
    return m_searchBarActive || !m_searchBar->text().isEmpty();
}

// Builds the rows from scratch each time. It has to run after every change to the segment, the
// search text, the editing flag or the segment lists, otherwise the table goes on showing the old
// m_rows.
void MessagesListViewController::reloadTable()
{
    m_searchResults.clear();
    const QString text = m_searchBar->text();
    for (const auto &conversation : filteredItems()) {
        if (TextSearch::matches(conversation->subject, text))
            m_searchResults.append(conversation);
    }
    m_rows = isSearching() ? m_searchResults : filteredItems();
    m_tableView->reloadData();
}

int MessagesListViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_rows.size());
}

TableViewCell *MessagesListViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The cast relies on setupView having registered MessageCell under this identifier.
    auto *cell = static_cast<MessageCell *>(tableView->dequeueReusableCell(MessageCell::identifier, indexPath));
    cell->setData(m_rows.at(indexPath.row()));
    return cell;
}

int MessagesListViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return MessageCell::height;
}

void MessagesListViewController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath);
    // Ignores a row that is no longer within m_rows.
    if (indexPath.row() < m_rows.size())
        getMessagesFromConversation(m_rows.at(indexPath.row()));
}

QList<SwipeAction> MessagesListViewController::trailingSwipeActionsForRowAtIndexPath(TableView *,
                                                                                     const IndexPath &indexPath)
{
    // One swipe request at a time.
    if (m_swipeRequestRunning || indexPath.row() >= m_rows.size())
        return {};
    // The actions hold the conversation and not its row, so they still act on the right one if the
    // rows change before the customer taps.
    const auto conversation = m_rows.at(indexPath.row());
    // The title follows the status while moveConversation goes by the segment; the two agree
    // because each segment holds only conversations of its own status.
    const QString moveTitle =
        conversation->status.toInt() == 1 ? QStringLiteral("Resolvida") : QStringLiteral("Pendente");
    return {{QStringLiteral("Eliminar"), SystemColor::red(),
             [this, conversation](const IndexPath &) { deleteConversation(conversation); }},
            {moveTitle, BrandPalette::lightGreen(),
             [this, conversation](const IndexPath &) { moveConversation(conversation); }}};
}

// Takes the conversation out of the shown segment before the server has answered. The flag is
// tested again here, since a request may have started after the swipe actions were handed out.
void MessagesListViewController::deleteConversation(const std::shared_ptr<ConversationWrapper> &conversation)
{
    if (m_swipeRequestRunning)
        return;
    Conversations &segment = m_segmentedControl->selectedSegmentIndex() != 0 ? m_solvedList : m_pendingList;
    segment.removeAll(conversation);
    reloadTable();
    runSwipeRequest(std::make_shared<ClearConversationsService>(QStringList{conversation->conversationId}));
}

// From the pending segment, a conversation with status 1 leaves m_pendingList, gets status 2 and
// goes to the end of m_solvedList; from the solved segment it goes the other way.
void MessagesListViewController::moveConversation(const std::shared_ptr<ConversationWrapper> &conversation)
{
    if (m_swipeRequestRunning)
        return;
    const bool fromPending = m_segmentedControl->selectedSegmentIndex() == 0;
    (fromPending ? m_pendingList : m_solvedList).removeAll(conversation);
    // Has to come before the request is built, which sends the conversation's new status.
    conversation->status = fromPending ? solved : pending;
    (fromPending ? m_solvedList : m_pendingList).append(conversation);
    reloadTable();
    const QString type = conversation->conversationType ? conversation->conversationType->identifier : QString();
    runSwipeRequest(
        std::make_shared<ConversationEditService>(conversation->conversationId, type, conversation->status));
}

void MessagesListViewController::runSwipeRequest(const std::shared_ptr<Service> &service)
{
    // Set before the call and cleared in both handlers; left set, it would block every later swipe
    // on this screen.
    m_swipeRequestRunning = true;
    showLoader();
    call(
        service,
        [this](const QVariant &) {
            m_swipeRequestRunning = false;
            hideLoader();
        },
        [this](const Error &) {
            m_swipeRequestRunning = false;
            hideLoader();
            // The local change did not happen on the server: the server's list replaces
            // it. The screen base says why.
            loadConversation();
        });
}

// Fetches the thread first and opens the screen only once the messages are there. The handler
// shares ownership of the conversation, so it stays alive even if a reload replaces the lists
// meanwhile.
void MessagesListViewController::getMessagesFromConversation(const std::shared_ptr<ConversationWrapper> &conversation)
{
    showLoader();
    call(
        std::make_shared<ConversationMessagesService>(conversation->conversationId),
        [this, conversation](const QVariant &result) {
            hideLoader();
            // A reply without a value opens nothing, whereas a valid but empty list still opens
            // the thread.
            if (!result.isValid())
                return;
            conversation->messages = ResultModels::listOf<MessageWrapper>(result);
            // The cast gives null if the factory returns no screen or one of another type, and
            // then nothing is pushed.
            auto *screen = qobject_cast<MessagesViewController *>(
                StoryboardNorvik::instantiateViewController(ScreenId::messagesViewController));
            if (!screen || !navigationController())
                return;
            // The conversation and the mode are set before the push, so that the screen has them
            // when it comes up.
            screen->setNvConversation(conversation);
            screen->setNewMessage(false);
            navigationController()->pushViewController(screen, true);
        },
        [this](const Error &) { hideLoader(); });
}

// Opens the same screen as an existing thread does, but with the new-message flag set and no
// conversation handed over.
void MessagesListViewController::addMessage()
{
    auto *screen = qobject_cast<MessagesViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::messagesViewController));
    if (!screen || !navigationController())
        return;
    screen->setNewMessage(true);
    navigationController()->pushViewController(screen, true);
}

void MessagesListViewController::searchBarTextDidBeginEditing(SearchBar *searchBar)
{
    m_searchBarActive = true;
    // A search without a match then shows an empty table and not the view that says there are no
    // messages.
    setShowEmptyDataset(false);
    searchBar->setShowsCancelButton(true);
    reloadTable();
}

// Needs no reload: with text left in the field isSearching stays true, and without text the rows
// are those of the segment.
void MessagesListViewController::searchBarTextDidEndEditing(SearchBar *)
{
    m_searchBarActive = false;
    setShowEmptyDataset(true);
}

void MessagesListViewController::textDidChange(SearchBar *, const QString &)
{
    reloadTable();
}

// Only closes the keyboard and the cancel button; the text stays, and the filtered rows with it.
void MessagesListViewController::searchBarSearchButtonClicked(SearchBar *searchBar)
{
    searchBar->setShowsCancelButton(false);
    searchBar->resignFirstResponder();
}

void MessagesListViewController::searchBarCancelButtonClicked(SearchBar *searchBar)
{
    // Both the flag and the text have to be cleared before reloadTable, because either one alone
    // keeps isSearching true and the rows filtered.
    m_searchBarActive = false;
    searchBar->setText(QString());
    searchBar->resignFirstResponder();
    searchBar->setShowsCancelButton(false);
    reloadTable();
}
