#pragma once

#include "client/core/Service.h"

// The motives of one transfer category, a list of MotivesWrapper.
class MotivesListService : public Service
{
public:
    explicit MotivesListService(const QString &categoryId);
};
