#include "client/core/BaseWrapper.h"

#include "client/core/KeyPath.h"
#include "platform/DateFormatter.h"
#include "platform/NullAdditions.h"

#include <QJsonArray>

NotAllowedException::NotAllowedException() : std::logic_error("This mehod should be called directly") {}

BaseWrapper::~BaseWrapper() = default;

void BaseWrapper::parseObject(const QJsonObject &)
{
    throw NotAllowedException();
}

QVariant BaseWrapper::parse(const ModelClass &modelClass, const QJsonValue &value)
{
    if (value.isArray())
        return QVariant::fromValue(parseArray(modelClass, value));
    if (!value.isObject())
        return {};
    WrapperPtr model = modelClass();
    model->parseObject(value.toObject());
    return QVariant::fromValue(model);
}

WrapperList BaseWrapper::parseArray(const ModelClass &modelClass, const QJsonValue &value)
{
    WrapperList models;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isObject())
            continue;
        WrapperPtr model = modelClass();
        model->parseObject(element.toObject());
        models.append(model);
    }
    return models;
}

namespace {

// One formatter per thread, as formatters are not safe to share. Month and day names are the device's, as in
// the dates the screens show.
DateFormatter &threadDateFormatter(const QString &format)
{
    thread_local DateFormatter formatter(BaseWrapper::serviceDateFormat, DateFormatter::namesLocale());
    const QString &wanted = format.isEmpty() ? BaseWrapper::serviceDateFormat : format;
    if (const QLocale locale = DateFormatter::namesLocale(); formatter.locale() != locale)
        formatter = DateFormatter(wanted, locale);
    else if (formatter.dateFormat() != wanted)
        formatter.setDateFormat(wanted);
    return formatter;
}

} // namespace

QDateTime BaseWrapper::dateFromString(const QJsonValue &text, const QString &format)
{
    if (!text.isString())
        return {};
    return threadDateFormatter(format).dateFromString(text.toString());
}

QString BaseWrapper::dateToString(const QDateTime &date, const QString &format)
{
    return threadDateFormatter(format).stringFromDate(date);
}

const QDateTime &BaseWrapper::distantPast()
{
    static const QDateTime past(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    return past;
}

QJsonValue BaseWrapper::value(const QJsonObject &object, const QString &key)
{
    if (key.contains(u'.'))
        return KeyPath::value(object, key);
    return object.value(key);
}

QString BaseWrapper::text(const QJsonObject &object, const QString &key)
{
    return NullAdditions::stringValue(value(object, key));
}

bool BaseWrapper::boolean(const QJsonObject &object, const QString &key)
{
    return NullAdditions::boolValue(value(object, key));
}

qint64 BaseWrapper::integer(const QJsonObject &object, const QString &key)
{
    return NullAdditions::integerValue(value(object, key));
}

QDateTime BaseWrapper::date(const QJsonObject &object, const QString &key)
{
    return dateFromString(value(object, key));
}

QDateTime BaseWrapper::dateOrDistantPast(const QJsonObject &object, const QString &key)
{
    const QDateTime read = date(object, key);
    return read.isValid() ? read : distantPast();
}
