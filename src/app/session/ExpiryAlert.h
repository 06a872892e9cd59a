#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class AlertView;
class QWidget;

// The alert that ends a running session, with its cover: the screens are covered at once, so that no balance
// stays readable behind the alert, until its OK.
class ExpiryAlert
{
public:
    // Covers the key window and shows the alert saying text. Its OK removes the loader, runs confirmed (the session
    // ends and the login screen shows again), then the cover goes.
    void show(const QString &text, std::function<void()> confirmed);
    // The alert, while it shows.
    AlertView *alert() const { return m_alert; }
    // The cover, until the alert's OK.
    QWidget *cover() const { return m_cover; }
    // Closes the session's other alerts: the generic ones and those on the key window, this one kept.
    void closeOthers() const;

private:
    QPointer<AlertView> m_alert;
    QPointer<QWidget> m_cover;
};
