#pragma once

#include "client/core/Service.h"

// The bank's contact channels (BranchContactsWrapper); the one request of the profile area sent without the
// session token.
class ContactsService : public Service
{
public:
    ContactsService();
};
