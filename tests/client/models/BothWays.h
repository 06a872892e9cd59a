#pragma once

#include "client/core/BaseWrapper.h"
#include "client/core/NumberFreeJson.h"
#include "client/core/NumberFreeReply.h"
#include "platform/Error.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <memory>
#include <utility>

// A model read both ways a reply reaches it: from Qt's JSON as the decoder gives it (numbers as text, as written)
// and where it lies in the decoded reply, as a call reads it. Each comes with the way's name; a reply the decoder
// refuses gives no model, which the test's check of the model reports.
template <class Model>
QList<std::pair<const char *, std::shared_ptr<Model>>> bothWays(const QByteArray &json)
{
    Error error;
    const QJsonValue object = NumberFreeJson::parse(json, &error);
    const NumberFreeReply reply = NumberFreeReply::read(json, &error);
    return {{"from Qt's JSON", BaseWrapper::parse<Model>(object)},
            {"in place", BaseWrapper::parse<Model>(reply.root())}};
}

template <class Model>
QList<std::pair<const char *, std::shared_ptr<Model>>> bothWays(const QJsonObject &object)
{
    return bothWays<Model>(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
