#pragma once

#include "client/core/Service.h"

// Makes an operation a favourite under an alias; the reply is the favourite (FavoritesWrapper). The operation's
// identifier and the alias must be given (an empty text is sent as it is); a null one fails the call before
// anything is sent. A lost answer is learned from the bank's favourites: done when one is of the operation.
class AddFavoriteService : public Service
{
public:
    // The names of its identity's fields (ChangeIdentity), as a change kept across a restart stores them.
    struct IdentityField
    {
        static inline const QString operation = QStringLiteral("operation");
    };

    AddFavoriteService(const QString &identifier, const QString &alias);
};
