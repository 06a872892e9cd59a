/*
 * Pays for a package, with the package before the entity in the path. PerformPaymentService sets
 * the operator, amount and account in the body, then this constructor adds the customer's details.
 */
#include "client/requests/payments/IBMChoicePayService.h"

#include "platform/Decimal.h"

IBMChoicePayService::IBMChoicePayService(const QString &operatorId, const QString &customerNumber,
                                         const QString &customerReferenceNumber, const QString &businessUnit,
                                         const QString &entityId, const QString &packageId, const Decimal &amount,
                                         const QString &originAccount)
    : PerformPaymentService(paying(path(u"payments/interbancos/multichoice/%1/entity/%2/pay", packageId, entityId)),
                            {operatorId, originAccount, amount})
{
    setBodyField(QStringLiteral("customerReferenceNumber"), customerReferenceNumber);
    // This key and the next carry a "multichoice" prefix, which the reference number's key does
    // not.
    setBodyField(QStringLiteral("multichoiceBusinessUnit"), businessUnit);
    setBodyField(QStringLiteral("multichoiceCustomerNumber"), customerNumber);
}
