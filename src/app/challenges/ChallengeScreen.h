#pragma once

#include "app/challenges/ChallengeViewController.h"

#include <functional>

class QAction;
class ZELUIButton;

// What the app's challenge screens share: the executing screen's loader goes once the challenge shows, a loader
// of the screen's own covers it while an answer or a resend runs, a failed answer comes up in an "ERROR" alert,
// and close (or Escape) leaves without an answer. The screens are green with white texts; the keyboard's focus
// comes to them when they show.
class ChallengeScreen : public ChallengeViewController
{
    Q_OBJECT

public:
    explicit ChallengeScreen(QWidget *parent = nullptr);

    // In the navigation bar when the screen is pushed, else on the screen itself.
    QAction *closeAction() const { return m_closeAction; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showNonCriticalErrorMessage(const QString &message) override;

    // Sends the answer under the screen's loader; nothing once the call has its outcome.
    void answer(const QString &text);
    // Covers the host view (the navigation controller's when pushed, else the screen) with a loader; the
    // function returned takes it away.
    std::function<void()> coverWithLoader();
    // The screens' main button: white title and border on green.
    ZELUIButton *makeButton(const QString &title);
    // Where the screen's own views start: below the navigation bar or the close button.
    int contentTop() const;

private:
    QAction *m_closeAction = nullptr;
};
