#pragma once

#include "app/base/GenericViewController.h"

#include <QStringList>

class NVSessionManager;
class PinPadView;
class QLabel;

// Defines the quick-login PIN: six digits, then the same six again. Each complete entry is checked after a
// short pause that shows its last dot; a key typed in the pause ends it, the entry is checked at once and the key
// goes to what follows (the confirmation, or the first entry again). Equal entries put "pin" into the app session's
// info and start the device association under the loader, the pad refusing keys; its outcome goes to the login
// screen. Different entries start over, saying that they differed.
class DefinePinViewController : public GenericViewController
{
    Q_OBJECT

public:
    enum Stage { IntroducePin = 1, ReintroducePin = 2 };
    static constexpr double validationDelaySeconds = 0.3;

    // The app's side of the session (logins, logout) comes from the screen factory.
    explicit DefinePinViewController(NVSessionManager &app, QWidget *parent = nullptr);

    bool endsWithSession() const override { return true; }

    // Back to the first entry, with an empty pad.
    void startOver();

    Stage stage() const { return m_stage; }
    PinPadView *pinPad() const { return m_pinPad; }
    QLabel *label() const { return m_label; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setupPinForStage(Stage stage);
    void entryCompleted();
    void validatePinForStage();

    PinPadView *m_pinPad = nullptr;
    QLabel *m_label = nullptr;
    QStringList m_oldPin;
    Stage m_stage = IntroducePin;
    // The pause before a complete entry is checked: its number, 0 when none runs.
    int m_pause = 0;
    int m_pauses = 0;
    NVSessionManager &m_app;
};
