#include "client/core/Service.h"

Service::Service()
{
    queryParameters().insert(QStringLiteral("clientApp"), QStringLiteral("iOS"));
    queryParameters().insert(QStringLiteral("appVersion"), QStringLiteral(NORVIK_VERSION));
}
