#pragma once

#include "client/core/Service.h"

// The reasons for topping up a prepaid card, each with the documents it asks for and its amount limit.
class CardLirraReasonsService : public Service
{
public:
    CardLirraReasonsService();
};
