/*
 * Assembles the home screen's data by handing each part of the reply to its own wrapper. Both
 * parse entry points share the template, and nothing is summed or converted here.
 */
#include "client/models/dashboard/DashboardWrapper.h"

#include "client/models/accounts/AssetWrapper.h"
#include "client/models/dashboard/IntegratedPositionWrapper.h"
#include "client/models/dashboard/MovementPageWrapper.h"
#include "client/models/messages/AlertWrapper.h"

void DashboardWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void DashboardWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void DashboardWrapper::read(const Object &object)
{
    integratedPositions = listOrObject<IntegratedPositionWrapper>(object, QStringLiteral("integratedPositionViews"));
    // The movements page is a single object, so it goes through parse rather than listOrObject.
    movementPage = parse<MovementPageWrapper>(object.value(QStringLiteral("movementsPageView")));
    totalAssetsByCurrency = listOrObject<AssetWrapper>(object, QStringLiteral("totalAssetsOnBaseCurrency"));
    totalDebtByCurrency = listOrObject<AssetWrapper>(object, QStringLiteral("totalDebtOnBaseCurrency"));
    // The dotted key reaches into "alertView"; shortening it to "alerts" would pick up the wrong
    // list.
    alerts = listOrObject<AlertWrapper>(object, QStringLiteral("alertView.alerts"));
}
