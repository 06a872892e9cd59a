/*
 * Pays for the voucher named by entity and code in the path; the constructor adds no body field to
 * those PerformPaymentService sets.
 */
#include "client/requests/payments/EmisVoucherPayService.h"

#include "platform/Decimal.h"

EmisVoucherPayService::EmisVoucherPayService(const QString &entity, const QString &voucherCode,
                                             const QString &operatorId, const Decimal &amount, const QString &accountId)
    : PerformPaymentService(paying(path(u"payments/emis/vouchers/entity/%1/code/%2/pay", entity, voucherCode)),
                            {operatorId, accountId, amount})
{
}
