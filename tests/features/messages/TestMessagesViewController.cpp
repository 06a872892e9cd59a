/*
 * Drives the conversation screen against a sandbox bank and checks what it shows, what it posts
 * and what it says when a send goes wrong. Most tests take the same path: log in, open a thread or
 * a new conversation, clear the request journal, plant a fault if the case needs one, send, wait
 * for the loader to go, then compare the journal with the screen. Clearing after the screen has
 * opened keeps login traffic out of the counts, and a fault has to be planted before the send it
 * is meant for. Grouping and day headers are checked without a login, on messages built by hand.
 */
#include "client/models/messages/ConversationWrapper.h"
#include "client/models/messages/MessageWrapper.h"
#include "features/messages/cells/NVMessageParser.h"
#include "features/messages/screens/MessagesListViewController.h"
#include "features/messages/screens/MessagesViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/MessageBubbleCell.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/FocusRing.h"
#include "platform/views/InputView.h"
#include "platform/views/MessageInputView.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/PickerView.h"
#include "platform/views/TextMeasure.h"
#include "platform/views/ViewEffect.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/KeyboardDriver.h"
#include "support/LoginDriver.h"
#include "support/LostCheck.h"
#include "support/MenuDriver.h"
#include "support/MessagesDriver.h"
#include "support/PinnedTimeZone.h"
#include "support/RefusalCheck.h"
#include "support/RepeatDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"
#include "ui/style/BrandPalette.h"

#include <QAction>
#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace TestMessagesViewControllerScope {

using namespace MessagesDriver;

using Messages = TKMessagingDataSource::Messages;

// A whole hour on a day of May 2024, in local time, so the result depends on the zone that
// initCase pins.
QDateTime at(int day, int hour)
{
    return QDateTime(QDate(2024, 5, day), QTime(hour, 0));
}

// A message that carries nothing but its date, the one thing the grouping cases vary. An invalid
// date is set as it is.
std::shared_ptr<TKMessage> messageAt(const QDateTime &date)
{
    auto message = std::make_shared<NVMessageParser>(nullptr, false);
    message->setDate(date);
    return message;
}

// Reduces the sections to their sizes, so a row can state its result in numbers: {3, 1} means that
// the first three messages share a section and the fourth opens its own.
QList<int> groupSizes(const Messages &messages)
{
    QList<int> sizes;
    for (const Messages &group : TKMessagingViewController::groupMessages(&messages, 86400))
        sizes.append(int(group.size()));
    return sizes;
}

// Picks the POSTs out of the journal in journal order. The reads a screen makes before or after a
// send are left out, so the tests can demand an exact count of sends since the last clearJournal.
QList<SandboxRequest> posts(AppFixture &app)
{
    QList<SandboxRequest> found;
    for (const SandboxRequest &request : app.server().journal()) {
        if (request.method == "POST")
            found.append(request);
    }
    return found;
}

// The colour most of the balloon is drawn in: a point a little inside its left edge, halfway down.
QColor balloonColour(MessageBubbleCell *cell)
{
    // The cell is rendered as it would be painted, so the colour compared is the one on screen and
    // not a property that might be set but never drawn.
    const QImage shot = cell->grab().toImage();
    const QRect balloon = cell->balloonRect();
    return QColor(shot.pixel(balloon.left() + 8, balloon.center().y()));
}

QLabel *textOf(MessageBubbleCell *cell)
{
    return cell->textView();
}

// The conversation screen over the thread view, against the stand-in bank: the day sections, the bubbles,
// answering, and a new conversation with its subject and type.
class TestMessagesViewController : public AppTestCase
{
    Q_OBJECT

    MessagesViewController *openConversation(const QString &user, const QString &password, int segment, int row)
    {
        // QVERIFY returns without a value and so cannot be used in a function that returns a
        // pointer. These helpers hand back nullptr instead, and each test verifies the pointer
        // before it uses it.
        MessagesListViewController *list = logInAndOpen(*m_app, user, password);
        if (!list)
            return nullptr;
        // The segment comes before the row, because the row is counted in the list as it stands
        // after the segment was chosen.
        chooseSegment(list, segment);
        return openRow(*m_app, list, row);
    }
    MessagesViewController *openMariasFirst()
    {
        // Tests that use this thread count on its contents: it holds three messages in two day
        // sections, and answers to it go to conversations/CV1001/messages.
        return openConversation(DemoCustomers::maria, DemoCustomers::mariaPassword, 0, 0);
    }
    MessagesViewController *openNewConversation()
    {
        MessagesListViewController *list = logInAndOpen(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
        if (!list)
            return nullptr;
        // Triggering the button does not hand back a screen, so the thread screen is polled for
        // and then looked up again once the app is quiet.
        list->navigationItem()->rightBarButtonItems().constFirst()->trigger();
        if (!AppFixture::waitFor([this] { return threadScreen(*m_app) != nullptr; }))
            return nullptr;
        // An app that does not become quiet in time counts as a failed opening, since a screen
        // still loading could change under the test.
        return AppFixture::waitUntilQuiet() ? threadScreen(*m_app) : nullptr;
    }

protected:
    // Section limits and the words for today and yesterday are worked out in local time, so the
    // zone is fixed for every machine. Mozambique keeps no daylight saving time, which makes the
    // same hour on the next day exactly 86400 seconds later.
    void initCase() override { pinTimeZone("Africa/Maputo"); }

private Q_SLOTS:
    // Each row lists dates in message order and the section sizes expected for an interval of
    // 86400 seconds. The distance that counts is the one to the message just before, not to the
    // first of the section.
    void groupsByTheDistanceToThePreviousMessage_data()
    {
        QTest::addColumn<QList<QDateTime>>("dates");
        QTest::addColumn<QList<int>>("sizes");
        // The gaps are 10 and 16 hours. First and last lie 26 hours apart, yet all three stay
        // together because no single gap reaches a day.
        QTest::newRow("a chain of less than a day each")
            << QList<QDateTime>{at(1, 10), at(1, 20), at(2, 12)} << QList<int>{3};
        // The last gap runs from the 2nd at 12:00 to the 4th at 09:00, which is 45 hours, so the
        // fourth message opens a section.
        QTest::newRow("two days later") << QList<QDateTime>{at(1, 10), at(1, 20), at(2, 12), at(4, 9)}
                                        << QList<int>{3, 1};
        // The limit itself already separates: a message joins the section only when its gap is
        // less than the interval.
        QTest::newRow("exactly a day") << QList<QDateTime>{at(1, 10), at(2, 10)} << QList<int>{1, 1};
        // The gap is minus three days. It counts as less than a day, so messages out of order are
        // neither sorted nor split.
        QTest::newRow("earlier than the one before") << QList<QDateTime>{at(4, 10), at(1, 10)} << QList<int>{2};
        // A gap with an invalid date at either end does not split. The 9th therefore lands in the
        // section of the 1st, eight days earlier, because it is measured against the undated
        // message between them.
        QTest::newRow("a missing date") << QList<QDateTime>{at(1, 10), QDateTime(), at(9, 10)} << QList<int>{3};
        QTest::newRow("none") << QList<QDateTime>{} << QList<int>{};
    }

    // The two checks at the end run for every row, the empty one included: with an interval of 0
    // even an empty list makes one section, while a null list makes none.
    void groupsByTheDistanceToThePreviousMessage()
    {
        QFETCH(QList<QDateTime>, dates);
        QFETCH(QList<int>, sizes);
        Messages messages;
        for (const QDateTime &date : dates)
            messages.append(messageAt(date));
        QCOMPARE(groupSizes(messages), sizes);
        // Without an interval: one section of everything, none without a list.
        QCOMPARE(TKMessagingViewController::groupMessages(&messages, 0).size(), 1);
        QCOMPARE(TKMessagingViewController::groupMessages(nullptr, 86400).size(), 0);
    }

    // The headers are those expected when now is 9 May 2024 at 18:00, the reference date the test
    // sets.
    void dayHeadersCountFromNow_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("header");
        QTest::newRow("today") << QDateTime(QDate(2024, 5, 9), QTime(14, 30)) << "Hoje 14:30";
        // This lies 32 hours and 55 minutes before the reference and still counts as yesterday, so
        // calendar days decide and not spans of 24 hours.
        QTest::newRow("yesterday") << QDateTime(QDate(2024, 5, 8), QTime(9, 5)) << "Ontem 09:05";
        // From two days back on the header is the date alone, as day, month and two-digit year,
        // without the time.
        QTest::newRow("older") << QDateTime(QDate(2024, 5, 4), QTime(9, 5)) << "04-05-24";
        QTest::newRow("invalid") << QDateTime() << "-";
    }

    // Builds the screen on a conversation made by hand and puts it in a window of its own, so the
    // header depends on the one date in the row and not on the sandbox's data.
    void dayHeadersCountFromNow()
    {
        QFETCH(QDateTime, date);
        QFETCH(QString, header);
        auto conversation = std::make_shared<ConversationWrapper>();
        auto message = std::make_shared<MessageWrapper>();
        message->text = QStringLiteral("Olá");
        message->creationDate = date;
        conversation->messages = {message};
        auto *screen = new MessagesViewController(AppFixture::calls());
        // The reference date is set before the conversation, so the sections are first built
        // against it. Without it the expected words would be right on one day only.
        screen->setReferenceDate(QDateTime(QDate(2024, 5, 9), QTime(18, 0)));
        screen->setNvConversation(conversation);
        Window window;
        window.setRootViewController(screen);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Headers may be laid out after the window is exposed, so the comparison is retried until
        // it holds or times out. Exactly one header is expected, also for the invalid date.
        QTRY_COMPARE(dayHeaders(screen), QStringList({header}));
    }

    // Checks the thread as first opened: the header's texts, one table section for each group of
    // messages, and the side, colour and insets of a balloon from each party.
    void threadShowsTwoDaySectionsAndBothBubbleKinds()
    {
        MessagesViewController *thread = openMariasFirst();
        QVERIFY(thread);
        QCOMPARE(thread->conversation().size(), 2);
        QCOMPARE(thread->tableView()->numberOfSections(), 2);
        QCOMPARE(thread->subjectLabel()->text(), QStringLiteral("Cobrança em duplicado"));
        // The bank's side she writes to, not her own name.
        QCOMPARE(thread->nameLabel()->text(), QStringLiteral("Carla Mondlane"));
        QCOMPARE(thread->categoryLabel()->text(), QStringLiteral("Reclamação"));
        // The centre of the button is compared, its left edge plus half its width, so its size may
        // change as long as it stays centred on 85.
        QCOMPARE(thread->photoButton()->x() + thread->photoButton()->width() / 2, 85);
        QCOMPARE(ViewEffect::alpha(thread->subjectLabel()), 1.0);
        // An existing thread carries topView as the table's header, a new conversation
        // nwMsgTopView. The tests tell the two states of the screen apart by this as well as by
        // isNewMessage.
        QCOMPARE(thread->tableView()->tableHeaderView(), thread->topView());

        // The bubbles come in thread order. The checks below rely on the first being the
        // customer's and the second the bank's.
        const QList<MessageBubbleCell *> shown = bubbles(thread);
        QCOMPARE(shown.size(), 3);
        MessageBubbleCell *mine = shown.at(0);
        QVERIFY(mine->isFromMe());
        QCOMPARE(textOf(mine)->palette().color(QPalette::WindowText), QColor(Qt::white));
        QCOMPARE(balloonColour(mine), BrandPalette::brandGreen());
        // The customer's balloon sits on the right, with its right edge less than 20 pixels from
        // that of the cell. The bank's mirrors it on the left.
        QVERIFY(mine->balloonRect().right() > mine->width() - 20);
        // The inset of 3 is on the balloon's outer side: right for the customer's messages, left
        // for the bank's.
        QCOMPARE(mine->contentInsets(), QMargins(0, 0, 3, 0));
        MessageBubbleCell *theirs = shown.at(1);
        QVERIFY(!theirs->isFromMe());
        QCOMPARE(textOf(theirs)->palette().color(QPalette::WindowText), QColor(Qt::black));
        QCOMPARE(balloonColour(theirs), NVTextField::lightGray());
        QVERIFY(theirs->balloonRect().left() < 20);
        QCOMPARE(theirs->contentInsets(), QMargins(3, 0, 0, 0));
        // A QLabel left to detect its format could render a message that looks like markup. With
        // plain text the characters are shown as they were written.
        QCOMPARE(textOf(theirs)->textFormat(), Qt::PlainText);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("messages-thread")));
    }

    // Works the row height out from the text itself, then checks both places that must agree on
    // it: what the screen answers when asked, and the rectangle the table really gives the row.
    void rowsAreAsHighAsTheirMeasuredText()
    {
        MessagesViewController *thread = openMariasFirst();
        QVERIFY(thread);
        const QString text = thread->messages()->at(0)->text();
        // The width and the extra 20 are repeated here and not read from the screen, so changing
        // either of them in the screen alone fails this test.
        const int measured = TextMeasure::sizeForText(text, thread->messageFont(), 240).height();
        QCOMPARE(thread->heightForMessageForIndex(0),
                 measured + MessageBubbleCell::textMarginTop + MessageBubbleCell::textMarginBottom + 20);
        QCOMPARE(thread->tableView()->rectForRowAtIndexPath(IndexPath(0, 0)).height(),
                 thread->heightForMessageForIndex(0));
    }

    // The record keeps all four messages of the conversation and the list for display leaves one
    // out. Row indexes of the table therefore need not match positions in the record.
    void aMessageWithoutTextIsNotShown()
    {
        MessagesViewController *thread = openConversation(DemoCustomers::joao, DemoCustomers::joaoPassword, 0, 1);
        QVERIFY(thread);
        QCOMPARE(thread->nvConversation()->messages.size(), 4);
        QCOMPARE(thread->messages()->size(), 3);
        QCOMPARE(thread->conversation().size(), 2);
    }

    // The blanks around the text must survive the whole way: in the request, in the screen's list
    // and in the bubble. Text of blanks alone is another case, which sends nothing.
    void sendingPostsTheTextAsTypedAndShowsItToday()
    {
        MessagesViewController *thread = openMariasFirst();
        QVERIFY(thread);
        m_app->server().clearJournal();
        send(thread, QStringLiteral("  Olá  "));
        QVERIFY(LoginDriver::waitForNoLoader());
        const QList<SandboxRequest> sent = posts(*m_app);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().path, QStringLiteral("conversations/CV1001/messages"));
        QCOMPARE(sent.first().json.value("text").toString(), QStringLiteral("  Olá  "));
        QCOMPARE(thread->messages()->size(), 4);
        QCOMPARE(thread->messages()->last()->text(), QStringLiteral("  Olá  "));
        QVERIFY(thread->messages()->last()->fromMe());
        // Just the first five characters are compared, since the time after the word depends on
        // when the test runs. The retry gives the table time to lay out the new section.
        QTRY_COMPARE(dayHeaders(thread).constLast().left(5), QStringLiteral("Hoje "));
        QCOMPARE(bubbles(thread).constLast()->textView()->text(), QStringLiteral("  Olá  "));
    }

    // Both keys must press the focused button. They are stored as int, the type the test fetches,
    // because QFETCH needs the very type of the column.
    void theKeyboardSendsByTheSendButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }

    // Reaches the button by Tab alone and presses it by key, without the mouse, and checks that
    // focus, ring and typed text are right on the way.
    void theKeyboardSendsByTheSendButton()
    {
        QFETCH(int, key);
        MessagesViewController *thread = openMariasFirst();
        QVERIFY(thread);
        // Qt gives keyboard focus to a widget in the active window, so the window is activated
        // before any tabbing.
        QApplication::setActiveWindow(m_app->window());
        MessageInputView *bar = thread->messageInputView();
        QVERIFY(KeyboardDriver::tabTo([bar] { return bar->textView(); }));
        typeText(bar->textView(), QStringLiteral("Olá"));
        KeyboardDriver::press(Qt::Key_Tab);
        // One Tab from the text has to land on the send button, and the ring has to follow the
        // focus there.
        QCOMPARE(QApplication::focusWidget(), bar->sendButton());
        QCOMPARE(FocusRing::ringed(), bar->sendButton());
        // A plain text editor takes Tab as a character unless told otherwise. The text is compared
        // to show that the Tab moved the focus and left nothing behind.
        QCOMPARE(bar->text(), QStringLiteral("Olá"));
        saveScreenshot(m_app->window(), QStringLiteral("keyboard-ring-send"));
        // Cleared right before the press, so the single POST counted below can come from nothing
        // but this key.
        m_app->server().clearJournal();
        KeyboardDriver::press(Qt::Key(key));
        QVERIFY(LoginDriver::waitForNoLoader());
        // Waiting beyond the loader gives a second send by the same key time to show up in the
        // count.
        QVERIFY(AppFixture::waitUntilQuiet());
        const QList<SandboxRequest> sent = posts(*m_app);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json.value("text").toString(), QStringLiteral("Olá"));
    }

    // A long message scrolled under the day of its section: the day label covers no bubble.
    void theDayLabelCoversNoLongMessage()
    {
        // The text is 30 numbered sentences, which make one balloon long enough to be scrolled
        // under the label of its own day.
        MessagesViewController *thread = openMariasFirst();
        QVERIFY(thread);
        QString text;
        for (int i = 0; i < 30; ++i)
            text += QStringLiteral("Linha %1 de uma mensagem comprida sobre o débito em duplicado. ").arg(i);
        send(thread, text);
        QVERIFY(LoginDriver::waitForNoLoader());
        TableView *table = thread->tableView();
        // The thread opens with two sections and a message sent now belongs to a new day, so it is
        // row 0 of section 2.
        QTRY_COMPARE(table->numberOfSections(), 3);
        const QRect bubbleRow = table->rectForRowAtIndexPath(IndexPath(2, 0));
        // Brings the middle of the row to the middle of the viewport. For a row at 400 with a
        // height of 900 and a viewport of 500 the offset is 400 + 450 - 250 = 600, and the row
        // then starts well above the visible part.
        table->setContentOffset(QPoint(0, bubbleRow.y() + bubbleRow.height() / 2 - table->viewport()->height() / 2));
        QVERIFY(AppFixture::waitUntilQuiet());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("messages-long-under-the-day")));
        QWidget *day = table->headerViewForSection(2);
        // The table may have no header view for the section at this offset. Nothing can be covered
        // then, so the loop runs over an empty list.
        for (MessageBubbleCell *bubble : day ? bubbles(thread) : QList<MessageBubbleCell *>()) {
            // The balloon is given in its cell's coordinates and the label lies elsewhere in the
            // widget tree, so both are mapped to the viewport before they are intersected.
            const QRect balloon(bubble->mapTo(table->viewport(), bubble->balloonRect().topLeft()),
                                bubble->balloonRect().size());
            const QRect label(day->mapTo(table->viewport(), QPoint(0, 0)), day->size());
            // A hidden label may overlap a balloon. On failure the first 20 characters of the text
            // tell which bubble was covered.
            QVERIFY2(!day->isVisible() || !balloon.intersects(label), qPrintable(bubble->textView()->text().left(20)));
        }
    }

    // Each row plants a fault and states the number of POSTs, the alert's text, and what is left
    // in the bar. An empty alert text means that no alert may appear.
    void sendingOutcomes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<QString>("textAfter");
        // Text of nothing but white space is dropped without a request and without an alert, and
        // the bar is emptied.
        QTest::newRow("blanks and line breaks") << " \n  \n" << SandboxFault{} << 0 << QString() << QString();
        // A refusal is shown in the bank's own words, and the text stays in the bar so the
        // customer need not type it again.
        QTest::newRow("failing") << "Bom dia" << serverError("Envio recusado.") << 1 << "Envio recusado."
                                 << "Bom dia";
        // Taken, but answered without the message: said, and the text kept until the customer has looked.
        QTest::newRow("answered without the message")
            << "Bom dia"
            << SandboxFault{.contentType = "application/json", .body = R"({"code": "ok", "message": "", "data": null})"}
            << 1 << NVLocalized("Messages.Send.NoRecord.Msg") << "Bom dia";
    }

    void sendingOutcomes()
    {
        QFETCH(QString, text);
        QFETCH(SandboxFault, fault);
        QFETCH(int, requests);
        QFETCH(QString, alert);
        QFETCH(QString, textAfter);
        MessagesViewController *thread = openMariasFirst();
        QVERIFY(thread);
        m_app->server().clearJournal();
        m_app->server().setFault("POST", QStringLiteral("conversations/CV1001/messages"), fault);
        send(thread, text);
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(posts(*m_app).size(), requests);
        // None of the outcomes adds a message to the thread, not even the one where the bank
        // answered ok, because that answer carries no message to show.
        QCOMPARE(thread->messages()->size(), 3);
        QCOMPARE(thread->messageInputView()->text(), textAfter);
        if (alert.isEmpty()) {
            QVERIFY(LoginDriver::alerts().isEmpty());
            return;
        }
        AlertView *shown = LoginDriver::waitForAlert();
        QVERIFY(shown);
        QCOMPARE(LoginDriver::alertTexts(shown), QStringList({"Erro", alert}));
        shown->dismissWithClickedButtonIndex(0, false);
    }

    // Guards against a double send: while one message is on its way the button is disabled, and a
    // second message that still gets through is neither posted nor lost.
    void twoQuickSendsMakeOneRequest()
    {
        MessagesViewController *thread = openMariasFirst();
        QVERIFY(thread);
        m_app->server().clearJournal();
        // The delay of 800 ms keeps the first send unanswered while the checks and the second
        // message are made.
        m_app->server().setFault("POST", QStringLiteral("conversations/CV1001/messages"), {.delayMs = 800});
        send(thread, QStringLiteral("Primeira"));
        QVERIFY(!thread->messageInputView()->sendButton()->isEnabled());
        // A click the button could still get while the reply is held back.
        thread->messageInputViewDidSendMessage(thread->messageInputView(), QStringLiteral("Segunda"));
        // The handler was called directly, past the disabled button, and leaves the second text in
        // the bar for the customer to send later.
        QCOMPARE(thread->messageInputView()->text(), QStringLiteral("Segunda"));
        QVERIFY(LoginDriver::waitForNoLoader());
        // Counted after the loader has gone, which shows that the second message was not queued
        // and posted once the first was answered.
        QCOMPARE(posts(*m_app).size(), 1);
        QCOMPARE(thread->messages()->size(), 4);
    }

    // A message whose answer was lost: the thread reads the conversation's messages from the bank and shows them,
    // told in the answer's words. One the bank has is not offered again; one it has not (the request never reached
    // it, or an earlier message of the same text is all it holds) waits in the bar to be sent again. When that read
    // is lost too, the text waits in the bar, nothing is sent, and "Tentar novamente" reads them again.
    void anUnansweredMessageIsToldByTheBanksMessages_data()
    {
        // With dropReply the bank carries out the request and its answer is lost; with
        // dropConnection the request never arrives. The column done states whether the bank holds
        // the message in the end, which decides the alert, the thread and the bar.
        QTest::addColumn<QString>("text");
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<bool>("checkLostToo");
        QTest::addColumn<bool>("done");
        // The thread already holds a message with this text, so a check that looked for the text
        // alone would wrongly report the new one as sent.
        const QString earlier = QStringLiteral("O pagamento da EDM foi cobrado duas vezes.");
        QTest::newRow("the bank has it, its reply lost")
            << "Bom dia" << SandboxFault{.dropReply = true} << false << true;
        QTest::newRow("the request never reached the bank")
            << "Bom dia" << SandboxFault{.dropConnection = true} << false << false;
        QTest::newRow("an earlier message of the same text, the request never reached the bank")
            << earlier << SandboxFault{.dropConnection = true} << false << false;
        QTest::newRow("the bank has it, the check lost too")
            << "Bom dia" << SandboxFault{.dropReply = true} << true << true;
    }
    void anUnansweredMessageIsToldByTheBanksMessages()
    {
        QFETCH(QString, text);
        QFETCH(SandboxFault, fault);
        QFETCH(bool, checkLostToo);
        QFETCH(bool, done);
        const QString sendPath = QStringLiteral("conversations/CV1001/messages");
        MessagesViewController *thread = openMariasFirst();
        QVERIFY(thread);
        QCOMPARE(thread->messages()->size(), 3);
        m_app->server().clearJournal();
        m_app->server().setFault("POST", sendPath, fault);
        // The check reads from the same path the message was posted to. Faults are set by method,
        // so the read can be lost independently of the send.
        if (checkLostToo)
            m_app->server().setFault("GET", sendPath, {.dropConnection = true});
        send(thread, text);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        if (checkLostToo) {
            QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("Outcome.Message.Send.Unconfirmed.Msg"));
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("messages-send-unconfirmed")));
            // The screen stays and the text waits in the bar.
            QCOMPARE(threadScreen(*m_app), thread);
            QCOMPARE(thread->messageInputView()->text(), text);
            // The faults have to go before the button is pressed, or the next read would be lost
            // as well and the same alert would come back.
            m_app->server().clearFaults();
            // The button at index 1 reads the messages again; the one at index 0 merely closes the
            // alert.
            QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
            // The old alert may still be listed for a moment, so the wait ends at an alert with
            // another text. The pointer is captured by reference and then names the new alert, the
            // one the checks below look at.
            QVERIFY(AppFixture::waitFor([&alert] {
                alert = LoginDriver::alerts().value(0);
                return alert
                    && LoginDriver::alertTexts(alert).value(1) != NVLocalized("Outcome.Message.Send.Unconfirmed.Msg");
            }));
        }
        QCOMPARE(LoginDriver::alertTexts(alert).value(1),
                 NVLocalized(done ? "Outcome.Message.Send.Done.Msg" : "Outcome.Message.Send.NotDone.Msg"));
        QVERIFY(saveScreenshot(
            m_app->window(),
            QStringLiteral("messages-send-%1%2").arg(done ? "done" : "not-done", checkLostToo ? "-after-check" : "")));
        alert->dismissWithClickedButtonIndex(0, false);
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(AppFixture::waitForRequestsDone());
        // The journal also counts a request whose connection was dropped, so 1 means one attempt.
        // Neither the check nor its repetition posted anything.
        QCOMPARE(posts(*m_app).size(), 1);
        // The thread shows the bank's messages.
        QCOMPARE(threadScreen(*m_app), thread);
        QCOMPARE(thread->messages()->size(), done ? 4 : 3);
        // In the row with the earlier message this must be false too: the thread ends with some
        // other message, and nothing was appended to it locally.
        QCOMPARE(thread->messages()->last()->text() == text, done);
        QCOMPARE(thread->messageInputView()->text(), done ? QString() : text);
        QVERIFY(thread->messageInputView()->sendButton()->isEnabled());
        if (done)
            return;
        // The customer sends it again, as it waits in the bar.
        m_app->server().clearFaults();
        QTest::mouseClick(thread->messageInputView()->sendButton(), Qt::LeftButton);
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(AppFixture::waitForRequestsDone());
        // The journal was not cleared in between, so the two are the lost attempt and this one.
        QCOMPARE(posts(*m_app).size(), 2);
        QCOMPARE(thread->messages()->size(), 4);
        QCOMPARE(thread->messages()->last()->text(), text);
    }

    // A new conversation whose answer was lost: the screen asks the bank's conversations whether one of its subject
    // was made since it was sent, and says so. One the bank made is found in the list, which the screen goes back to;
    // one it did not make (the request never reached it, or an older conversation of the subject is all it holds)
    // waits in the bar to be sent again. When that read is lost too, nothing is sent, and "Tentar novamente" reads
    // them again.
    void anUnansweredNewConversationIsToldByTheBanksConversations_data()
    {
        // The rows mirror those for a message. The record that settles the outcome is here the
        // list of conversations, searched by subject.
        QTest::addColumn<QString>("subject");
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<bool>("checkLostToo");
        QTest::addColumn<bool>("done");
        const QString subject = QStringLiteral("Cartão retido");
        QTest::newRow("the bank made it, its reply lost")
            << subject << SandboxFault{.dropReply = true} << false << true;
        QTest::newRow("the request never reached the bank")
            << subject << SandboxFault{.dropConnection = true} << false << false;
        // The customer already has a conversation with this subject, the one openMariasFirst
        // opens, so a match by subject alone would report a success that never was.
        QTest::newRow("an older conversation of the subject, the request never reached the bank")
            << QStringLiteral("Cobrança em duplicado") << SandboxFault{.dropConnection = true} << false << false;
        QTest::newRow("the bank made it, the check lost too")
            << subject << SandboxFault{.dropReply = true} << true << true;
    }
    void anUnansweredNewConversationIsToldByTheBanksConversations()
    {
        QFETCH(QString, subject);
        QFETCH(SandboxFault, fault);
        QFETCH(bool, checkLostToo);
        QFETCH(bool, done);
        const QString text = QStringLiteral("O multibanco ficou com o cartão.");
        MessagesViewController *thread = openNewConversation();
        QVERIFY(thread);
        // The subject is filled in before the send, because a new conversation without one is
        // stopped on the screen and would never reach the planted fault.
        typeText(thread->nwMsgSubjectTextField(), subject);
        m_app->server().clearJournal();
        m_app->server().setFault("POST", QStringLiteral("conversations"), fault);
        if (checkLostToo)
            m_app->server().setFault("GET", QStringLiteral("conversations"), {.dropConnection = true});
        send(thread, text);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        if (checkLostToo) {
            QCOMPARE(LoginDriver::alertTexts(alert).value(1),
                     NVLocalized("Outcome.Conversation.Create.Unconfirmed.Msg"));
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("messages-new-unconfirmed")));
            QCOMPARE(threadScreen(*m_app), thread);
            QCOMPARE(thread->messageInputView()->text(), text);
            m_app->server().clearFaults();
            QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
            // As with a message, waits for the alert to be replaced by one with another text and
            // makes the pointer follow it.
            QVERIFY(AppFixture::waitFor([&alert] {
                alert = LoginDriver::alerts().value(0);
                return alert
                    && LoginDriver::alertTexts(alert).value(1)
                    != NVLocalized("Outcome.Conversation.Create.Unconfirmed.Msg");
            }));
        }
        QCOMPARE(
            LoginDriver::alertTexts(alert).value(1),
            NVLocalized(done ? "Outcome.Conversation.Create.Done.Msg" : "Outcome.Conversation.Create.NotDone.Msg"));
        QVERIFY(saveScreenshot(
            m_app->window(),
            QStringLiteral("messages-new-%1%2").arg(done ? "done" : "not-done", checkLostToo ? "-after-check" : "")));
        alert->dismissWithClickedButtonIndex(0, false);
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(AppFixture::waitForRequestsDone());
        // Whatever was read in between, the conversation was posted once. The count covers
        // attempts the bank never received.
        QCOMPARE(posts(*m_app).size(), 1);
        if (done) {
            // Back on the list, which shows the conversations the bank holds: this one once.
            QVERIFY(AppFixture::waitFor([this] { return listScreen(*m_app) != nullptr; }));
            QVERIFY(LoginDriver::waitForNoLoader());
            QVERIFY(AppFixture::waitForRequestsDone());
            // Exactly one entry: the conversation the bank made is in the list, and the check has
            // added no copy of it.
            QCOMPARE(subjects(listScreen(*m_app)).count(subject), 1);
            return;
        }
        QCOMPARE(threadScreen(*m_app), thread);
        QVERIFY(thread->isNewMessage());
        QCOMPARE(thread->messageInputView()->text(), text);
        QVERIFY(thread->messageInputView()->sendButton()->isEnabled());
        // The customer sends it again, as it waits in the bar.
        m_app->server().clearFaults();
        QTest::mouseClick(thread->messageInputView()->sendButton(), Qt::LeftButton);
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(posts(*m_app).size(), 2);
        // After the successful repeat the same screen turns into the thread of the conversation
        // just made, without being opened anew.
        QVERIFY(!thread->isNewMessage());
        QCOMPARE(thread->subjectLabel()->text(), subject);
    }

    // A send whose answer was lost after the bank made it, and the bank's records that would tell it too: after OK
    // on "could not confirm" the send works again, and a thread shows the conversation's messages read once more,
    // the bank's own among them. A press then asks before sending the same again, and Cancelar sends nothing.
    void aSendNobodyCouldConfirmCanBeSentAgainAfterTheQuestion_data()
    {
        // The column shownAfter is the number of messages on the screen once the alert is closed.
        // The texts are given as keys and looked up in the test itself.
        QTest::addColumn<bool>("newConversation");
        QTest::addColumn<QString>("sendPath");
        QTest::addColumn<int>("shownAfter");
        QTest::addColumn<QString>("unconfirmedKey");
        QTest::addColumn<QString>("questionKey");
        // The thread had three messages. The bank made the fourth although its answer was lost,
        // and a later read that succeeds brings it in.
        QTest::newRow("a message") << false << QStringLiteral("conversations/CV1001/messages") << 4
                                   << "Outcome.Message.Send.Unconfirmed.Msg"
                                   << "Change.Message.Open.Msg";
        // The new conversation's screen shows no record: the check alone reads the conversations.
        QTest::newRow("a new conversation")
            << true << QStringLiteral("conversations") << 0 << "Outcome.Conversation.Create.Unconfirmed.Msg"
            << "Change.Conversation.Open.Msg";
    }
    void aSendNobodyCouldConfirmCanBeSentAgainAfterTheQuestion()
    {
        QFETCH(bool, newConversation);
        QFETCH(QString, sendPath);
        QFETCH(int, shownAfter);
        QFETCH(QString, unconfirmedKey);
        QFETCH(QString, questionKey);
        const QString text = QStringLiteral("O multibanco ficou com o cartão.");
        MessagesViewController *thread = newConversation ? openNewConversation() : openMariasFirst();
        QVERIFY(thread);
        if (newConversation)
            typeText(thread->nwMsgSubjectTextField(), QStringLiteral("Cartão retido"));
        m_app->server().clearJournal();
        m_app->server().setFault("POST", sendPath, {.dropReply = true});
        // Just one read is made to fail: the check right after the send. A thread can then read
        // its messages again, which is how the lost message comes to be shown.
        LostCheck::failNextRead(*m_app, sendPath);
        send(thread, text);
        const QString unconfirmed = NVLocalized(unconfirmedKey.toUtf8().constData());
        QVERIFY(AppFixture::waitFor([&unconfirmed] { return LoginDriver::toldAlerts().contains(unconfirmed); }));
        QVERIFY(AppFixture::waitForRequestsDone());
        // Every read fails from here on, so the bank's records cannot settle the next press
        // either. The wait before it lets requests already under way finish, so they are not
        // caught by the fault.
        LostCheck::failEveryRead(*m_app, sendPath);
        LoginDriver::dismissAlerts();

        QCOMPARE(threadScreen(*m_app), thread);
        QCOMPARE(thread->messages()->size(), shownAfter);
        QCOMPARE(thread->messageInputView()->text(), text);
        QVERIFY(thread->messageInputView()->sendButton()->isEnabled());
        QVERIFY(saveScreenshot(
            m_app->window(), QStringLiteral("messages-after-unconfirmed-%1").arg(newConversation ? "new" : "message")));
        // The same text is sent once more while the outcome of the first attempt is still open.
        // This press has to bring up a question and not a request.
        QTest::mouseClick(thread->messageInputView()->sendButton(), Qt::LeftButton);
        QVERIFY(!RepeatDriver::anotherButton().isEmpty());
        QVERIFY(saveScreenshot(
            m_app->window(),
            QStringLiteral("messages-asked-after-unconfirmed-%1").arg(newConversation ? "new" : "message")));
        const QString question = RepeatDriver::answer(false);
        // The question has its placeholder filled in, so it is compared up to the place where %1
        // stands in the pattern. A pattern without one gives index -1, for which left returns the
        // whole text.
        const QString asked = NVLocalized(questionKey.toUtf8().constData());
        QVERIFY2(question.startsWith(asked.left(asked.indexOf(QStringLiteral("%1")))), qPrintable(question));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(AppFixture::waitUntilQuiet());
        // The one POST is the first send. After the answer no, the text stays in the bar and the
        // button works, so the customer can still change their mind.
        QCOMPARE(posts(*m_app).size(), 1);
        QCOMPARE(thread->messageInputView()->text(), text);
        QVERIFY(thread->messageInputView()->sendButton()->isEnabled());
    }

    // A conversation of the subject made a minute before, by the bank's clock, is an earlier one, not the one whose
    // answer was lost: the screen says this one was not made, and keeps its text to send again.
    void anEarlierConversationOfTheSubjectIsAnotherOne()
    {
        // Both conversations carry this subject. The first is really made and the second is
        // dropped on its way, so the bank holds one match, and it is the older.
        const QString subject = QStringLiteral("Cartão retido");
        MessagesViewController *thread = openNewConversation();
        QVERIFY(thread);
        typeText(thread->nwMsgSubjectTextField(), subject);
        send(thread, QStringLiteral("Primeira"));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(!thread->isNewMessage());
        // A minute later by the bank's clock, as the list read on the way back states it before the send.
        m_app->sandbox().bank().sessions().advanceClock(60);
        QVERIFY(goBack(*m_app));
        QVERIFY(LoginDriver::waitForNoLoader());
        // The first screen was left by going back. The pointer is cleared so that nothing below
        // can reach it before the new screen is found.
        thread = nullptr;
        // Opened from the list by hand, since openNewConversation would log in again and the list
        // just read would no longer be the one in use.
        listScreen(*m_app)->navigationItem()->rightBarButtonItems().constFirst()->trigger();
        QVERIFY(AppFixture::waitFor([this] { return threadScreen(*m_app) != nullptr; }));
        thread = threadScreen(*m_app);
        typeText(thread->nwMsgSubjectTextField(), subject);
        m_app->server().clearJournal();
        m_app->server().setFault("POST", QStringLiteral("conversations"), {.dropConnection = true});
        send(thread, QStringLiteral("Segunda"));
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        // The match the bank holds is a minute older than this send, so it does not count as the
        // conversation whose answer was lost.
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("Outcome.Conversation.Create.NotDone.Msg"));
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(threadScreen(*m_app), thread);
        QCOMPARE(thread->messageInputView()->text(), QStringLiteral("Segunda"));
        QVERIFY(thread->messageInputView()->sendButton()->isEnabled());
        QCOMPARE(posts(*m_app).size(), 1);
        alert->dismissWithClickedButtonIndex(0, false);
    }

    // A subject is demanded of new conversations only. An existing one that lacks it, as set up
    // here by clearing the field in memory, can still be answered.
    void anExistingConversationWithoutSubjectCanBeAnswered()
    {
        MessagesViewController *thread = openMariasFirst();
        QVERIFY(thread);
        thread->nvConversation()->subject.clear();
        m_app->server().clearJournal();
        send(thread, QStringLiteral("Obrigada"));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(posts(*m_app).size(), 1);
    }

    // A send without a subject is stopped on the screen: an alert says what is missing, the text
    // stays in the bar and no request goes out.
    void aNewConversationNeedsASubject()
    {
        MessagesViewController *thread = openNewConversation();
        QVERIFY(thread);
        QVERIFY(thread->isNewMessage());
        QCOMPARE(thread->tableView()->tableHeaderView(), thread->nwMsgTopView());
        // Before a manager answers, the conversation goes to the bank.
        QStringList header;
        // All labels of the header are collected, so the check holds wherever the recipient's name
        // stands. A lone dash among them would be an empty name.
        for (const QLabel *label : thread->nwMsgTopView()->findChildren<QLabel *>())
            header.append(label->text());
        QVERIFY2(header.contains(QStringLiteral("Norvik")), qPrintable(header.join(u'|')));
        QVERIFY(!header.contains(QStringLiteral("-")));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("messages-new")));
        m_app->server().clearJournal();
        send(thread, QStringLiteral("Preciso de ajuda"));
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert), QStringList({"Erro", "Indique o assunto da conversa."}));
        QCOMPARE(thread->messageInputView()->text(), QStringLiteral("Preciso de ajuda"));
        QVERIFY(posts(*m_app).isEmpty());
        alert->dismissWithClickedButtonIndex(0, false);
    }

    // The bank refuses a longer subject or message: typing or pasting stops at its limits, and the counter shows
    // how much of the message's room is used.
    void theTextsStopAtTheBanksLimits()
    {
        // Tries the limits in two ways, key by key and as one long insertion, because an insertion
        // that does not fit must be cut and not refused whole.
        MessagesViewController *thread = openNewConversation();
        QVERIFY(thread);
        QCOMPARE(thread->title(), QStringLiteral("Nova conversa"));
        // The subject's room shows as it fills; at the limit the count turns red and a longer paste stops there.
        QLabel *count = thread->nwMsgSubjectCounter();
        QVERIFY(count->isVisible());
        QCOMPARE(count->text(), QStringLiteral("0/100"));
        // The colour below the limit is remembered and compared later, so the test needs no fixed
        // shade.
        const QColor grey = count->palette().color(QPalette::WindowText);
        QTest::mouseClick(thread->nwMsgSubjectTextField(), Qt::LeftButton);
        QTest::keyClicks(thread->nwMsgSubjectTextField(), QString(99, u's'));
        QCOMPARE(count->text(), QStringLiteral("99/100"));
        QCOMPARE(count->palette().color(QPalette::WindowText), grey);
        thread->nwMsgSubjectTextField()->clear();
        // Of 150 characters inserted at once the first 100 stay.
        thread->nwMsgSubjectTextField()->insert(QString(150, u'p'));
        QCOMPARE(thread->nwMsgSubjectTextField()->text().size(), 100);
        QCOMPARE(count->text(), QStringLiteral("100/100"));
        QVERIFY(count->palette().color(QPalette::WindowText) != grey);
        thread->nwMsgSubjectTextField()->clear();
        // Typed one by one, the 101st character is ignored.
        QTest::keyClicks(thread->nwMsgSubjectTextField(), QString(101, u's'));
        QCOMPARE(thread->nwMsgSubjectTextField()->text().size(), 100);
        // Within the header, under the field, clear of the category row.
        const QRect field = thread->nwMsgSubjectTextField()->geometry();
        // The counter has to fit between the field and the picker button without touching the
        // button, which in turn has to lie wholly inside the header.
        QVERIFY(count->geometry().top() >= field.bottom());
        QVERIFY(count->geometry().bottom() < thread->nwMsgPickerBtn()->geometry().top());
        QVERIFY(thread->nwMsgTopView()->rect().contains(thread->nwMsgPickerBtn()->geometry()));
        MessageInputView *bar = thread->messageInputView();
        QCOMPARE(bar->counterLabel()->text(), QStringLiteral("0/4000"));
        bar->textView()->setFocus();
        // After 3990 characters there is room for ten more. Of the twelve typed next the digits
        // fit, and A and B are dropped.
        bar->textView()->insertPlainText(QString(3990, u'm'));
        QTest::keyClicks(bar->textView(), QStringLiteral("0123456789AB"));
        QCOMPARE(bar->text().size(), 4000);
        QVERIFY(bar->text().endsWith(QStringLiteral("0123456789")));
        QCOMPARE(bar->counterLabel()->text(), QStringLiteral("4000/4000"));
        QVERIFY(bar->counterLabel()->isVisible());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("messages-new-at-the-limit")));
    }

    // The subject is one line, where the bank refuses a family emoji's joiners; a message's text is several, where
    // it takes them but refuses a direction override. Each refuses, typed or pasted, what the bank refuses, says so
    // next to it in its words, over nothing else, and the bank gets the conversation without it.
    void theSubjectAndTheTextRefuseWhatTheBankRefusesAndSaySo_data() { RefusalCheck::typedAndPasted(); }
    // Runs once typed and once pasted. Each field gets accepted text first and then what it
    // refuses, so the comparison shows that a refusal leaves the earlier text untouched.
    void theSubjectAndTheTextRefuseWhatTheBankRefusesAndSaySo()
    {
        QFETCH(bool, pasted);
        MessagesViewController *thread = openNewConversation();
        QVERIFY(thread);
        QLineEdit *subject = thread->nwMsgSubjectTextField();
        QTest::mouseClick(subject, Qt::LeftButton);
        typeText(subject, QStringLiteral("Cartão retido"));
        // The emoji is refused whole: nothing of it remains in the subject, not even the parts
        // that would be valid without the joiners.
        KeyboardDriver::enter(subject, RefusalCheck::family(), pasted);
        QCOMPARE(subject->text(), QStringLiteral("Cartão retido"));
        // An empty result means that there is nothing to object to in how the refusal is shown; on
        // failure the comparison prints what saidBy returned.
        QCOMPARE(RefusalCheck::saidBy(subject, QStringLiteral("Assunto")), QString());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("messages-new-subject-refused")));

        QPlainTextEdit *text = thread->messageInputView()->textView();
        text->setFocus();
        typeText(text, QStringLiteral("Preciso de ajuda "));
        KeyboardDriver::enter(text, RefusalCheck::family(), pasted);
        // The escape is the right-to-left override. The three letters entered with it are refused
        // too, as the expected text below ends with the emoji.
        KeyboardDriver::enter(text, QStringLiteral("\u202Egpj"), pasted);
        const QString typed = QStringLiteral("Preciso de ajuda ") + RefusalCheck::family();
        QCOMPARE(text->toPlainText(), typed);
        QCOMPARE(RefusalCheck::saidBy(text, QStringLiteral("Mensagem")), QString());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("messages-new-text-refused")));

        m_app->server().clearJournal();
        QTest::mouseClick(thread->messageInputView()->sendButton(), Qt::LeftButton);
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(LoginDriver::alerts().isEmpty());
        const QList<SandboxRequest> sent = posts(*m_app);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json.value("subject").toString(), QStringLiteral("Cartão retido"));
        // A new conversation nests its first text under message, while an answer to an existing
        // thread has text at the top level.
        QCOMPARE(sent.first().json.value("message").toObject().value("text").toString(), typed);
    }

    // The counters and limits count characters as the bank does, an emoji as one: the bank takes the subject and
    // the message at their full room.
    void theCountersCountCharactersAsTheBankDoes()
    {
        // An emoji such as these takes two UTF-16 units in a QString, so a limit based on size()
        // would cut the text at half the room the bank allows.
        MessagesViewController *thread = openNewConversation();
        QVERIFY(thread);
        QLineEdit *subject = thread->nwMsgSubjectTextField();
        QTest::mouseClick(subject, Qt::LeftButton);
        // Three emoji have a size() of 6 and must count as 3.
        typeText(subject, QStringLiteral("👍👍👍"));
        QCOMPARE(thread->nwMsgSubjectCounter()->text(), QStringLiteral("3/100"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("messages-new-subject-emoji")));
        // With 3 already there, 97 of the 150 inserted fit. The text then has a size() of 200 and
        // the counter shows 100.
        subject->insert(QStringLiteral("👍").repeated(150));
        QCOMPARE(subject->text(), QStringLiteral("👍").repeated(100));
        QCOMPARE(thread->nwMsgSubjectCounter()->text(), QStringLiteral("100/100"));

        MessageInputView *bar = thread->messageInputView();
        bar->textView()->setFocus();
        // One place is left after 3999 emoji, so of the two letters typed next the first stays and
        // the second is dropped.
        bar->textView()->insertPlainText(QStringLiteral("😀").repeated(3999));
        typeText(bar->textView(), QStringLiteral("éé"));
        QCOMPARE(bar->text(), QStringLiteral("😀").repeated(3999) + u'é');
        QCOMPARE(bar->counterLabel()->text(), QStringLiteral("4000/4000"));

        m_app->server().clearJournal();
        QTest::mouseClick(bar->sendButton(), Qt::LeftButton);
        QVERIFY(LoginDriver::waitForNoLoader());
        // The sandbox accepts both texts at full length, which shows that the screen and the bank
        // count in the same way.
        QVERIFY(LoginDriver::alerts().isEmpty());
        QCOMPARE(posts(*m_app).size(), 1);
        QVERIFY(!thread->isNewMessage());
        QCOMPARE(thread->subjectLabel()->text(), QStringLiteral("👍").repeated(100));
    }

    // A choice takes effect with the done button alone. Cancelling leaves the title as it was, and
    // the picker then opens on the type in force.
    void typePickerOffersThreeTypes()
    {
        MessagesViewController *thread = openNewConversation();
        QVERIFY(thread);
        QCOMPARE(thread->nwMsgPickerBtn()->title(), QStringLiteral("Pedido de informação"));
        QTest::mouseClick(thread->nwMsgPickerBtn(), Qt::LeftButton);
        QVERIFY(thread->typePicker());
        QCOMPARE(thread->typePicker()->rows(), QStringList({"Pedido de informação", "Reclamação", "Outro"}));
        thread->typePicker()->selectRow(2);
        QTest::mouseClick(thread->typePickerInputView()->cancelButton(), Qt::LeftButton);
        QCOMPARE(thread->nwMsgPickerBtn()->title(), QStringLiteral("Pedido de informação"));

        QTest::mouseClick(thread->nwMsgPickerBtn(), Qt::LeftButton);
        // Row 2 was selected and abandoned, so the reopened picker must stand on row 0 again.
        QCOMPARE(thread->typePicker()->selectedRow(), 0);
        thread->typePicker()->selectRow(2);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("messages-new-type-picker")));
        QTest::mouseClick(thread->typePickerInputView()->doneButton(), Qt::LeftButton);
        QCOMPARE(thread->nwMsgPickerBtn()->title(), QStringLiteral("Outro"));
    }

    // Follows a new conversation from start to end: the type chosen, the first message sent, the
    // same screen turned into a thread, and the conversation found in the list on going back.
    void creatingSendsTheChosenTypeAndSwitchesTheHeader()
    {
        MessagesViewController *thread = openNewConversation();
        QVERIFY(thread);
        QTest::mouseClick(thread->nwMsgPickerBtn(), Qt::LeftButton);
        thread->typePicker()->selectRow(1);
        QTest::mouseClick(thread->typePickerInputView()->doneButton(), Qt::LeftButton);
        // The subject is typed and keeps the focus when send is clicked.
        QTest::mouseClick(thread->nwMsgSubjectTextField(), Qt::LeftButton);
        typeText(thread->nwMsgSubjectTextField(), QStringLiteral("Cartão retido"));
        QVERIFY(thread->nwMsgSubjectTextField()->hasFocus());
        m_app->server().clearJournal();
        // The bar is still empty at this click, so it must send nothing. The single POST counted
        // below belongs to the second click.
        QTest::mouseClick(thread->messageInputView()->sendButton(), Qt::LeftButton);
        thread->messageInputView()->setText(QStringLiteral("O multibanco ficou com o cartão."));
        QTest::mouseClick(thread->messageInputView()->sendButton(), Qt::LeftButton);
        QVERIFY(LoginDriver::waitForNoLoader());

        const QList<SandboxRequest> sent = posts(*m_app);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().path, QStringLiteral("conversations"));
        QCOMPARE(sent.first().json.value("subject").toString(), QStringLiteral("Cartão retido"));
        // Row 1 of the picker is sent as the id 2, and as a string, not a number.
        QCOMPARE(sent.first().json.value("typeId").toString(), QStringLiteral("2"));
        QCOMPARE(sent.first().json.value("status").toString(), QStringLiteral("1"));
        // The whole object is compared, so a further field beside the text would fail the test.
        QCOMPARE(sent.first().json.value("message").toObject(),
                 QJsonObject({{"text", "O multibanco ficou com o cartão."}}));

        QVERIFY(!thread->isNewMessage());
        QCOMPARE(thread->title(), QString());
        QCOMPARE(thread->tableView()->tableHeaderView(), thread->topView());
        QCOMPARE(thread->subjectLabel()->text(), QStringLiteral("Cartão retido"));
        QCOMPARE(thread->categoryLabel()->text(), QStringLiteral("Reclamação"));
        QCOMPARE(thread->nameLabel()->text(), QStringLiteral("Carla Mondlane"));
        QCOMPARE(thread->messages()->size(), 1);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("messages-created")));

        // Back: the new conversation heads the pending list.
        QVERIFY(goBack(*m_app));
        MessagesListViewController *list = listScreen(*m_app);
        QVERIFY(list);
        // With value(0) an empty list gives an empty string and fails the comparison, where
        // first() would not be allowed.
        QCOMPARE(subjects(list).value(0), QStringLiteral("Cartão retido"));
    }

    // At a height of 480 the message bar is fully transparent while the subject has the focus; at
    // 568 it stays opaque.
    void aShortDisplayHidesTheBarWhileTheSubjectIsTyped_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<qreal>("alpha");
        QTest::newRow("480") << 480 << 0.0;
        QTest::newRow("568") << 568 << 1.0;
    }

    void aShortDisplayHidesTheBarWhileTheSubjectIsTyped()
    {
        QFETCH(int, height);
        QFETCH(qreal, alpha);
        // The window stands for the display; the new conversation opens with the subject focused.
        m_app->window()->setFixedSize(Window::phoneWidth, height);
        // A failing check returns from the test early. The guard restores the usual size in that
        // case too.
        const auto restore =
            qScopeGuard([this] { m_app->window()->setFixedSize(Window::phoneWidth, Window::phoneHeight); });
        QTRY_COMPARE(m_app->window()->height(), height);
        MessagesViewController *thread = openNewConversation();
        QVERIFY(thread);
        QTest::mouseClick(thread->nwMsgSubjectTextField(), Qt::LeftButton);
        QVERIFY(thread->nwMsgSubjectTextField()->hasFocus());
        QCOMPARE(ViewEffect::alpha(thread->messageInputView()), alpha);
        // Moving the focus to the message brings the bar back, so at either height it is opaque
        // while its text is edited.
        thread->messageInputView()->textView()->setFocus();
        QCOMPARE(ViewEffect::alpha(thread->messageInputView()), 1.0);
    }
};

NORVIK_TEST_MAIN(TestMessagesViewController)
} // namespace TestMessagesViewControllerScope
#include "TestMessagesViewController.moc"
