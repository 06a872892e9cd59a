#pragma once

#include <QObject>
#include <QTimer>

class GenericViewController;
class QLabel;

// The countdown of the menu's session in the menu's header, ticking each second while the menu shows; once no seconds
// are left (or the session has ended) it stops and says "Logged Out".
class MenuCountdown : public QObject
{
    Q_OBJECT

public:
    MenuCountdown(QLabel *label, GenericViewController *menu);

    // "%ldm%lds" of the seconds left, in total minutes; "0m0s" once none are left.
    static QString text(qint64 seconds);

    void start();
    void stop() { m_timer.stop(); }

private:
    void tick();
    qint64 secondsLeft() const;

    QLabel *m_label;
    GenericViewController *m_menu;
    QTimer m_timer;
};
