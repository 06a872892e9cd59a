#include "client/models/cards/CardLirraUploadWrapper.h"

void CardLirraUploadWrapper::parseObject(const QJsonObject &object)
{
    fileId = text(object, QStringLiteral("lirraFileView.id"));
    filename = text(object, QStringLiteral("lirraFileView.fileName"));
}
