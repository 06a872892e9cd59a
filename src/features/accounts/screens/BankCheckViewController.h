#pragma once

#include "app/base/GenericViewController.h"
#include "app/shared/RequestResponseDelegate.h"
#include "features/accounts/screens/AccountBand.h"
#include "features/accounts/screens/AccountSelectorViewControllerDelegate.h"
#include "features/accounts/screens/BranchesDelegate.h"
#include "ui/controls/TextFieldEditDelegate.h"

#include <QPointer>

#include <memory>

class AccountFormArea;
class BankAccountWrapper;
class BankBranchWrapper;
class BankCheckTypeWrapper;
class Call;
class InputView;
class NVTextField;
class PickerView;
class QPlainTextEdit;
class RefusalNote;
class SessionCalls;
class ZELUIButton;

// The cheque-book request: an account the picker offers (current accounts without nature 19), a type from a
// wheel, a quantity, a delivery branch and instructions. The form checks them before it sends anything and
// shows the bank's answer on the result screen, whose new request resets the form.
class BankCheckViewController : public GenericViewController,
                                public AccountSelectorViewControllerDelegate,
                                public BranchesDelegate,
                                public RequestResponseDelegate,
                                public TextFieldEditDelegate
{
    Q_OBJECT

public:
    static constexpr int typePickerTag = 1;
    // Screens at most this high lose the account header while the instructions are edited.
    static constexpr int smallScreenHeight = 568;

    explicit BankCheckViewController(SessionCalls &calls, QWidget *parent = nullptr);

    const std::shared_ptr<BankAccountWrapper> &account() const { return m_account; }
    const std::shared_ptr<BankCheckTypeWrapper> &selectedType() const { return m_selectedType; }
    const std::shared_ptr<BankBranchWrapper> &selectedBranch() const { return m_selectedBranch; }
    bool isLoading() const { return m_accListLoading || m_branchesLoading || m_typesLoading; }
    int topViewHeight() const { return m_topViewHeight; }

    ZELUIButton *accNumberBtn() const { return m_accNumberBtn; }
    QLabel *accBalanceLabel() const { return m_accBalanceLabel; }
    ZELUIButton *bankCheckTypeBtn() const { return m_bankCheckTypeBtn; }
    NVTextField *amountTextField() const { return m_amountTextField; }
    ZELUIButton *deliveryBtn() const { return m_deliveryBtn; }
    QPlainTextEdit *instructionsTextView() const { return m_instructionsTextView; }
    ZELUIButton *sendRequestBtn() const { return m_sendRequestBtn; }
    // The type wheel while it is up.
    PickerView *typePicker() const { return m_typePicker; }
    InputView *typePickerInput() const { return m_inputView; }

    void didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account) override;
    void didSelectBranch(const std::shared_ptr<BankBranchWrapper> &branch) override;
    void didPressNewRequest(bool hadReply) override;
    // The quantity takes what a number pad gives: digits.
    bool shouldChangeCharactersInRange(QLineEdit *textField, int start, int length,
                                       const QString &replacement) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyboardWasShown(const QVariantMap &userInfo) override;
    void keyboardWillHide(const QVariantMap &userInfo) override;

private:
    void buildViews();
    void layoutViews();
    void loadAccounts();
    void loadBranches(bool openPicker);
    void loadTypes();
    void loadEnded();
    void takeBranches(const QList<std::shared_ptr<BankBranchWrapper>> &branches);
    void takeTypes(const QList<std::shared_ptr<BankCheckTypeWrapper>> &types);
    // Offers the books of the chosen account's currency, keeping the chosen type while it is one of them.
    void offerTypes();
    void updateTopViewForAccount(const std::shared_ptr<BankAccountWrapper> &account);
    void selectType(const std::shared_ptr<BankCheckTypeWrapper> &type);
    std::shared_ptr<BankAccountWrapper> firstOfferedAccount() const;
    bool isOffered(const std::shared_ptr<BankAccountWrapper> &account) const;
    void onBankCheckTypeButton();
    void onDeliveryButton();
    void openBranches();
    bool validate() const;
    void onSendRequestButton();
    // Whether the order is on its way, or waits for the answer to the question before an identical one.
    bool isSending() const;
    void cleanView();

    AccountBand *m_accountBand = nullptr;
    QWidget *m_topView = nullptr;
    ZELUIButton *m_accNumberBtn = nullptr;
    QLabel *m_availableBalanceInfoLabel = nullptr;
    QLabel *m_accBalanceLabel = nullptr;
    AccountFormArea *m_scrollView = nullptr;
    QWidget *m_content = nullptr;
    QList<QLabel *> m_captions;
    ZELUIButton *m_bankCheckTypeBtn = nullptr;
    NVTextField *m_amountTextField = nullptr;
    QLabel *m_numberLotsInfoLabel = nullptr;
    ZELUIButton *m_deliveryBtn = nullptr;
    QLabel *m_instructionsDetailInfoLabel = nullptr;
    QPlainTextEdit *m_instructionsTextView = nullptr;
    RefusalNote *m_instructionsRefusal = nullptr;
    ZELUIButton *m_sendRequestBtn = nullptr;
    QPointer<PickerView> m_typePicker;
    QPointer<InputView> m_inputView;

    std::shared_ptr<BankAccountWrapper> m_account;
    QList<std::shared_ptr<BankCheckTypeWrapper>> m_allTypes;      // every book the bank issues
    QList<std::shared_ptr<BankCheckTypeWrapper>> m_bankCheckList; // those offered for the chosen account
    std::shared_ptr<BankCheckTypeWrapper> m_selectedType;
    QList<std::shared_ptr<BankBranchWrapper>> m_branchList;
    std::shared_ptr<BankBranchWrapper> m_selectedBranch;
    bool m_accListLoading = false;
    bool m_branchesLoading = false;
    bool m_typesLoading = false;
    // The request sent last: a send is locked while it is open.
    std::shared_ptr<const Call> m_send;
    int m_topViewHeight = AccountBand::headerHeight;
};
