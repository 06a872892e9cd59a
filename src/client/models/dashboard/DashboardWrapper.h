#pragma once

#include "client/core/BaseWrapper.h"

class AlertWrapper;
class AssetWrapper;
class IntegratedPositionWrapper;
class MovementPageWrapper;

// The home screen's overview. Every list is a list also when the server sends its one element as an object;
// the alerts are those inside "alertView" (a top-level "alerts" is not the customer's).
class DashboardWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QList<std::shared_ptr<IntegratedPositionWrapper>> integratedPositions;
    std::shared_ptr<MovementPageWrapper> movementPage;
    QList<std::shared_ptr<AssetWrapper>> totalAssetsByCurrency;
    QList<std::shared_ptr<AssetWrapper>> totalDebtByCurrency;
    QList<std::shared_ptr<AlertWrapper>> alerts;

private:
    template <class Object>
    void read(const Object &object);
};
