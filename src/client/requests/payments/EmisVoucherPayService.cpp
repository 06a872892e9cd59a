#include "client/requests/payments/EmisVoucherPayService.h"

#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "platform/Decimal.h"

EmisVoucherPayService::EmisVoucherPayService(const QString &entity, const QString &voucherCode,
                                             const QString &operatorId, const Decimal &amount, const QString &accountId)
    : PerformPaymentService({.method = POST,
                             .path = path(u"payments/emis/vouchers/entity/%1/code/%2/pay", entity, voucherCode),
                             .token = true,
                             .encoder = Json,
                             .keyPath = QStringLiteral("data"),
                             .model = modelClass<PaymentOperationResultWrapper>()},
                            {operatorId, accountId, amount})
{
    setBodyField(QStringLiteral("amount"), amount);
    setBodyField(QStringLiteral("originAccount"), accountId);
    setBodyField(QStringLiteral("operatorId"), operatorId);
}
