#pragma once

#include "app/base/GenericViewController.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"
#include "platform/views/InputView.h"
#include "platform/views/PickerView.h"

#include <QPointer>

#include <memory>

class AccountSelectorViewControllerDelegate;
class BankAccountResponseWrapper;
class BankAccountTypeWrapper;
class BankAccountWrapper;
class CollectionView;
class Error;
class QLineEdit;
class SessionCalls;
class ZELUIButton;

// Lets the customer choose one of their accounts for the screen that opened it: the accounts of one type as
// cards, a type picker, and the chosen account handed to the delegate before the picker leaves. The opener
// sets the inputs before pushing it; without a given list the picker loads the session's assets or
// liabilities.
class AccountSelectorViewController : public GenericViewController,
                                      public CollectionViewDataSource,
                                      public CollectionViewDelegate
{
    Q_OBJECT

public:
    static constexpr int cardHeight = 130;
    static constexpr int typePickerTag = 27;
    static constexpr double popDelaySeconds = 0.2;

    explicit AccountSelectorViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~AccountSelectorViewController() override;

    // Held weakly: the opener, a QObject.
    AccountSelectorViewControllerDelegate *delegate() const;
    void setDelegate(AccountSelectorViewControllerDelegate *delegate);
    bool isAssets() const { return m_assets; }
    void setAssets(bool assets) { m_assets = assets; }
    const std::shared_ptr<BankAccountResponseWrapper> &bankAccountResponse() const { return m_bankAccountResponse; }
    void setBankAccountResponse(const std::shared_ptr<BankAccountResponseWrapper> &response)
    {
        m_bankAccountResponse = response;
    }
    bool shouldShowOnlyDOAccounts() const { return m_showOnlyDOAccounts; }
    void setShowOnlyDOAccounts(bool only) { m_showOnlyDOAccounts = only; }
    bool shouldExcludeAccountsNature19() const { return m_excludeAccountsNature19; }
    void setExcludeAccountsNature19(bool exclude) { m_excludeAccountsNature19 = exclude; }

    CollectionView *collectionView() const { return m_collectionView; }
    QLabel *infoLabel() const { return m_infoLabel; }
    ZELUIButton *accTypeBtn() const { return m_accTypeBtn; }
    const std::shared_ptr<BankAccountTypeWrapper> &selectedType() const { return m_selectedType; }
    const QList<std::shared_ptr<BankAccountWrapper>> &accounts() const { return m_accounts; }
    // The type picker while it is up.
    PickerView *typePicker() const { return m_typePicker; }
    InputView *typePickerInput() const { return m_inputView; }

    // Makes a picker through the screen factory with these inputs and pushes it on the opener's stack.
    static void open(ViewController *opener, AccountSelectorViewControllerDelegate *delegate, bool assets,
                     const std::shared_ptr<BankAccountResponseWrapper> &response);

    // The type whose accounts the picker offers first: "DO" when it offers only those and the reply has it, else
    // the reply's first type.
    static std::shared_ptr<BankAccountTypeWrapper> offeredType(const BankAccountResponseWrapper &response,
                                                               bool showOnlyDOAccounts);
    // The accounts of the type the picker offers, in the list's order.
    static QList<std::shared_ptr<BankAccountWrapper>>
    offeredAccounts(const QList<std::shared_ptr<BankAccountWrapper>> &accounts,
                    const std::shared_ptr<BankAccountTypeWrapper> &type, bool excludeAccountsNature19);

    // Whether an account number passes the nature-19 rule: more than five characters, and the last five do
    // not begin with "19".
    static bool passesNature19Rule(const QString &accountNumber);

    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMargins insetForSectionAtIndex(CollectionView *, int) override { return {0, 20, 0, 20}; }
    int minimumLineSpacingForSectionAtIndex(CollectionView *, int) override { return 10; }
    void didSelectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didDeselectItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadAccounts();
    void takeList(const BankAccountResponseWrapper &response);
    void accountsForType(const std::shared_ptr<BankAccountTypeWrapper> &type);
    void setSelectedType(const std::shared_ptr<BankAccountTypeWrapper> &type);
    void accTypeBtnPressed();
    void doneTouched();
    void tintCard(const IndexPath &indexPath, const QColor &color);
    void layoutViews();

    QPointer<QObject> m_delegate;
    bool m_assets = false;
    std::shared_ptr<BankAccountResponseWrapper> m_bankAccountResponse;
    bool m_showOnlyDOAccounts = false;
    bool m_excludeAccountsNature19 = false;

    CollectionView *m_collectionView = nullptr;
    QLabel *m_infoLabel = nullptr;
    ZELUIButton *m_accTypeBtn = nullptr;
    QWidget *m_accTypeArrow = nullptr;
    QList<std::shared_ptr<BankAccountTypeWrapper>> m_accountTypes;
    std::shared_ptr<BankAccountTypeWrapper> m_selectedType;
    QList<std::shared_ptr<BankAccountWrapper>> m_allAccounts;
    QList<std::shared_ptr<BankAccountWrapper>> m_accounts;
    QPointer<QLineEdit> m_pickerTextField;
    QPointer<InputView> m_inputView;
    QPointer<PickerView> m_typePicker;
    // The card chosen; once set the picker is leaving and further taps change nothing.
    int m_chosenItem = -1;
};
