#pragma once

#include "app/base/GenericViewController.h"

#include <memory>

class AddBeneficiaryService;
class BeneficiaryAvatar;
class BeneficiaryWrapper;
class Error;
class QAction;
class QLabel;
class QLineEdit;
class SessionCalls;
class ZELUIButton;

// One beneficiary kept on the server, in view, edit or add mode: its name, account (number, NIB or IBAN),
// mobile number and e-mail, and its picture. Add, save and delete go to the server at once; a failure shows the
// server's message and leaves the screen in its mode with what was typed. An add whose reply holds no record
// with its identifier leaves nothing to edit here: the screen goes back to the caller, which reloads. A change
// whose answer was lost shows what the bank's list holds once the entry has asked it; an add of the same name
// and account as one whose answer was lost is asked first. The picture cannot be changed: no request carries one.
class BeneficiaryDetailViewController : public GenericViewController
{
    Q_OBJECT

public:
    explicit BeneficiaryDetailViewController(SessionCalls &calls, QWidget *parent = nullptr);

    const std::shared_ptr<BeneficiaryWrapper> &beneficiary() const { return m_beneficiary; }
    // In add mode, null or a prefilled record without identifier.
    void setBeneficiary(const std::shared_ptr<BeneficiaryWrapper> &beneficiary) { m_beneficiary = beneficiary; }
    bool isAddBene() const { return m_addBene; }
    void setAddBene(bool addBene) { m_addBene = addBene; }
    bool isEditing() const { return m_editing; }

    void editMode();
    void cancelEdit();
    void addBene();
    void saveBeneficiary();
    void onDeleteBeneficiary();

    QLineEdit *nameTextField() const { return m_nameTextField; }
    QLineEdit *accountTextField() const { return m_accountTextField; }
    QLineEdit *phoneTextField() const { return m_phoneTextField; }
    QLineEdit *emailTextField() const { return m_emailTextField; }
    BeneficiaryAvatar *avatarImage() const { return m_avatarImage; }
    ZELUIButton *deleteBtn() const { return m_deleteBtn; }
    QAction *editItem() const { return m_editItem; }
    QAction *cancelItem() const { return m_cancelItem; }
    QAction *saveItem() const { return m_saveItem; }
    QAction *addItem() const { return m_addItem; }

Q_SIGNALS:
    // The bank has added the beneficiary, whatever its reply holds, or may have (its answer lost, and the bank's
    // list could not say): either way it is not offered again.
    void beneficiaryAdded();

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildViews();
    QLineEdit *addField(const QString &captionKey);
    void setupViewForEdit(bool edit);
    void setupNavForEdit(bool edit);
    // Name and account hold more than blanks; otherwise the alert, and false.
    bool validateAdd();
    bool fieldsEqualStored() const;
    // While a request runs (and until its success alert is answered) the three actions do nothing.
    void setBusy(bool busy);
    // The screen stays in its mode with what was typed, its actions locked while the outcome is unknown (until the
    // bank's list has said); the screen base tells the failure.
    void requestFailed(const Error &error);
    // Back to the caller.
    void leave();
    // After the add's success alert: view mode on the bank's record, or back to the caller without one.
    void showAdded(const std::shared_ptr<BeneficiaryWrapper> &created);

    std::shared_ptr<BeneficiaryWrapper> m_beneficiary;
    bool m_addBene = false;
    bool m_editing = false;
    bool m_busy = false;

    BeneficiaryAvatar *m_avatarImage = nullptr;
    QList<QLabel *> m_captions;
    QList<QWidget *> m_detailBackText;
    QLineEdit *m_nameTextField = nullptr;
    QLineEdit *m_accountTextField = nullptr;
    QLineEdit *m_phoneTextField = nullptr;
    QLineEdit *m_emailTextField = nullptr;
    QWidget *m_bottomView = nullptr;
    ZELUIButton *m_deleteBtn = nullptr;
    QAction *m_editItem = nullptr;
    QAction *m_cancelItem = nullptr;
    QAction *m_saveItem = nullptr;
    QAction *m_addItem = nullptr;
};
