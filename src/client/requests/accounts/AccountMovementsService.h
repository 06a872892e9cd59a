#pragma once

#include "client/core/Service.h"

class AccountMovementsWrapper;

// One page of an account's movements (AccountMovementsWrapper), paged by the server's cursor. The filters go
// into the query as given ("beginDate", "endDate", "minValue", "maxValue", "movementTransferType"); a next page
// repeats them with the previous page's cursor after them, so that the cursor wins over a filter of the same
// name and a cursor part the previous page lacks is not sent at all.
class AccountMovementsService : public Service
{
public:
    explicit AccountMovementsService(const QString &accountId, const QVariantMap &filters = {});
    AccountMovementsService(const QString &accountId, const QVariantMap &filters,
                            const AccountMovementsWrapper &previousPage);
};
