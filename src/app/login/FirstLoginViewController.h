#pragma once

#include "app/base/GenericViewController.h"

#include <QDateTime>

class Call;
class NVSessionManager;
class NVTextField;
class QLabel;
class QLineEdit;
class ZELUIButton;
class Error;

// The first login of a customer whose password the bank gave: they choose their own, typed twice, under the
// bank's rule for it. The
// confirmation slides in once the new password has text; continue is enabled by a matching confirmation and
// sends only two equal texts, as compared when it is pressed. Return in the confirmation sends them too, and Tab
// leaves it only for an enabled continue. Leaving the screen any other way logs out.
//
// A change whose reply did not arrive may have been made, and a bank may count the same change sent again as a
// wrong password: the change's own resolution reads the customer's record, whose status says whether the bank
// still waits for a password of the customer's own, which costs no try. Only a bank whose record does not say so
// is sent the change once more (its success or its refusal of the old password both mean the new one is in
// force), once per change. The customer is then told which password is his. While the bank cannot be reached,
// the fields keep the change, nothing is sent again, and continue (or "Tentar novamente") asks the bank again.
// From before its send until the bank settles it, the change is kept in doubt (PasswordChangeInDoubt) for the login
// screen to advise.
class FirstLoginViewController : public GenericViewController
{
    Q_OBJECT

public:
    // The app's side of the session (logins, logout) comes from the screen factory.
    explicit FirstLoginViewController(NVSessionManager &app, QWidget *parent = nullptr);

    bool endsWithSession() const override { return true; }

    // The password typed at login, which the new one replaces.
    void setOldPassword(const QString &password) { m_oldPassword = password; }
    const QString &oldPassword() const { return m_oldPassword; }
    // The user name the customer logged in with: a change in doubt is kept under it.
    void setCustomer(const QString &userName) { m_customer = userName; }

    // Sends the new password when both fields hold the same text, else shows the mismatch; ignored while the
    // change runs. With a change whose outcome is not known, takes its next step (asks the bank which password
    // it holds, or sends the change once more when that never reached the bank).
    void continueBtnPressed();
    // Shown: the mismatch message appears, both fields are emptied and continue is disabled. Hidden: the
    // message goes and nothing else changes.
    void displayErrorMessage(bool display);

    NVTextField *keyTextField() const { return m_keyTextField; }
    NVTextField *keyConfirmTextField() const { return m_keyConfirmTextField; }
    ZELUIButton *continueBtn() const { return m_continueBtn; }
    QLabel *errorLabel() const { return m_errorLabel; }
    QLabel *ruleLabel() const { return m_ruleLabel; }
    // Whether the confirmation has slid into place.
    bool isConfirmationShown() const { return m_confirmationShown; }

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void didMoveToParentViewController(ViewController *parent) override;
    // The answer of the record read after the change's reply was lost.
    void tellResolution(const QString &textKey, OutcomeResolution::Answer answer,
                        const std::function<void()> &checkAgain) override;

private:
    void buildViews();
    void textFieldDidEndEditing(QLineEdit *field);
    bool confirmationMatches() const;
    // Return in the confirmation: Continuar's answer when the two match.
    void confirmationReturned();
    void slideConfirmationIn();
    void sendPassword(const QString &newPassword);
    void passwordChangeFailed(const QString &newPassword, const Error &error);
    void passwordChanged(const QString &newPassword);
    // The change's reply did not come: the fields are locked to it until the bank says which password it holds.
    void passwordMayHaveChanged(const QString &newPassword);
    // The record did not say: the change goes once more, unless it went already.
    void sendChangeAgain();
    // Told plainly, then the way goes on with the new password.
    void changeConfirmed(const QString &text);
    // Told plainly; the fields keep the change, for continue to send.
    void changeNotMade(const QString &text);
    // Nothing here can tell any more which password the bank holds: told plainly, and continue stays disabled.
    void changeLeftUnknown();
    // The fields are the customer's again, and the next change is a new one.
    void forgetUnresolvedChange();
    // The call has ended: continue works again (with a change unresolved, it takes the change's next step).
    void waitForContinue();
    void setFieldsEnabled(bool enabled);
    // When the change was first sent, on the device's clock.
    QDateTime sentAt() const;

    QString m_oldPassword;
    QString m_customer;
    // The change's first send: its time is the change's.
    std::shared_ptr<const Call> m_change;
    // The change's last send: continue does nothing while it is open.
    std::shared_ptr<const Call> m_send;
    QLabel *m_infoLabel = nullptr;
    NVTextField *m_keyTextField = nullptr;
    NVTextField *m_keyConfirmTextField = nullptr;
    ZELUIButton *m_continueBtn = nullptr;
    QLabel *m_errorLabel = nullptr;
    QLabel *m_ruleLabel = nullptr;
    bool m_confirmationShown = false;
    bool m_changed = false;
    // The new password of a change whose outcome is not known; empty otherwise.
    QString m_unresolvedPassword;
    // Whether that change has been sent again: a bank holding the new password may count it as a wrong one.
    bool m_sentAgain = false;
    // What continue does while the change is unresolved: the check of the record, or the change sent once more.
    std::function<void()> m_nextStep;
    NVSessionManager &m_app;
};
