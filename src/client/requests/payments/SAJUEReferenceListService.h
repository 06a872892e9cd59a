#pragma once

#include "client/core/Service.h"

// The JUE references the customer has paid: the whole reply.
class SAJUEReferenceListService : public Service
{
public:
    SAJUEReferenceListService();
};
