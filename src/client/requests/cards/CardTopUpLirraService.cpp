#include "client/requests/cards/CardTopUpLirraService.h"

#include "client/models/cards/CardLirraRequestResponseWrapper.h"
#include "client/models/cards/CardLirraTopUpResponseWrapper.h"
#include "client/requests/cards/CardLirraRequestsService.h"
#include "platform/Decimal.h"

namespace {

// Whether the bank's request may be this one: none of the amount, the reason and the comments it states differs.
// The card and the account it names are not compared: it names them by number, and the caller may send either
// identifier.
bool mayBe(const CardLirraRequestResponseWrapper &held, const Decimal &amount, const QString &reason,
           const QString &comments)
{
    return (held.amount.isNull() || Decimal::strictFromString(held.amount) == amount)
        && !OutcomeResolution::statesOther(held.motiveName, reason)
        && !OutcomeResolution::statesOther(held.comment, comments);
}

// The bank's top-up requests, each dated by the bank when it made it, say whether this one was made: one like it
// dated since it was sent is; none is not. One like it made a little earlier may be an earlier one: nothing tells
// them apart, and the answer is that it could not be confirmed.
OutcomeResolution topUpRequestResolution(const Decimal &amount, const QString &reason, const QString &comments)
{
    return OutcomeResolution::creation<CardLirraRequestsService, CardLirraRequestResponseWrapper>(
        QStringLiteral("Card.Lirra.TopUp"), [amount, reason, comments](const CardLirraRequestResponseWrapper &held) {
            return mayBe(held, amount, reason, comments);
        });
}

} // namespace

CardTopUpLirraService::CardTopUpLirraService(const QString &cardId, const QString &accountId, const Decimal &amount,
                                             const QString &reason, const QString &additionalInfo,
                                             const QStringList &fileIds)
    : Service({.method = POST,
               .path = QStringLiteral("lirra"),
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data.lirraRequestView"),
               .model = modelClass<CardLirraTopUpResponseWrapper>(),
               .unsafeToRepeat = true,
               .resolution = topUpRequestResolution(amount, reason, additionalInfo)})
{
    setBodyField(QStringLiteral("lirraCardNumber"), cardId);
    setBodyField(QStringLiteral("originAccountId"), accountId);
    setBodyField(QStringLiteral("reason"), reason);
    setBodyField(QStringLiteral("amount"), amount);
    setBodyField(QStringLiteral("comments"), additionalInfo);
    setBodyField(QStringLiteral("fileIds"), fileIds);
}
