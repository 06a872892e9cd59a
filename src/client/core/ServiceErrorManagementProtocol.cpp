/*
 * Finds the protocol on a screen and gives the optional operations empty bodies.
 */
#include "client/core/ServiceErrorManagementProtocol.h"

#include <QObject>

ServiceErrorManagementProtocol *ServiceErrorManagementProtocol::of(QObject *screen)
{
    // A cross-cast: QObject is no base of the protocol, so the screen's runtime type decides.
    return dynamic_cast<ServiceErrorManagementProtocol *>(screen);
}

ServiceErrorManagementProtocol::~ServiceErrorManagementProtocol() = default;

void ServiceErrorManagementProtocol::setServiceMessage(const QString &, RestService *, MessageLevel) {}

void ServiceErrorManagementProtocol::setRetryAction(const QByteArray &) {}

void ServiceErrorManagementProtocol::setRetryBlock(const RetryBlock &) {}
