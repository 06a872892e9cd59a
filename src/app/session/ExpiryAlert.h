#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class AlertView;
class QWidget;

// The alert that ends a running session, with its cover: the screens are covered at once, so that no balance
// stays readable behind the alert, until its OK. Both carry their object names, by which the window tells them
// from its other alerts and overlays.
class ExpiryAlert
{
public:
    static inline const QString alertName = QStringLiteral("expiryAlert");
    static inline const QString coverName = QStringLiteral("expiryCover");

    // Covers the key window and shows the alert saying text. Its OK removes the loader, runs confirmed (the session
    // ends and the login screen shows again), then the cover goes.
    void show(const QString &text, std::function<void()> confirmed);
    // The alert, while it shows.
    AlertView *alert() const { return m_alert; }
    // Closes the session's other alerts: the generic ones and those on the key window, this one kept.
    void closeOthers() const;

private:
    QPointer<AlertView> m_alert;
    QPointer<QWidget> m_cover;
};
