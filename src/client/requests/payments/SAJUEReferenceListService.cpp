/*
 * Asks for the paid JUE references with the session token and no parameters.
 */
#include "client/requests/payments/SAJUEReferenceListService.h"

SAJUEReferenceListService::SAJUEReferenceListService()
    : Service({.path = QStringLiteral("payments/sysapp/jue/listPayedReferences"), .token = true})
{
}
