#pragma once

#include "client/core/Service.h"

// Sets the password of a customer who logged in through the migration login. Answers the whole reply.
class FinishMigrationService : public Service
{
public:
    explicit FinishMigrationService(const QString &newPassword);
};
