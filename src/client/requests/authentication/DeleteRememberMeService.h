#pragma once

#include "client/core/Service.h"

// Tells the server to forget the remembered device, named by its token.
class DeleteRememberMeService : public Service
{
public:
    explicit DeleteRememberMeService(const QString &deviceToken);
};
