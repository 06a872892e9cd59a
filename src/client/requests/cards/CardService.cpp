/*
 * Puts the card's identifier into a descriptor's path before the base service receives it.
 */
#include "client/requests/cards/CardService.h"

namespace {

RestService::Descriptor forCard(RestService::Descriptor descriptor, const QString &cardId)
{
    // The pattern "cards/%1/topup" with the card "42" gives "cards/42/topup"; a subclass must
    // therefore pass the pattern unfilled.
    descriptor.path = RestService::path(descriptor.path, cardId);
    return descriptor;
}

} // namespace

CardService::CardService(Descriptor descriptor, const QString &cardId)
    : Service(forCard(std::move(descriptor), cardId)),
      m_cardId(cardId)
{
}
