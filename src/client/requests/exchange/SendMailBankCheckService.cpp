/*
 * Posts an order for cheque books to the sendmail path, flagged as unsafe to repeat because a
 * second one would order again.
 */
#include "client/requests/exchange/SendMailBankCheckService.h"

SendMailBankCheckService::SendMailBankCheckService(const QString &accountId, const QString &checkType,
                                                   const QString &branchCode, const QString &quantity,
                                                   const QString &instructions, const QString &currency)
    : Service({.method = POST,
               .path = QStringLiteral("checks/issue/sendmail"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               .outcomeUnknownKey = QStringLiteral("Error.OutcomeUnknown.ChequeBook.Msg"),
               .changeName = QStringLiteral("ChequeBook")})
{
    // These keys are account, chequeType and branch, where IssueBankCheckService sends accountId,
    // checkType and branchCode; a body built for one path does not fit the other.
    setBodyField(QStringLiteral("account"), accountId);
    setBodyField(QStringLiteral("chequeType"), checkType);
    setBodyField(QStringLiteral("branch"), branchCode);
    setBodyField(QStringLiteral("quantity"), quantity);
    // Always keeps the key in the body even when the text is empty.
    setBodyField(QStringLiteral("instructions"), instructions, Always);
    setBodyField(QStringLiteral("currency"), currency);
}
