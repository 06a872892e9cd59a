#pragma once

#include "client/core/Service.h"

// A request about one card, which it keeps: the descriptor's path is a pattern whose %1 is the card's
// identifier, as one path segment.
class CardService : public Service
{
public:
    CardService(Descriptor descriptor, const QString &cardId);

    const QString &cardId() const { return m_cardId; }

private:
    QString m_cardId;
};
