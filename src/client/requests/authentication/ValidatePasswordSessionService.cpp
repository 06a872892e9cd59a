#include "client/requests/authentication/ValidatePasswordSessionService.h"

ValidatePasswordSessionService::ValidatePasswordSessionService(const QString &password)
{
    setField(bodyParameters(), QStringLiteral("password"), password);
}
