/*
 * Puts the reference into the path and turns the reply's "data" into a model, unlike the INSS
 * check, which hands on the whole reply.
 */
#include "client/requests/payments/SAJUEValidateReferenceService.h"

#include "client/models/payments/SAJUEValidateReferenceWrapper.h"

SAJUEValidateReferenceService::SAJUEValidateReferenceService(const QString &referenceId)
    : Service({.path = path(u"payments/sysapp/jue/validate/%1", referenceId),
               .token = true,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<SAJUEValidateReferenceWrapper>()})
{
}
