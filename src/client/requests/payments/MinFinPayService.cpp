/*
 * Pays the document named in the path, passing Form to paying() where the other payments keep its
 * default encoder.
 */
#include "client/requests/payments/MinFinPayService.h"

#include "platform/Decimal.h"

MinFinPayService::MinFinPayService(const QString &dli, const Decimal &amount, const QString &originAccount,
                                   const QString &operatorId)
    : PerformPaymentService(paying(path(u"payments/minfin/dli/%1/pay", dli), Form), {operatorId, originAccount, amount})
{
}
