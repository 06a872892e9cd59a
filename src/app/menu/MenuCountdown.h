#pragma once

#include <QObject>
#include <QTimer>

class QLabel;

// The session countdown of the menu's header, ticking each second while the menu shows; once no seconds are left it
// stops and says "Logged Out".
class MenuCountdown : public QObject
{
    Q_OBJECT

public:
    explicit MenuCountdown(QLabel *label, QObject *parent = nullptr);

    // "%ldm%lds" of the seconds left, in total minutes; "0m0s" once none are left.
    static QString text(qint64 seconds);

    void start();
    void stop() { m_timer.stop(); }

private:
    void tick();

    QLabel *m_label;
    QTimer m_timer;
};
