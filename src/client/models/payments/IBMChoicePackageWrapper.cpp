/*
 * Reads one package as text fields, with both JSON forms going through the same template. Each
 * field has the name of its JSON key. The amount and the nrMonth value are not converted, so
 * arithmetic on them needs a conversion first.
 */
#include "client/models/payments/IBMChoicePackageWrapper.h"

void IBMChoicePackageWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void IBMChoicePackageWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void IBMChoicePackageWrapper::read(const Object &object)
{
    loadAmount = text(object, QStringLiteral("loadAmount"));
    loadAmountReference = text(object, QStringLiteral("loadAmountReference"));
    nrMonth = text(object, QStringLiteral("nrMonth"));
    packageName = text(object, QStringLiteral("packageName"));
    serviceName = text(object, QStringLiteral("serviceName"));
    servicesPaymentEntity = text(object, QStringLiteral("servicesPaymentEntity"));
    specialServ = text(object, QStringLiteral("specialServ"));
}
