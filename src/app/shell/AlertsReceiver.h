#pragma once

#include <QList>

#include <memory>

class AlertWrapper;

// The alerts screen shows the dashboard's alerts at once, until its own load replaces them; home hands them
// over through this before pushing it.
class AlertsReceiver
{
public:
    virtual ~AlertsReceiver() = default;

    virtual void setAlerts(const QList<std::shared_ptr<AlertWrapper>> &alerts) = 0;
};
