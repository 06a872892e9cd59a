#include "app/shell/AppDelegate.h"

#include "app/shell/CrashReporter.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/views/NavigationBar.h"

#include <cmath>

void AppDelegate::didFinishLaunching()
{
    NavigationBar::appearance().tintColor = Qt::white;
    CrashReporter::start();
}

void AppDelegate::applicationWillResignActive()
{
    m_timestampDate = QDateTime::currentDateTimeUtc();
}

void AppDelegate::applicationWillEnterForeground()
{
    // Without an earlier resign no time was spent away; a clock that moved back still counts as time away.
    const double away =
        m_timestampDate.isValid() ? std::abs(m_timestampDate.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0 : 0.0;
    Session *session = SessionCalls::shared()->session();
    if (!session)
        return;
    session->updateSessionTime(qint64(std::trunc(double(session->secondsLeft()) - away)));
}
