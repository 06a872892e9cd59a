#pragma once

#include <QDateTime>
#include <QString>

// The schedule of a transfer. A new one is one-off, regularity 0, with no dates and no number.
struct NVPeriodicity
{
    QDateTime date;               // operation date of a one-off transfer, first of a periodic one; unset: today
                                  // (the bank's day: in the bank's time zone)
    unsigned periodicityType = 0; // 0 one-off, 1 periodic (daily and monthly alike)
    unsigned regularityType = 0;  // 0 until a last date, 1 a number of payments, 2 until further notice
    QDateTime regularityDate;     // the last payment date
    QString regularityNumber;     // the number of payments as typed
};
