#pragma once

#include "client/core/NumberFreeValue.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>

class BaseWrapper;
using WrapperPtr = std::shared_ptr<BaseWrapper>;
using WrapperList = QList<WrapperPtr>;
// The class a reply is parsed into: makes a new, empty model.
using ModelClass = std::function<WrapperPtr()>;

template <class T>
ModelClass modelClass()
{
    return [] { return std::make_shared<T>(); };
}

// Raised when a model class does not say how it reads its object.
class NotAllowedException : public std::logic_error
{
public:
    NotAllowedException();
    static constexpr const char *name = "NotAllowedException";
};

// The base of every reply model. A model reads its JSON object key by key in parseObject; numbers and
// booleans arrive as text (the reply decoder's rule). A model read from a decoded reply gets its object in
// parseValue, which converts it to Qt's JSON for parseObject unless the model reads the reply where it lies: the
// client's models read both with one template over the object's type, as the field readers take either.
class BaseWrapper
{
public:
    // The level of the reply's message ("errorLevel").
    enum class MessageLevel { Info = 0, Warning = 1, Error = 2 };

    virtual ~BaseWrapper();

    // Fills the model from one object; every model overrides it.
    virtual void parseObject(const QJsonObject &object);
    // Fills the model from one object of a decoded reply.
    virtual void parseValue(const NumberFreeValue &object);

    // An array gives a WrapperList, an object one WrapperPtr, anything else an invalid QVariant.
    static QVariant parse(const ModelClass &modelClass, const QJsonValue &value);
    // One model per object element; nulls and other non-objects are skipped.
    static WrapperList parseArray(const ModelClass &modelClass, const QJsonValue &value);

    // The same from a decoded reply.
    static QVariant parse(const ModelClass &modelClass, const NumberFreeValue &value);

    // Typed forms for nested models and lists.
    template <class T>
    static std::shared_ptr<T> parse(const QJsonValue &value)
    {
        if (!value.isObject())
            return nullptr;
        auto model = std::make_shared<T>();
        readObject(*model, value.toObject());
        return model;
    }
    template <class T>
    static std::shared_ptr<T> parse(const NumberFreeValue &value)
    {
        if (!value.isObject())
            return nullptr;
        auto model = std::make_shared<T>();
        model->parseValue(value);
        return model;
    }
    template <class T>
    static QList<std::shared_ptr<T>> parseArray(const QJsonValue &value)
    {
        QList<std::shared_ptr<T>> models;
        for (const QJsonValue &element : value.toArray()) {
            if (auto model = parse<T>(element))
                models.append(model);
        }
        return models;
    }
    template <class T>
    static QList<std::shared_ptr<T>> parseArray(const NumberFreeValue &value)
    {
        QList<std::shared_ptr<T>> models;
        value.forEachElement([&](const NumberFreeValue &element) {
            if (auto model = parse<T>(element))
                models.append(model);
        });
        return models;
    }

    // Service dates: "yyyy-MM-dd'T'HH:mm:ss.SSS'Z'" in the device's time zone, the "Z" a plain letter.
    static inline const QString serviceDateFormat = QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.SSS'Z'");
    // Invalid for a missing, null or unparsable text. An empty format means the service format.
    static QDateTime dateFromString(const QJsonValue &text, const QString &format = QString());
    static QDateTime dateFromString(const NumberFreeValue &text, const QString &format = QString());
    // "" for an invalid date.
    static QString dateToString(const QDateTime &date, const QString &format = QString());
    // 0001-01-01T00:00:00 UTC: the date of a field that must never be empty when its text is missing or
    // unreadable. Screens show it as "-".
    static const QDateTime &distantPast();

    const QString &responseCode() const { return m_responseCode; }
    void setResponseCode(const QString &code) { m_responseCode = code; }
    const QString &responseMessage() const { return m_responseMessage; }
    void setResponseMessage(const QString &message) { m_responseMessage = message; }
    MessageLevel responseMessageLevel() const { return m_responseMessageLevel; }
    void setResponseMessageLevel(MessageLevel level) { m_responseMessageLevel = level; }
    // "INFO" 0, "WARNING" 1, "ERROR" 2; anything else 0.
    static MessageLevel messageLevelForString(const QString &level);

protected:
    // Field readers for parseObject and parseValue. A key with a "." is a key path into nested objects.
    static QJsonValue value(const QJsonObject &object, const QString &key);
    static NumberFreeValue value(const NumberFreeValue &object, const QString &key);
    static QString text(const QJsonObject &object, const QString &key);
    static QString text(const NumberFreeValue &object, const QString &key);
    static bool boolean(const QJsonObject &object, const QString &key);
    static bool boolean(const NumberFreeValue &object, const QString &key);
    static qint64 integer(const QJsonObject &object, const QString &key);
    static qint64 integer(const NumberFreeValue &object, const QString &key);
    // The number the text starts with; 0 for a missing, null or non-number value.
    static double number(const QJsonObject &object, const QString &key);
    static double number(const NumberFreeValue &object, const QString &key);
    static QDateTime date(const QJsonObject &object, const QString &key);
    static QDateTime date(const NumberFreeValue &object, const QString &key);
    // A list of models that the server may also send as its one object: that object is a list of one, so
    // that callers walking the list see it. Empty for a null, a missing key or any other value.
    template <class T>
    static QList<std::shared_ptr<T>> listOrObject(const QJsonObject &object, const QString &key)
    {
        const QJsonValue found = value(object, key);
        if (found.isObject())
            return {parse<T>(found)};
        return parseArray<T>(found);
    }
    template <class T>
    static QList<std::shared_ptr<T>> listOrObject(const NumberFreeValue &object, const QString &key)
    {
        const NumberFreeValue found = object.valueAt(key);
        if (found.isObject())
            return {parse<T>(found)};
        return parseArray<T>(found);
    }
    // The date, or distantPast() when the key is missing or its text is not a service date.
    static QDateTime dateOrDistantPast(const QJsonObject &object, const QString &key);
    static QDateTime dateOrDistantPast(const NumberFreeValue &object, const QString &key);

private:
    // parseObject with the object's keys walked once for the field readers.
    static void readObject(BaseWrapper &model, const QJsonObject &object);
    // The date of a text, any format.
    static QDateTime dateFromText(const QString &text, const QString &format);

    QString m_responseCode;
    MessageLevel m_responseMessageLevel = MessageLevel::Info;
    QString m_responseMessage;
};

Q_DECLARE_METATYPE(WrapperPtr)
Q_DECLARE_METATYPE(WrapperList)
