#pragma once

#include "client/core/Service.h"

// Ends the association of this device with the logged-in customer.
class DisassociateDeviceService : public Service
{
public:
    DisassociateDeviceService();

    qint32 serviceRequestType() const override { return POST; }
    QString serviceName() const override { return QStringLiteral("authentication/disassociateDevice"); }
    bool requiresAuthentication() const override { return true; }
    std::shared_ptr<HttpRequestSerializer> requestSerializationType() const override { return jsonSerializer(); }
};
