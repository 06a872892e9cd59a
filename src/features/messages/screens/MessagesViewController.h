#pragma once

#include "client/core/OutcomeResolution.h"
#include "features/messages/screens/TKMessagingViewController.h"
#include "platform/views/InputView.h"

#include <QPointer>
#include <memory>

class Call;
class ChooserButton;
class ConversationWrapper;
class Error;
class SessionCalls;

class MessageWrapper;
class NVTextField;
class PickerView;
class QLabel;
class QPushButton;

// One conversation with the bank, answered from the input bar, or, in new-conversation mode, a subject, a type
// and the first message, which create the conversation on the server. Only the new mode needs a subject.
class MessagesViewController : public TKMessagingViewController
{
    Q_OBJECT

public:
    // The types a new conversation may have, as the server numbers them (the picker's rows in this order).
    static inline const QStringList conversationTypeIds = {QStringLiteral("1"), QStringLiteral("2"),
                                                           QStringLiteral("3")};

    explicit MessagesViewController(SessionCalls &calls, QWidget *parent = nullptr);

    const std::shared_ptr<ConversationWrapper> &nvConversation() const { return m_nvConversation; }
    // Rebuilds the shown messages: those with a text, in order.
    void setNvConversation(const std::shared_ptr<ConversationWrapper> &conversation);
    bool isNewMessage() const { return m_newMessage; }
    void setNewMessage(bool newMessage) { m_newMessage = newMessage; }

    // The four type texts, 0 to 3.
    static QStringList nvConversationTypeArray();

    QWidget *topView() const { return m_topView; }
    QWidget *nwMsgTopView() const { return m_nwMsgTopView; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *subjectLabel() const { return m_subjectLabel; }
    QLabel *categoryLabel() const { return m_categoryLabel; }
    QPushButton *photoButton() const { return m_photoButton; }
    NVTextField *nwMsgSubjectTextField() const { return m_nwMsgSubjectTextField; }
    // "used/limit" under the subject field, red once the bank's limit is reached.
    QLabel *nwMsgSubjectCounter() const { return m_nwMsgSubjectCounter; }
    ChooserButton *nwMsgPickerBtn() const { return m_nwMsgPickerBtn; }
    PickerView *typePicker() const { return m_typePicker; }
    InputView *typePickerInputView() const { return m_pickerInputView; }

    Messages *messages() override { return &m_allMessages; }
    qint64 intervalForMessagesGrouping() override { return 86400; }
    void configureMessageCell(MessageBubbleCell *cell, int index) override;
    void messageInputViewDidSendMessage(MessageInputView *inputView, const QString &text) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupHeaderView();
    void setupHeaderViewForNewMessage();
    void reloadHeaderViewForNewMessage(bool newMessage);
    void updateSubjectCounter();
    void populateHeaderViewWithNVConversation(const std::shared_ptr<ConversationWrapper> &conversation);
    void updateHeaderView();
    void onPickerButton();
    QString chosenTypeId() const;
    // A refused or failed send: the text back into the bar.
    void sendFailed(const QString &text, const Error &error);
    // The bank's records have said that they hold what was sent, unanswered: the bar is emptied of it.
    void settle(OutcomeResolution::Answer answer);
    // The conversation's messages read again once a lost send's check failed: the bank may have answered since.
    void readMessagesAgain();
    // The identifiers of the conversation's messages the screen holds.
    QStringList knownMessageIds() const;
    // The conversation's messages as the bank holds them, shown.
    void takeBankMessages(const QVariant &loaded);
    void updateSendButton();
    void sendToConversation(const QString &text, const std::shared_ptr<TKMessage> &bubble);
    void createConversation(const QString &text, const std::shared_ptr<TKMessage> &bubble);
    // The send is kept, and its button follows it: locked while the call is open.
    void keepSend(const std::shared_ptr<const Call> &send);

    std::shared_ptr<ConversationWrapper> m_nvConversation;
    Messages m_allMessages;
    bool m_newMessage = false;
    // The last message or new conversation sent, until its outcome is known.
    std::shared_ptr<const Call> m_send;

    QWidget *m_topView = nullptr;
    QPushButton *m_photoButton = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_subjectLabel = nullptr;
    QLabel *m_categoryLabel = nullptr;
    QList<QWidget *> m_fadingItems;

    QWidget *m_nwMsgTopView = nullptr;
    NVTextField *m_nwMsgSubjectTextField = nullptr;
    QLabel *m_nwMsgSubjectCounter = nullptr;
    ChooserButton *m_nwMsgPickerBtn = nullptr;
    PickerView *m_typePicker = nullptr;
    QPointer<InputView> m_pickerInputView;
};
