#pragma once

#include "platform/views/ApplicationDelegate.h"

#include <QDateTime>

// What the app does as it starts and as it leaves and regains the foreground.
class AppDelegate : public ApplicationDelegate
{
public:
    // Every navigation bar draws its items white, and the crash reporter runs.
    void didFinishLaunching();

    void applicationWillResignActive() override;
    // The app session's countdown loses the time spent away.
    void applicationWillEnterForeground() override;

    // When the app last resigned active; invalid until then.
    QDateTime timestampDate() const { return m_timestampDate; }
    void setTimestampDate(const QDateTime &date) { m_timestampDate = date; }

private:
    QDateTime m_timestampDate;
};
