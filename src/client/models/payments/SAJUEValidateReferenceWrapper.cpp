/*
 * Reads the answer to a reference check, whose keys are mostly Portuguese, and reduces the
 * payment's status text to a small number for comparison.
 */
#include "client/models/payments/SAJUEValidateReferenceWrapper.h"

void SAJUEValidateReferenceWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void SAJUEValidateReferenceWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void SAJUEValidateReferenceWrapper::read(const Object &object)
{
    referenceEntity = text(object, QStringLiteral("entidadeReferencia"));
    referenceCurrency = text(object, QStringLiteral("moedaReferencia"));
    referenceAmount = text(object, QStringLiteral("valorReferencia"));
    declarationNumber = text(object, QStringLiteral("numeroDeclaracao"));
    paymentType = text(object, QStringLiteral("tipoPagamento"));
    taxType = text(object, QStringLiteral("tipoTaxa"));
    referenceValid = boolean(object, QStringLiteral("valid"));
    // A reply without this text gives 2, whereas an object that was never parsed still holds 0,
    // the number of "PaymentNotDone".
    paymentStatus = getPaymentStatusFor(text(object, QStringLiteral("descricaoStatusPagamento")));
}

qint64 SAJUEValidateReferenceWrapper::getPaymentStatusFor(const QString &status)
{
    // The comparison is exact, so "paymentnotdone" falls through both tests and gives 2.
    if (status == u"PaymentNotDone")
        return 0;
    if (status == u"PaymentRegistered")
        return 1;
    return 2;
}
