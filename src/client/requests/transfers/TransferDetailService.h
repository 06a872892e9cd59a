#pragma once

#include "client/core/Service.h"

// One transfer's detail document (GenericDetailWrapper).
class TransferDetailService : public Service
{
public:
    explicit TransferDetailService(const QString &transferId);
};
