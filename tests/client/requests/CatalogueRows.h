#pragma once

#include "support/MakeRequest.h"

#include <QString>
#include <QTest>
#include <functional>
#include <memory>

// The wire table's rows, one file per domain. A row is: the setup, the request, "METHOD path", the query and
// the body ("form <pairs>", "json <text>" or ""). Values that differ per run are written as "$version",
// "$session" (the session token), "$device" (the remembered device's token), "$deviceId", "$vendor" (the
// vendor identifier) and "$nonce" (the request's own).
namespace CatalogueRows {

// The query of every call, and of every call with the session token.
inline const QString open = QStringLiteral("appVersion=$version&clientApp=iOS");
inline const QString withToken = open + QStringLiteral("&token=$session");

// What a row needs before its request is made: nothing, Maria's session, her session after a login that
// remembered the device, or the company customer's session.
enum Setup { NoSession, LoggedIn, RememberedDevice, CompanyLoggedIn };

// A row's request, made with these arguments once the row's setup is done.
template <class Request, class... Arguments>
MakeRequest make(Arguments... arguments)
{
    return [=]() -> std::shared_ptr<RestService> { return std::make_shared<Request>(arguments...); };
}

void addAuthenticationRows();
void addAccountRows();
void addMovementRows();
void addDashboardRows();
void addMenuRows();
void addCardRows();
void addPaymentRows();
void addOperationRows();
void addTransferRows();
void addDepositRows();
void addExchangeRows();
void addProfileRows();
void addMessageRows();

} // namespace CatalogueRows
