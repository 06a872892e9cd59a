/*
 * Maps the reply about a single payment onto typed fields, through one read template that serves
 * both decoded forms. Besides the plain values, it parses the operator and five nested details,
 * each under its own key and into its own wrapper type. Several keys differ from the member they
 * fill, so a change here has to follow the key and not the member name.
 */
#include "client/models/payments/PaymentOperationResultWrapper.h"

#include "client/models/payments/EmisProductWrapper.h"
#include "client/models/payments/EmisRefillWrapper.h"
#include "client/models/payments/EmisValueWrapper.h"
#include "client/models/payments/EmisVoucherWrapper.h"
#include "client/models/payments/MinFinPaymentDetailsWrapper.h"
#include "client/models/payments/PaymentOperatorWrapper.h"

void PaymentOperationResultWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void PaymentOperationResultWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void PaymentOperationResultWrapper::read(const Object &object)
{
    state = integer(object, QStringLiteral("state"));
    paymentId = text(object, QStringLiteral("id"));
    // The names cross here: the key "paymentId" does not fill the member paymentId, which takes
    // "id" instead.
    receiptId = text(object, QStringLiteral("paymentId"));
    operationId = text(object, QStringLiteral("operationId"));
    creationDate = date(object, QStringLiteral("creationDate"));
    stateDate = date(object, QStringLiteral("stateDate"));
    originAccountNumber = text(object, QStringLiteral("originAccountNumber"));
    amount = text(object, QStringLiteral("amount"));
    message = text(object, QStringLiteral("message"));
    paymentsOperator = parse<PaymentOperatorWrapper>(object.value(QStringLiteral("paymentsOperator")));
    uniqueReference = text(object, QStringLiteral("uniqueReference"));
    reference = text(object, QStringLiteral("reference"));
    refillDetail = parse<EmisRefillWrapper>(object.value(QStringLiteral("refill")));
    voucherDetail = parse<EmisVoucherWrapper>(object.value(QStringLiteral("voucher")));
    // Two keys that are easy to mix up: "product" holds an EmisProductWrapper, while
    // "productDetail" on the next line holds an EmisValueWrapper.
    specialProductDetail = parse<EmisProductWrapper>(object.value(QStringLiteral("product")));
    specialValueDetail = parse<EmisValueWrapper>(object.value(QStringLiteral("productDetail")));
    receiptText = text(object, QStringLiteral("receiptText"));
    receipt = text(object, QStringLiteral("receipt"));
    entityCode = text(object, QStringLiteral("entityCode"));
    minFinDetail = parse<MinFinPaymentDetailsWrapper>(object.value(QStringLiteral("dliInformation")));
    hasReceipt = boolean(object, QStringLiteral("hasReceipt"));
}
