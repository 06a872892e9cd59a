#pragma once

#include "client/core/Service.h"

class QDateTime;

// Books a meeting with the customer's manager. The date (service format, "" without one) and the observations
// go into the path's query, which encodes them once; the body is an empty JSON object. Answers the whole reply.
class ScheduleManagerService : public Service
{
public:
    ScheduleManagerService(const QDateTime &meetingDate, const QString &observations);
};
