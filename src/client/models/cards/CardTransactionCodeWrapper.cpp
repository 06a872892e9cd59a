#include "client/models/cards/CardTransactionCodeWrapper.h"

void CardTransactionCodeWrapper::parseObject(const QJsonObject &object)
{
    emitter = text(object, QStringLiteral("emitter"));
    transactionCode = text(object, QStringLiteral("transactionCode"));
    codeDescription = text(object, QStringLiteral("codeDescription"));
}
