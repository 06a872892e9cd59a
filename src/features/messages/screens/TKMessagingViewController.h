#pragma once

#include "app/base/GenericViewController.h"
#include "features/messages/screens/TKMessagingDataSource.h"
#include "features/messages/screens/TKMessagingDelegate.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <QDateTime>

class MessageInputView;
class SessionCalls;
class TableView;

// The thread of a conversation: message bubbles in sections that open with a date header, the customer's own
// on the right in the brand green, the bank's on the left in light grey, over the growing input bar. A message
// joins the current section while it is less than the grouping interval after the one before it.
class TKMessagingViewController : public GenericViewController,
                                  public TKMessagingDataSource,
                                  public TKMessagingDelegate,
                                  public TableViewDataSource,
                                  public TableViewDelegate
{
    Q_OBJECT

public:
    using Groups = QList<Messages>;

    static inline const QString cellIdentifier = QStringLiteral("sendCell");
    static constexpr int sectionHeaderHeight = 40;
    static constexpr int tableHeaderHeight = 10;

    explicit TKMessagingViewController(SessionCalls &calls, QWidget *parent = nullptr);

    TableView *tableView() const { return m_tableView; }
    MessageInputView *messageInputView() const { return m_inputView; }
    const Groups &conversation() const { return m_conversation; }

    // The sections: with interval 0 one section of everything (none without a list); otherwise a message joins
    // the current section when it is less than the interval after the message before it (a date earlier than
    // the one before, or a missing one, joins it too).
    static Groups groupMessages(const Messages *messages, qint64 interval);
    Groups grouppedMessages();

    // Appends the message as the customer's (or the bank's), regroups, reloads and scrolls to it.
    void sendMessage(const std::shared_ptr<TKMessage> &message);
    void receiveMessage(const std::shared_ptr<TKMessage> &message);
    void refreshMessages();

    // The picture in a single colour: its shape filled.
    static QImage tintImage(const QImage &image, const QColor &color);

    // The day headers count today and yesterday from this date; the current time when unset.
    void setReferenceDate(const QDateTime &date) { m_referenceDate = date; }

    // The base's answers.
    Messages *messages() override { return nullptr; }
    void configureMessageCell(MessageBubbleCell *, int) override {}
    int heightForMessageForIndex(int index) override;
    qint64 intervalForMessagesGrouping() override { return 0; }
    TKBalloon balloonImageForSending() override;
    TKBalloon balloonImageForReceiving() override;
    int messageMaxWidth() override { return 240; }
    int balloonMinHeight() override { return 0; }
    int balloonMinWidth() override { return 0; }
    QFont messageFont() override;
    QSize mediaThumbnailSize() override { return QSize(90, 100); }
    QSize userImageSize() override { return QSize(0, 0); }

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForHeaderInSection(TableView *tableView, int section) override;
    int heightForFooterInSection(TableView *, int) override { return 0; }
    QWidget *viewForHeaderInSection(TableView *tableView, int section) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void setup();
    // The message's place in messages().
    int flatIndex(const IndexPath &indexPath) const;
    void scrollToNewest(bool animated);
    void appendMessage(const std::shared_ptr<TKMessage> &message, bool fromMe);

    TableView *m_tableView = nullptr;
    MessageInputView *m_inputView = nullptr;
    QWidget *m_tableViewHeaderView = nullptr;
    TKBalloon m_balloonSendImage;
    TKBalloon m_balloonReceiveImage;
    Groups m_conversation;
    QDateTime m_referenceDate;
    bool m_scrolledOnce = false;
};
