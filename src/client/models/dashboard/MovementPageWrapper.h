#pragma once

#include "client/core/BaseWrapper.h"

class MovementWrapper;

// The latest movements of one account, as the dashboard carries them.
class MovementPageWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QDateTime startDate;
    QDateTime endDate;
    qint64 pageTotal = 0;
    qint64 pageIndex = 0;
    QString accountId;
    QList<std::shared_ptr<MovementWrapper>> movements;

private:
    template <class Object>
    void read(const Object &object);
};
