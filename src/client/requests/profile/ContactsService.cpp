/*
 * Fetches the bank's contacts and turns the reply's "data" into models, with no token in the
 * descriptor.
 */
#include "client/requests/profile/ContactsService.h"

#include "client/models/profile/BranchContactsWrapper.h"

ContactsService::ContactsService()
    : Service({.path = QStringLiteral("contacts"),
               .keyPath = QStringLiteral("data"),
               .model = modelClass<BranchContactsWrapper>()})
{
}
