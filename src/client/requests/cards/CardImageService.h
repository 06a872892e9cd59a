#pragma once

#include "client/requests/cards/CardService.h"

// One card's face, as a picture (a QImage).
class CardImageService : public CardService
{
public:
    explicit CardImageService(const QString &cardId);
};
