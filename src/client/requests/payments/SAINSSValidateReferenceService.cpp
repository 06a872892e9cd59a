/*
 * Asks the bank to check one INSS reference, carried in the path of a request with the session
 * token.
 */
#include "client/requests/payments/SAINSSValidateReferenceService.h"

SAINSSValidateReferenceService::SAINSSValidateReferenceService(const QString &referenceId)
    : Service({.path = path(u"payments/sysapp/inss/validate/%1", referenceId), .token = true})
{
}
