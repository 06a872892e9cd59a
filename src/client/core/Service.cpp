/*
 * Sets two query fields on top of what the base constructor takes over.
 */
#include "client/core/Service.h"

Service::Service(Descriptor descriptor) : RestService(std::move(descriptor))
{
    setQueryField(QStringLiteral("clientApp"), QStringLiteral("iOS"));
    setQueryField(QStringLiteral("appVersion"), QStringLiteral(NORVIK_VERSION));
}
