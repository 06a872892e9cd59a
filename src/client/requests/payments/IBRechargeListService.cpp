/*
 * Fetches the vouchers from the nested "data.vouchersList"; the parameter named operatorId fills
 * the entity segment of the path.
 */
#include "client/requests/payments/IBRechargeListService.h"

#include "client/models/payments/IBRechargeWrapper.h"

IBRechargeListService::IBRechargeListService(const QString &operatorId)
    : Service({.path = path(u"payments/interbancos/recharge/entity/%1", operatorId),
               .token = true,
               .keyPath = QStringLiteral("data.vouchersList"),
               .model = modelClass<IBRechargeWrapper>()})
{
}
