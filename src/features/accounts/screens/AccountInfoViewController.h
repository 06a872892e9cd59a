#pragma once

#include "app/base/GenericViewController.h"
#include "features/accounts/screens/AccountSelectorViewControllerDelegate.h"

#include <memory>

class AccountBand;
class AccountFormArea;
class AttributedLabel;
class BankAccountResponseWrapper;
class BankAccountWrapper;
class Call;
class NVTextField;
class QAction;
class RefusalNote;
class SessionCalls;
class ZELUIButton;

// The details of one of the customer's accounts: product, opening date, nickname, first holder, currency and
// statement periodicity, with the branch and its account manager. The nickname is renamed in place; the
// account button opens the picker to show another account.
class AccountInfoViewController : public GenericViewController, public AccountSelectorViewControllerDelegate
{
    Q_OBJECT
    Q_PROPERTY(int productViewHeight READ productViewHeight WRITE setProductViewHeight)

public:
    static constexpr int bandHeight = 70;
    static constexpr int productHeight = 90;
    // Screens at most this high lose the product block while the keyboard is up.
    static constexpr int smallScreenHeight = 568;

    explicit AccountInfoViewController(SessionCalls &calls, QWidget *parent = nullptr);

    const std::shared_ptr<BankAccountWrapper> &account() const { return m_account; }
    const std::shared_ptr<BankAccountResponseWrapper> &bankAccResponse() const { return m_bankAccResponse; }
    bool isEditing() const { return m_editing; }

    ZELUIButton *accountNumberBtn() const { return m_accountNumberBtn; }
    QWidget *productView() const { return m_productView; }
    QLabel *productName() const { return m_productName; }
    QLabel *constitutionDate() const { return m_constitutionDate; }
    // The name's field, shown while it is edited; the label shows the name otherwise.
    NVTextField *accountName() const { return m_accountName; }
    QLabel *accountNameLabel() const { return m_accountNameLabel; }
    QLabel *titularityName() const { return m_titularityName; }
    QLabel *coinLabel() const { return m_coinLabel; }
    QLabel *extractPeriodicityLabel() const { return m_extractPeriodicityLabel; }
    ZELUIButton *accountDependencyBtn() const { return m_accountDependencyBtn; }
    ZELUIButton *accountManagerBtn() const { return m_accountManagerBtn; }
    AttributedLabel *dependencyTitle() const { return m_dependencyTitle; }
    AttributedLabel *managerTitle() const { return m_managerTitle; }
    QAction *editItem() const { return m_editItem; }
    QAction *saveItem() const { return m_saveItem; }
    QAction *cancelItem() const { return m_cancelItem; }

    int productViewHeight() const { return m_productViewHeight; }
    void setProductViewHeight(int height);

    void didSelectAccount(const std::shared_ptr<BankAccountWrapper> &account) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyboardWillHide(const QVariantMap &userInfo) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildViews();
    QLabel *addValueRow(const char *captionKey);
    void layoutViews();
    void loadAccounts();
    void updateViewForAcc(const std::shared_ptr<BankAccountWrapper> &account);
    void showSavedName();
    void setupNavBar();
    void updateItems();
    // Whether the rename sent last is open: it runs, or its lost answer is being learned.
    bool isRenaming() const;
    void setFieldBackground(const QColor &color);
    void editProfile();
    void cancelEditProfile();
    void saveLoggedProfile();
    void renamed(const QString &description);
    void accNumberBtn();
    void presentSheet(const QString &sender);
    void keyboardWillShow(const QVariantMap &userInfo);

    ZELUIButton *m_accountNumberBtn = nullptr;
    AccountBand *m_accChooserView = nullptr;
    AccountFormArea *m_scrollView = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_productView = nullptr;
    QLabel *m_productName = nullptr;
    QLabel *m_constitutionDate = nullptr;
    NVTextField *m_accountName = nullptr;
    QLabel *m_accountNameLabel = nullptr;
    RefusalNote *m_nicknameRefusal = nullptr;
    QLabel *m_titularityName = nullptr;
    QLabel *m_coinLabel = nullptr;
    QLabel *m_extractPeriodicityLabel = nullptr;
    ZELUIButton *m_accountDependencyBtn = nullptr;
    ZELUIButton *m_accountManagerBtn = nullptr;
    AttributedLabel *m_dependencyTitle = nullptr;
    AttributedLabel *m_managerTitle = nullptr;
    QList<QPair<QLabel *, QWidget *>> m_rows;
    QAction *m_editItem = nullptr;
    QAction *m_saveItem = nullptr;
    QAction *m_cancelItem = nullptr;

    std::shared_ptr<BankAccountResponseWrapper> m_bankAccResponse;
    std::shared_ptr<BankAccountWrapper> m_account;
    bool m_editing = false;
    // The rename sent last: no other is sent while it is open.
    std::shared_ptr<const Call> m_rename;
    int m_productViewHeight = productHeight;
};
