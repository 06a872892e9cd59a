#pragma once

#include "app/shared/GenericDetailViewController.h"
#include "features/accounts/screens/AccountSelectorViewControllerDelegate.h"

#include <memory>

class AccountBand;
class BankAccountResponseWrapper;
class BankAccountWrapper;
class SessionCalls;
class ZELUIButton;

// The server's detail document of one of the customer's credit accounts, under an account header that opens
// the picker on the liabilities list. A credit account's "NIB/IBAN" group is left out.
class GenericAccountDetailViewController : public GenericDetailViewController,
                                           public AccountSelectorViewControllerDelegate
{
    Q_OBJECT

public:
    explicit GenericAccountDetailViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~GenericAccountDetailViewController() override;

    ZELUIButton *accountNumberBtn() const { return m_accountNumberBtn; }
    AccountBand *accChooserView() const { return m_accChooserView; }
    const std::shared_ptr<BankAccountWrapper> &account() const { return m_account; }

    // The reply as shown: without its first "NIB/IBAN" group when the shown account is a credit account.
    std::shared_ptr<GenericDetailWrapper> setupGenericDetail(const std::shared_ptr<GenericDetailWrapper> &reply) const;

    void didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    QRect collectionFrame() const override;

private:
    void getAccounts();
    void setupView();
    void updateViewForAcc(const std::shared_ptr<BankAccountWrapper> &account);
    void getGenericInfoForAccount(const std::shared_ptr<BankAccountWrapper> &account);
    void accNumberBtn();

    AccountBand *m_accChooserView = nullptr;
    ZELUIButton *m_accountNumberBtn = nullptr;
    std::shared_ptr<BankAccountWrapper> m_account;
    QList<std::shared_ptr<BankAccountWrapper>> m_accList;
    std::shared_ptr<BankAccountResponseWrapper> m_bankAccResponse;
    // Counts the document requests: only the reply of the latest, for the account shown now, is applied.
};
