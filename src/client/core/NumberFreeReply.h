#pragma once

#include "client/core/NumberFreeValue.h"

#include <QByteArray>
#include <QJsonValue>
#include <QMetaType>
#include <QString>
#include <memory>

class Error;

// A reply as the exact decoder reads it (see NumberFreeJson): every value of the text in one flat list, in the
// text's order, a container before its contents and a member's key before its value; every text (keys, strings,
// numbers and booleans written as text) as UTF-8 in one buffer. Models read it where they are (NumberFreeValue);
// readers of Qt's JSON get it converted once. Copies share it; it never changes after it is read.
class NumberFreeReply
{
public:
    // No reply: its root is undefined.
    NumberFreeReply() = default;
    // The reply of the text, or none with the error set when the text is not JSON.
    static NumberFreeReply read(const QByteArray &utf8, Error *error);

    bool isNull() const { return !m_data; }
    NumberFreeValue root() const;
    // The reply as Qt's JSON, converted on the first call.
    const QJsonValue &toJson() const;

    // Replies of the same values are equal, whether or not they share their data.
    bool operator==(const NumberFreeReply &other) const;

private:
    struct Data;
    std::shared_ptr<const Data> m_data;
};

Q_DECLARE_METATYPE(NumberFreeReply)
