#include "client/requests/cards/CardCancelService.h"

#include "client/core/ResultModels.h"
#include "client/models/cards/CardWrapper.h"
#include "client/requests/cards/CardInfoService.h"

namespace {

// Done when the bank's record of the card says it is cancelled; a record of another card tells nothing.
OutcomeResolution cancellationResolution(const QString &cardId)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(QStringLiteral("Card.Cancel"), true);
    resolution.load = [cardId](const OutcomeResolution::Sending &) {
        return std::make_shared<CardInfoService>(cardId);
    };
    resolution.isDone = [cardId](const QVariant &loaded, const OutcomeResolution::Sending &) -> std::optional<bool> {
        const auto card = ResultModels::modelOf<CardWrapper>(loaded);
        if (!card || card->cardId != cardId)
            return std::nullopt;
        return card->isCancelled();
    };
    return resolution;
}

} // namespace

CardCancelService::CardCancelService(const QString &cardId, const QString &reason)
    : CardService({.method = PUT,
                   .path = QStringLiteral("cards/%1/cancel"),
                   .token = true,
                   .encoder = Json,
                   .unsafeToRepeat = true,
                   .resolution = cancellationResolution(cardId),
                   // Asked before another while one's outcome is unknown: the customer sees its answer first.
                   .changeName = QStringLiteral("CardCancellation")},
                  cardId)
{
    setBodyField(QStringLiteral("cancelationReason"), reason, NonEmpty);
}
