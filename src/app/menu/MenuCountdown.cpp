/*
 * Writes the session's remaining time into a label each second and, at zero, stops the timer and
 * shows a notice. Every tick asks the session anew, so late ticks add no drift.
 */
#include "app/menu/MenuCountdown.h"

#include "app/base/GenericViewController.h"
#include "client/session/Session.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/ViewAnimation.h"

#include <QLabel>

namespace {

constexpr double loggedOutDelay = 0.3;

} // namespace

MenuCountdown::MenuCountdown(QLabel *label, GenericViewController *menu) : QObject(menu), m_label(label), m_menu(menu)
{
    m_label->setText(text(secondsLeft()));
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &MenuCountdown::tick);
}

QString MenuCountdown::text(qint64 seconds)
{
    const qint64 left = qMax<qint64>(0, seconds);
    // 125 seconds give "2m5s" and 3600 give "60m0s".
    return QStringLiteral("%1m%2s").arg(left / 60).arg(left % 60);
}

qint64 MenuCountdown::secondsLeft() const
{
    return m_menu->session() ? m_menu->session()->secondsLeft() : 0;
}

void MenuCountdown::start()
{
    m_timer.start();
    // The timer first fires after a second, so the label is refreshed now; ticking after the start
    // lets tick() stop the timer if no time is left.
    tick();
}

void MenuCountdown::tick()
{
    const qint64 seconds = secondsLeft();
    m_label->setText(text(seconds));
    if (seconds > 0)
        return;
    m_timer.stop();
    ViewAnimation::after(loggedOutDelay, this,
                         [] { AlertView::showAlert(QString(), NVLocalized("Logged Out"), NVLocalized("OK"), {}); });
}
