#pragma once

#include "app/base/GenericViewController.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"
#include "ui/controls/AddContactMailBtnDelegate.h"

#include <memory>

class AddContactMailBtn;
class BankAccountWrapper;
class Call;
class CollectionView;
class PageControl;
class QAction;
class QScrollArea;
class SessionCalls;

// The bank details of the customer's default account on a card, and two drop-downs that collect e-mail
// addresses and phone numbers to send them to.
class NibIbanViewController : public GenericViewController,
                              public CollectionViewDataSource,
                              public CollectionViewDelegate,
                              public AddContactMailBtnDelegate
{
    Q_OBJECT

public:
    static constexpr int mailArrowTag = 27;
    static constexpr int mailTableTag = 28;
    static constexpr int smsArrowTag = 29;
    static constexpr int smsTableTag = 30;
    // The gap between the e-mail button (or its open list) and the SMS button.
    static constexpr int buttonsGap = 20;

    explicit NibIbanViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~NibIbanViewController() override;

    QScrollArea *scrollView() const { return m_scrollView; }
    CollectionView *collectionView() const { return m_collectionView; }
    PageControl *pageControl() const { return m_pageControl; }
    AddContactMailBtn *addContactMailBtn() const { return m_addContactMailBtn; }
    AddContactMailBtn *addSMSBtn() const { return m_addSMSBtn; }
    QAction *sendItem() const { return m_sendItem; }
    const QList<std::shared_ptr<BankAccountWrapper>> &accounts() const { return m_accounts; }

    // Loads the account list and shows the default account's card.
    void loadAccounts();
    // Sends the shown account's details to every entry, once each recipient, e-mails first.
    void sendPressed();

    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    void willDisplayCell(CollectionView *collectionView, CollectionViewCell *cell, const IndexPath &indexPath) override;
    void scrollViewDidScroll(ListView *list) override;
    void didUpdateTableWithHeight(AddContactMailBtn *button, int height) override;
    void didChangeTypedText(AddContactMailBtn *button) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Recipient
    {
        uint type;
        QString text;
    };

    void setupDropDown(AddContactMailBtn *button, uint type, int arrowTag, int tableTag, const char *titleKey);
    void setupEmptyView();
    void accountsArrived(const Error &error);
    void showEmptyState(bool failed);
    void layoutViews();
    // Moves the SMS drop-down under the e-mail one and makes the content as tall as what it holds, at least the
    // view, so that every control stays inside it and takes taps.
    void relayout();
    void updateSendItem();
    QList<Recipient> recipients() const;
    void sendNext(const QList<Recipient> &recipients, int index);
    // Whether a recipient's send is open: nothing more is sent meanwhile.
    bool isSending() const;
    void sendEnded();

    QScrollArea *m_scrollView = nullptr;
    QWidget *m_content = nullptr;
    CollectionView *m_collectionView = nullptr;
    PageControl *m_pageControl = nullptr;
    AddContactMailBtn *m_addContactMailBtn = nullptr;
    AddContactMailBtn *m_addSMSBtn = nullptr;
    QAction *m_sendItem = nullptr;
    QList<std::shared_ptr<BankAccountWrapper>> m_accounts;
    // The send of the recipient under way, one after the other.
    std::shared_ptr<const Call> m_send;
};
