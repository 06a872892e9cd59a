#pragma once

#include "client/core/Service.h"

// A reinforcement's receipt: the PDF's bytes as a QByteArray.
class ReinforceGenerateReceipt : public Service
{
public:
    explicit ReinforceGenerateReceipt(const QString &operationId);
};
