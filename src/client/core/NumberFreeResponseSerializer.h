#pragma once

#include "platform/http/HttpResponseSerializer.h"

// The default reply decoder: JSON whose numbers and booleans all arrive as text (see NumberFreeJson), as a
// NumberFreeReply, which also converts to a QJsonValue.
// A reply with a bad status but a JSON body is still decoded, so that the server's error body reaches the
// failure path.
class NumberFreeResponseSerializer : public HttpResponseSerializer
{
public:
    NumberFreeResponseSerializer();
    QVariant responseObject(const HttpResponse &response, const QByteArray &data, Error *error) const override;
};
