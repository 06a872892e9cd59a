#include "client/models/transfers/TransfersHistoryWrapper.h"

#include "client/models/operations/OperationTypeWrapper.h"
#include "client/models/transfers/TransferWrapper.h"

void TransfersHistoryWrapper::parseObject(const QJsonObject &object)
{
    type = parse<OperationTypeWrapper>(object.value(QStringLiteral("type")));
    entries = parseArray<TransferWrapper>(object.value(QStringLiteral("entries")));
}
