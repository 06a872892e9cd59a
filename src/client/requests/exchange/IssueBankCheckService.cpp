/*
 * Posts an order for cheque books, flagged as unsafe to repeat because a second one would order
 * again. It shares its text key for an unknown outcome and its change name with
 * SendMailBankCheckService.
 */
#include "client/requests/exchange/IssueBankCheckService.h"

IssueBankCheckService::IssueBankCheckService(const QString &account, const QString &checkType,
                                             const QString &branchCode, const QString &quantity,
                                             const QString &instructions)
    : Service({.method = POST,
               .path = QStringLiteral("checks/issue"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               .outcomeUnknownKey = QStringLiteral("Error.OutcomeUnknown.ChequeBook.Msg"),
               .changeName = QStringLiteral("ChequeBook")})
{
    setBodyField(QStringLiteral("accountId"), account);
    setBodyField(QStringLiteral("checkType"), checkType);
    setBodyField(QStringLiteral("branchCode"), branchCode);
    setBodyField(QStringLiteral("quantity"), quantity);
    // Sent without Always, unlike in SendMailBankCheckService, so empty instructions are left out
    // of the body.
    setBodyField(QStringLiteral("instructions"), instructions);
}
