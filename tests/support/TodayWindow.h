#pragma once

#include <QDate>
#include <QString>

#include <functional>

// "Today" over a step of a test, from the window's making to a check: a date the app read from the clock within
// the step is the day at the start or the day at the check, also when midnight falls in between. Checks against
// it never fail on the time of day, as a comparison with the clock read once more would.
class TodayWindow
{
public:
    // Whether the date is today, at the start or now.
    bool holds(QDate date) const;
    // Whether the text is today's, at the start or now, as format writes a moment of that day.
    bool holdsText(const QString &text, const std::function<QString(const QDateTime &)> &format) const;

private:
    QDate m_start = QDate::currentDate();
};
