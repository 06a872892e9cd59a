#pragma once

#include "client/core/Service.h"

// Changes the customer's password: the old one first, then the new. Answers the whole reply.
class ChangePasswordService : public Service
{
public:
    ChangePasswordService(const QString &oldPassword, const QString &newPassword);
};
