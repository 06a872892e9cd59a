/*
 * Picks the id and name of an uploaded file out of the nested "lirraFileView", the same way for
 * both input types.
 */
#include "client/models/cards/CardLirraUploadWrapper.h"

void CardLirraUploadWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void CardLirraUploadWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void CardLirraUploadWrapper::read(const Object &object)
{
    fileId = text(object, QStringLiteral("lirraFileView.id"));
    filename = text(object, QStringLiteral("lirraFileView.fileName"));
}
