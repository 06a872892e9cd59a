/*
 * Builds a BankClock from one made-up reply, with bankNow as its Date header and the device's
 * present time as its arrival.
 */
#include "support/HeardBankClock.h"

#include "platform/http/HttpResponse.h"
#include "sandbox/SandboxResponse.h"

BankClock heardBankClock(const QDateTime &bankNow)
{
    HttpResponse reply;
    reply.headers = {{QByteArrayLiteral("Date"), SandboxResponse::httpDate(bankNow)}};
    reply.receivedAt = QDateTime::currentMSecsSinceEpoch();
    BankClock clock;
    clock.heard(reply);
    return clock;
}
