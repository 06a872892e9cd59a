#include "client/requests/payments/IBMChoicePayService.h"

#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "platform/Decimal.h"

IBMChoicePayService::IBMChoicePayService(const QString &operatorId, const QString &customerNumber,
                                         const QString &customerReferenceNumber, const QString &businessUnit,
                                         const QString &entityId, const QString &packageId, const Decimal &amount,
                                         const QString &originAccount)
    : PerformPaymentService({.method = POST,
                             .path = path(u"payments/interbancos/multichoice/%1/entity/%2/pay", packageId, entityId),
                             .token = true,
                             .encoder = Json,
                             .keyPath = QStringLiteral("data"),
                             .model = modelClass<PaymentOperationResultWrapper>()},
                            {operatorId, originAccount, amount})
{
    setBodyField(QStringLiteral("operatorId"), operatorId);
    setBodyField(QStringLiteral("amount"), amount);
    setBodyField(QStringLiteral("originAccount"), originAccount);
    setBodyField(QStringLiteral("customerReferenceNumber"), customerReferenceNumber);
    setBodyField(QStringLiteral("multichoiceBusinessUnit"), businessUnit);
    setBodyField(QStringLiteral("multichoiceCustomerNumber"), customerNumber);
}
