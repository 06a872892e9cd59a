/*
 * Requests a payment's receipt with the Document decoder and keeps the identifier for
 * operationId().
 */
#include "client/requests/payments/PaymentReceiptService.h"

PaymentReceiptService::PaymentReceiptService(const QString &identifier)
    : Service({.path = path(u"payments/%1/receipt", identifier), .token = true, .encoder = Json, .decoder = Document}),
      m_operationId(identifier)
{
}
