#include "client/requests/cards/CardTopUpLirraService.h"

#include "client/models/cards/CardLirraRequestResponseWrapper.h"
#include "client/models/cards/CardLirraTopUpResponseWrapper.h"
#include "client/requests/cards/CardLirraRequestsService.h"

namespace {

using TopUpField = CardTopUpLirraService::IdentityField;

// What makes two top-up requests the same, as the bank's requests show one: the amount, the reason and the
// comments. The card and the account are not in it: the list names them by number, and the caller may send either
// identifier. The documents are not either: each attempt uploads its own.
ChangeIdentity topUpIdentity(const Decimal &amount, const QString &reason, const QString &comments)
{
    return ChangeIdentity()
        .amount(TopUpField::amount, amount)
        .text(TopUpField::reason, reason)
        .text(TopUpField::comments, comments);
}

// The bank's top-up requests, each dated by the bank when it made it, say whether this one was made: one like it
// dated since it was sent is; none is not. One like it made a little earlier may be an earlier one: nothing tells
// them apart, and the answer is that it could not be confirmed. A request that states no amount may be it or another:
// nobody can tell.
ChangeIdentity::Likeness topUpLikeness(const CardLirraRequestResponseWrapper &held, const ChangeIdentity &topUp)
{
    QList<ChangeIdentity::Stated> stated{{TopUpField::reason, {held.motiveName}},
                                         {TopUpField::comments, {held.comment}}};
    if (!held.amount.isNull())
        stated.append({TopUpField::amount, {held.amount}});
    return topUp.likeness(stated);
}

OutcomeResolution topUpRequestResolution()
{
    return OutcomeResolution::creation<CardLirraRequestsService, CardLirraRequestResponseWrapper>(
        QStringLiteral("Card.Lirra.TopUp"), topUpLikeness);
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
               .resolution = topUpRequestResolution(),
               .identity = topUpIdentity(amount, reason, additionalInfo),
               .changeName = QStringLiteral("TopUp")})
{
    setBodyField(QStringLiteral("lirraCardNumber"), cardId);
    setBodyField(QStringLiteral("originAccountId"), accountId);
    setBodyField(QStringLiteral("reason"), reason);
    setBodyField(QStringLiteral("amount"), amount);
    setBodyField(QStringLiteral("comments"), additionalInfo);
    setBodyField(QStringLiteral("fileIds"), fileIds);
}
