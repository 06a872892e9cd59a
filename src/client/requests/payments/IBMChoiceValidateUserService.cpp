/*
 * Asks for the check with the client number before the business unit in the path, the reverse of
 * the parameter order.
 */
#include "client/requests/payments/IBMChoiceValidateUserService.h"

IBMChoiceValidateUserService::IBMChoiceValidateUserService(const QString & /*operatorId*/, const QString &businessUnit,
                                                           const QString &clientNumber)
    : Service(
        {.path = path(u"payments/interbancos/multichoice/validateClient/%1/businessId/%2", clientNumber, businessUnit),
         .token = true})
{
}
