#include "app/menu/MenuCountdown.h"

#include "client/session/SessionManager.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/ViewAnimation.h"

#include <QLabel>

namespace {

constexpr double loggedOutDelay = 0.3;

} // namespace

MenuCountdown::MenuCountdown(QLabel *label, QObject *parent) : QObject(parent), m_label(label)
{
    m_label->setText(text(SessionManager::sharedSession()->remainingSecondsForSessionExpire()));
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &MenuCountdown::tick);
}

QString MenuCountdown::text(qint64 seconds)
{
    const qint64 left = qMax<qint64>(0, seconds);
    return QStringLiteral("%1m%2s").arg(left / 60).arg(left % 60);
}

void MenuCountdown::start()
{
    m_timer.start();
    tick();
}

void MenuCountdown::tick()
{
    const qint64 seconds = SessionManager::sharedSession()->remainingSecondsForSessionExpire();
    m_label->setText(text(seconds));
    if (seconds > 0)
        return;
    m_timer.stop();
    ViewAnimation::after(loggedOutDelay, this,
                         [] { AlertView::showAlert(QString(), NVLocalized("Logged Out"), NVLocalized("OK"), {}); });
}
