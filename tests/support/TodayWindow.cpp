/*
 * Accepts a date, or its text, that matches either the stored start day or the clock's current
 * day.
 */
#include "TodayWindow.h"

#include <QDateTime>

bool TodayWindow::holds(QDate date) const
{
    return date == m_start || date == QDate::currentDate();
}

bool TodayWindow::holdsText(const QString &text, const std::function<QString(const QDateTime &)> &format) const
{
    return text == format(m_start.startOfDay()) || text == format(QDate::currentDate().startOfDay());
}
