#pragma once

#include "client/core/Service.h"

// Sets the logged-in customer's own password in place of the one the bank gave them. The reply is passed on
// whole.
class ModifyPasswordService : public Service
{
public:
    ModifyPasswordService(const QString &newPassword, const QString &oldPassword);
};
