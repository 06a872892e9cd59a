#include "app/base/NVEmptyView.h"
#include "app/menu/MenuViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/models/messages/ConversationWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "features/messages/cells/MessageCell.h"
#include "features/messages/screens/MessagesListViewController.h"
#include "features/messages/screens/MessagesViewController.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/SearchBar.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxMessages.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/MessagesDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVBadgeView.h"
#include "ui/controls/ZELUIButton.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace TestMessagesListViewControllerScope {

using namespace MessagesDriver;

// The first two are pending, in the order the server sends them, and the third is solved. Many
// checks rely on that order, as rows are addressed by position.
const QString duplicated = QStringLiteral("Cobrança em duplicado");
const QString salary = QStringLiteral("Domiciliação do salário");
const QString cardLimit = QStringLiteral("Limite do cartão");

// Joins path and id, because a delete names its conversation in the query and not in the path:
// deleting CV1001 gives "conversations?CV1001". Repeated requests stay in the list, so comparing
// with a single entry also proves that only one was sent.
QStringList conversationIds(const QList<SandboxRequest> &requests, const QByteArray &method)
{
    QStringList ids;
    for (const SandboxRequest &request : requests) {
        if (request.method == method && request.path.startsWith(QStringLiteral("conversations")))
            ids.append(request.path + u'?' + request.query.value(QStringLiteral("id")));
    }
    return ids;
}

// Gives null when the table has no such cell or the cell is of another type. Cells are looked up
// again after a segment change instead of being kept.
MessageCell *cellAt(MessagesListViewController *list, int row)
{
    return qobject_cast<MessageCell *>(list->tableView()->cellForRowAtIndexPath(IndexPath(0, row)));
}

// Pending, solved, and a status the list never shows, each with unread messages.
const QByteArray threeStatuses = R"({"code": "ok", "message": "", "data": [
    {"id": "C1", "subject": "Pendente", "status": "1", "customerUnreadMessages": "1"},
    {"id": "C2", "subject": "Resolvida", "status": "2", "customerUnreadMessages": "2"},
    {"id": "C3", "subject": "Arquivada", "status": "3", "customerUnreadMessages": "4"}]})";

// The conversations list from the side menu, against the stand-in bank: segments, the search, the swipe buttons,
// opening a conversation and the unread counter.
class TestMessagesListViewController : public AppTestCase
{
    Q_OBJECT

    MessagesListViewController *openAsMaria()
    {
        return logInAndOpen(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
    }

private Q_SLOTS:
    void segmentsShowTheirStatusInReplyOrder()
    {
        MessagesListViewController *list = openAsMaria();
        QVERIFY(list);
        QCOMPARE(list->title(), QStringLiteral("Mensagens"));
        // Alone in its stack: the menu button, and the add item.
        QCOMPARE(list->navigationItem()->leftBarButtonItems().size(), 1);
        QCOMPARE(list->navigationItem()->rightBarButtonItems().size(), 1);
        QCOMPARE(subjects(list), QStringList({duplicated, salary}));
        chooseSegment(list, 1);
        QCOMPARE(subjects(list), QStringList({cardLimit}));
        // Status "3" is in no segment, not even in a search.
        search(list, "agência");
        QCOMPARE(subjects(list), QStringList());
        chooseSegment(list, 0);
        // The search text survives the change of segment: the two pending rows stay hidden
        // although nothing was typed again.
        QCOMPARE(subjects(list), QStringList());
        QVERIFY(list->tableView()->rowHeight() > 0);
        // The list is empty at this point, so the height of 80 cannot depend on a conversation
        // being there.
        QCOMPARE(list->heightForRowAtIndexPath(list->tableView(), IndexPath(0, 0)), 80);
    }

    void rowsShowTheRecipientAndTheReadState()
    {
        MessagesListViewController *list = openAsMaria();
        QVERIFY(list);
        MessageCell *unread = cellAt(list, 0);
        QVERIFY(unread);
        // Titled with the bank's side the customer writes to, not with her own name.
        QCOMPARE(unread->senderLabel()->text(), QStringLiteral("Carla Mondlane"));
        QCOMPARE(unread->subjectLabel()->text(), duplicated);
        QCOMPARE(unread->typeLabel()->text(), QStringLiteral("Reclamação"));
        QVERIFY(unread->readImageView()->isVisible());
        QCOMPARE(unread->readImageName(), QStringLiteral("icon_msg_unread"));
        QCOMPARE(unread->subjectLabel()->textFormat(), Qt::PlainText);
        // Its files show as a clip beside the time, left of it and within the row.
        QVERIFY(unread->data()->hasAttachments);
        QLabel *clip = unread->attachmentImageView();
        QVERIFY(clip->isVisible());
        QVERIFY(!clip->pixmap().isNull());
        // Both rectangles share the row's coordinates. QRect::right() is the last column inside
        // the clip, so being less than the label's left edge means they do not overlap.
        QVERIFY(clip->geometry().right() < unread->messageTimeLabel()->geometry().left());
        QVERIFY(clip->geometry().left() > unread->senderLabel()->geometry().left());
        QVERIFY(unread->contentView()->rect().contains(clip->geometry()));

        MessageCell *noKey = cellAt(list, 1);
        // The icon has three states: hidden for this row, which has no unread count, shown as
        // unread, and shown as read when the count is "0".
        QVERIFY(!noKey->readImageView()->isVisible());
        QVERIFY(!noKey->data()->hasAttachments);
        QVERIFY(!noKey->attachmentImageView()->isVisible());

        // "0" still shows the icon, as read.
        chooseSegment(list, 1);
        QVERIFY(cellAt(list, 0)->readImageView()->isVisible());
        QCOMPARE(cellAt(list, 0)->readImageName(), QStringLiteral("icon_msg_read"));
        chooseSegment(list, 0);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("messages-pending")));
    }

    void openingAConversationReadsItAndTheBadgeFollows()
    {
        MessagesListViewController *list = openAsMaria();
        QVERIFY(list);
        QCOMPARE(MenuDriver::menu(*m_app)->messagesBadge()->badgeValue(), 2);
        QCOMPARE(SessionCalls::shared()->session()->record()->unreadMessages, 2);
        // From here on the journal holds just what opening the conversation and coming back cause,
        // so both counts below can be exactly one.
        m_app->server().clearJournal();
        MessagesViewController *thread = openRow(*m_app, list, 0);
        QVERIFY(thread);
        QCOMPARE(m_app->requestsTo(QStringLiteral("conversations/CV1001/messages")), 1);
        QCOMPARE(thread->nvConversation()->subject, duplicated);
        QCOMPARE(thread->isNewMessage(), false);

        // Back reloads the list, whose counts now say nothing is unread.
        QVERIFY(goBack(*m_app));
        QCOMPARE(m_app->requestsTo(QStringLiteral("conversations")), 1);
        // The count drops because the reloaded list reports nothing unread, so going back without
        // a reload would leave the old number.
        QCOMPARE(SessionCalls::shared()->session()->unreadMessages(), 0);
        QVERIFY(MenuDriver::openMenu(*m_app));
        QCOMPARE(MenuDriver::menu(*m_app)->messagesBadge()->badgeValue(), 0);
    }

    void theBadgeCountsOnlyConversationsTheListShows()
    {
        // The reply is replaced before the login, as the list loads when it opens. No status is
        // given, only the content type and the body.
        m_app->server().setFault("GET", QStringLiteral("conversations"),
                                 SandboxFault{.contentType = "application/json", .body = threeStatuses});
        MessagesListViewController *list = openAsMaria();
        QVERIFY(list);
        QVERIFY(AppFixture::waitForRequestsDone());
        // 1 + 2 from the pending and the solved conversation. Counting the one with status "3" too
        // would give 7.
        QCOMPARE(SessionCalls::shared()->session()->unreadMessages(), 3);
        QVERIFY(MenuDriver::openMenu(*m_app));
        QCOMPARE(MenuDriver::menu(*m_app)->messagesBadge()->badgeValue(), 3);
    }

    void addItemOpensANewConversation()
    {
        MessagesListViewController *list = openAsMaria();
        QVERIFY(list);
        list->navigationItem()->rightBarButtonItems().constFirst()->trigger();
        // The new conversation's screen does not have to be there as soon as the item is
        // triggered, so its arrival is polled for.
        QVERIFY(AppFixture::waitFor([this] { return threadScreen(*m_app) != nullptr; }));
        QVERIFY(threadScreen(*m_app)->isNewMessage());
    }

    void moveSendsTheStatusAndTheRowGoesLastInTheOtherSegment()
    {
        MessagesListViewController *list = openAsMaria();
        QVERIFY(list);
        m_app->server().clearJournal();
        // The button is labelled with the status the row goes to. Row 1 is the salary
        // conversation, CV1004.
        QVERIFY(tapSwipeButton(list, 1, QStringLiteral("Resolvida")));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(subjects(list), QStringList({duplicated}));
        chooseSegment(list, 1);
        // The moved row is put at the end of the other segment, after the one that was already
        // there.
        QCOMPARE(subjects(list), QStringList({cardLimit, salary}));
        // The PUT being the last entry also shows that the move did not reload the list: the row
        // changed segment locally.
        const SandboxRequest put = m_app->server().journal().constLast();
        QCOMPARE(put.method, QByteArray("PUT"));
        QCOMPARE(put.path, QStringLiteral("conversations/CV1004"));
        QCOMPARE(put.json, QJsonObject({{"status", "2"}}));

        QVERIFY(tapSwipeButton(list, 1, QStringLiteral("Pendente")));
        QVERIFY(LoginDriver::waitForNoLoader());
        // Moving back sends "1". The solved segment is still the chosen one, so only the card
        // limit conversation remains in view.
        QCOMPARE(m_app->server().journal().constLast().json, QJsonObject({{"status", "1"}}));
        QCOMPARE(subjects(list), QStringList({cardLimit}));
    }

    void deleteSendsOneRequest()
    {
        MessagesListViewController *list = openAsMaria();
        QVERIFY(list);
        // Opens the buttons just for the picture; the delete itself goes through the helper below.
        list->tableView()->showSwipeActionsForRowAtIndexPath(IndexPath(0, 0));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("messages-swipe-buttons")));
        m_app->server().clearJournal();
        QVERIFY(tapSwipeButton(list, 0, QStringLiteral("Eliminar")));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(subjects(list), QStringList({salary}));
        QCOMPARE(conversationIds(m_app->server().journal(), "DELETE"), QStringList({"conversations?CV1001"}));
    }

    void failedSwipeActionsComeBackWithTheServersMessage_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        // The two actions address the server differently: a delete goes to the collection, a move
        // to the conversation's own path. The fault has to match the right one.
        QTest::newRow("delete") << "Eliminar" << QByteArray("DELETE") << "conversations";
        QTest::newRow("move") << "Resolvida" << QByteArray("PUT") << "conversations/CV1001";
    }

    void failedSwipeActionsComeBackWithTheServersMessage()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        MessagesListViewController *list = openAsMaria();
        QVERIFY(list);
        // Set after the list has opened, so the load succeeds and only the swipe action fails.
        m_app->server().setFault(method, path, serverError("Serviço <b>parado</b>."));
        QVERIFY(tapSwipeButton(list, 0, button));
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert), QStringList({"Erro", "Serviço <b>parado</b>."}));
        // The order matters as much as the row: it has to return to its old place at the top, not
        // to the end. The wait allows for it to be restored after the alert appears.
        QVERIFY(AppFixture::waitFor([list] { return subjects(list) == QStringList({duplicated, salary}); }));
        alert->dismissWithClickedButtonIndex(0, false);
    }

    void swipeActionsRunOneAtATime()
    {
        MessagesListViewController *list = openAsMaria();
        QVERIFY(list);
        m_app->server().clearJournal();
        // Holding the reply for 800 ms keeps the first move unfinished while the second is tried.
        m_app->server().setFault("PUT", QStringLiteral("conversations/CV1001"), {.delayMs = 800});
        QVERIFY(tapSwipeButton(list, 0, QStringLiteral("Resolvida")));
        // The second tap must come before the wait for the loader, as it has to be refused while
        // the first action is running.
        QVERIFY(!tapSwipeButton(list, 0, QStringLiteral("Resolvida")));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(m_app->requestsTo(QStringLiteral("conversations/CV1001")), 1);
    }

    void searchMatchesLiterallyWithoutCaseOrAccents_data()
    {
        QTest::addColumn<int>("segment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // The plain "c" has to match the "ç" of the subject, and the lower case its capital
        // letter.
        QTest::newRow("no accent, lower case") << 0 << "cobranca" << QStringList{duplicated};
        QTest::newRow("upper case, accent") << 0 << "DOMICILIAÇÃO" << QStringList{salary};
        // Read as a pattern, ".*" would match every subject. Finding none shows that the text is
        // taken literally.
        QTest::newRow("pattern characters") << 0 << ".*" << QStringList{};
        QTest::newRow("bracket") << 0 << "[" << QStringList{};
        // The subject exists, but among the pending conversations, so a search does not reach
        // across segments.
        QTest::newRow("other segment only") << 1 << "cobran" << QStringList{};
        QTest::newRow("solved") << 1 << "cartão" << QStringList{cardLimit};
    }

    void searchMatchesLiterallyWithoutCaseOrAccents()
    {
        QFETCH(int, segment);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        MessagesListViewController *list = openAsMaria();
        QVERIFY(list);
        chooseSegment(list, segment);
        search(list, text);
        QCOMPARE(subjects(list), found);
    }

    void anEmptySearchShowsTheWholeSegment()
    {
        MessagesListViewController *list = openAsMaria();
        QVERIFY(list);
        // Entering the field shows the cancel button but must not filter anything while no text
        // has been typed.
        QTest::mouseClick(list->searchBar()->textField(), Qt::LeftButton);
        QVERIFY(list->searchBar()->cancelButton()->isVisible());
        QCOMPARE(subjects(list), QStringList({duplicated, salary}));
        typeText(list->searchBar()->textField(), "sal");
        QCOMPARE(subjects(list), QStringList({salary}));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("messages-search")));
        // Three backspaces remove the three letters of "sal", leaving the field empty but still in
        // use, unlike cancelling.
        for (int key = 0; key < 3; ++key)
            QTest::keyClick(list->searchBar()->textField(), Qt::Key_Backspace);
        QCOMPARE(subjects(list), QStringList({duplicated, salary}));

        // Cancel ends the search.
        typeText(list->searchBar()->textField(), "sal");
        QTest::mouseClick(list->searchBar()->cancelButton(), Qt::LeftButton);
        QCOMPARE(list->searchBar()->text(), QString());
        QCOMPARE(subjects(list), QStringList({duplicated, salary}));
    }

    void afterTheSearchKeyATapOpensTheRowShown()
    {
        MessagesListViewController *list = openAsMaria();
        QVERIFY(list);
        search(list, "salario");
        QTest::keyClick(list->searchBar()->textField(), Qt::Key_Return);
        // The search key ends the editing, not the search: the filtered row stays.
        QVERIFY(!list->searchBar()->isEditing());
        QCOMPARE(subjects(list), QStringList({salary}));
        // Row 0 now means the first result, CV1004. In the unfiltered list it would be CV1001, so
        // this catches a tap that looks up the wrong list.
        MessagesViewController *thread = openRow(*m_app, list, 0);
        QVERIFY(thread);
        QCOMPARE(thread->nvConversation()->conversationId, QStringLiteral("CV1004"));
    }

    void aDeleteDuringASearchLeavesTheResultsWithoutTheRow()
    {
        MessagesListViewController *list = openAsMaria();
        QVERIFY(list);
        // Both subjects contain an "o", so the search is active while both rows remain.
        search(list, "o");
        QCOMPARE(subjects(list), QStringList({duplicated, salary}));
        m_app->server().clearJournal();
        QVERIFY(tapSwipeButton(list, 1, QStringLiteral("Eliminar")));
        QVERIFY(LoginDriver::waitForNoLoader());
        // The row has to leave the results as well as the list behind them, without the search
        // being typed again.
        QCOMPARE(subjects(list), QStringList({duplicated}));
        QCOMPARE(conversationIds(m_app->server().journal(), "DELETE"), QStringList({"conversations?CV1004"}));
    }

    void emptyAndFailedLoads()
    {
        // ana.cossa has no conversations.
        MessagesListViewController *list = logInAndOpen(*m_app, DemoCustomers::ana, DemoCustomers::anaPassword);
        QVERIFY(list);
        QVERIFY(list->tableView()->isEmptyDataSetVisible());
        QCOMPARE(list->emptyView()->emptyLabel()->text(), QStringLiteral("Não tem conversas."));
        QVERIFY(!list->emptyView()->emptyButton()->isVisible());

        // The first load has already succeeded, so the fault meets only the reload that follows.
        m_app->server().setFault("GET", QStringLiteral("conversations"), serverError("Serviço parado."));
        list->loadConversation();
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(list->emptyView()->emptyLabel()->text(), QStringLiteral("Serviço parado."));
        QVERIFY(list->emptyView()->emptyButton()->isVisible());
        m_app->server().clearFaults();
        QTest::mouseClick(list->emptyView()->emptyButton(), Qt::LeftButton);
        QVERIFY(LoginDriver::waitForNoLoader());
        // After the retry the failure text gives way to the empty one, so the view does not hold
        // on to an old error.
        QCOMPARE(list->emptyView()->emptyLabel()->text(), QStringLiteral("Não tem conversas."));
    }
};

NORVIK_TEST_MAIN(TestMessagesListViewController)
} // namespace TestMessagesListViewControllerScope
#include "TestMessagesListViewController.moc"
