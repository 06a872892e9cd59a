#include "client/models/payments/IBMChoicePackageWrapper.h"

void IBMChoicePackageWrapper::parseObject(const QJsonObject &object)
{
    loadAmount = text(object, QStringLiteral("loadAmount"));
    loadAmountReference = text(object, QStringLiteral("loadAmountReference"));
    nrMonth = text(object, QStringLiteral("nrMonth"));
    packageName = text(object, QStringLiteral("packageName"));
    serviceName = text(object, QStringLiteral("serviceName"));
    servicesPaymentEntity = text(object, QStringLiteral("servicesPaymentEntity"));
    specialServ = text(object, QStringLiteral("specialServ"));
}
