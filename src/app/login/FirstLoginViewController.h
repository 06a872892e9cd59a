#pragma once

#include "app/base/GenericViewController.h"

class NVTextField;
class QLabel;
class QLineEdit;
class ZELUIButton;

// The first login of a customer whose password the bank gave: they choose their own, typed twice. The
// confirmation slides in once the new password has text; continue is enabled by a matching confirmation and
// sends only two equal texts, as compared when it is pressed. Leaving the screen any other way logs out. A change
// whose reply did not arrive may have been made: the customer is told to log in with the new password, and the
// OK returns to the login.
class FirstLoginViewController : public GenericViewController
{
    Q_OBJECT

public:
    explicit FirstLoginViewController(QWidget *parent = nullptr);

    bool endsWithSession() const override { return true; }

    // The password typed at login, which the new one replaces.
    void setOldPassword(const QString &password) { m_oldPassword = password; }
    const QString &oldPassword() const { return m_oldPassword; }

    // Sends the new password when both fields hold the same text, else shows the mismatch; ignored while the
    // change runs.
    void continueBtnPressed();
    // Shown: the mismatch message appears, both fields are emptied and continue is disabled. Hidden: the
    // message goes and nothing else changes.
    void displayErrorMessage(bool display);

    NVTextField *keyTextField() const { return m_keyTextField; }
    NVTextField *keyConfirmTextField() const { return m_keyConfirmTextField; }
    ZELUIButton *continueBtn() const { return m_continueBtn; }
    QLabel *errorLabel() const { return m_errorLabel; }
    // Whether the confirmation has slid into place.
    bool isConfirmationShown() const { return m_confirmationShown; }

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void didMoveToParentViewController(ViewController *parent) override;

private:
    void buildViews();
    void textFieldDidEndEditing(QLineEdit *field);
    void slideConfirmationIn();
    void passwordChanged(const QString &newPassword);

    QString m_oldPassword;
    QLabel *m_infoLabel = nullptr;
    NVTextField *m_keyTextField = nullptr;
    NVTextField *m_keyConfirmTextField = nullptr;
    ZELUIButton *m_continueBtn = nullptr;
    QLabel *m_errorLabel = nullptr;
    bool m_confirmationShown = false;
    bool m_changing = false;
    bool m_changed = false;
};
