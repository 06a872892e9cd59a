#include "client/core/BaseWrapper.h"

#include "client/core/KeyPath.h"
#include "client/core/ObjectFields.h"
#include "platform/DateFormatter.h"
#include "platform/NullAdditions.h"

#include <QJsonArray>
#include <QVarLengthArray>

NotAllowedException::NotAllowedException() : std::logic_error("This mehod should be called directly") {}

BaseWrapper::~BaseWrapper() = default;

void BaseWrapper::parseObject(const QJsonObject &)
{
    throw NotAllowedException();
}

void BaseWrapper::parseValue(const NumberFreeValue &object)
{
    readObject(*this, object.toJson().toObject());
}

namespace {

// The service dates already read while one reply is parsed, with what they read as. A list's dates repeat (a
// movement's dates are often one instant), and each new local time costs a time-zone conversion in the C
// library. A reply is parsed in one time zone, so the cache lives no longer than its parse.
class ReplyDateCache
{
public:
    // Caches the thread's service dates while it lives; a parse inside a parse shares the outer one's cache.
    ReplyDateCache() : m_outer(current)
    {
        if (!m_outer)
            current = this;
    }
    ~ReplyDateCache()
    {
        if (!m_outer)
            current = nullptr;
    }
    ReplyDateCache(const ReplyDateCache &) = delete;
    ReplyDateCache &operator=(const ReplyDateCache &) = delete;

    // The reading of the text, cached while a reply is parsed.
    template <class Read>
    static QDateTime read(const QString &text, Read &&readUncached)
    {
        if (!current)
            return readUncached(text);
        auto &entries = current->m_entries;
        for (const Entry &entry : entries) {
            if (entry.text == text)
                return entry.date;
        }
        Entry entry{text, readUncached(text)};
        // The newest in front: a list's dates mostly repeat those just read.
        if (entries.size() == capacity)
            entries.removeLast();
        entries.insert(entries.cbegin(), entry);
        return entry.date;
    }

private:
    struct Entry
    {
        QString text;
        QDateTime date;
    };
    static constexpr qsizetype capacity = 8;
    static thread_local ReplyDateCache *current;

    ReplyDateCache *m_outer;
    QVarLengthArray<Entry, capacity> m_entries;
};

thread_local ReplyDateCache *ReplyDateCache::current = nullptr;

} // namespace

QVariant BaseWrapper::parse(const ModelClass &modelClass, const QJsonValue &value)
{
    const ReplyDateCache dates;
    if (value.isArray())
        return QVariant::fromValue(parseArray(modelClass, value));
    if (!value.isObject())
        return {};
    WrapperPtr model = modelClass();
    readObject(*model, value.toObject());
    return QVariant::fromValue(model);
}

WrapperList BaseWrapper::parseArray(const ModelClass &modelClass, const QJsonValue &value)
{
    const ReplyDateCache dates;
    WrapperList models;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isObject())
            continue;
        WrapperPtr model = modelClass();
        readObject(*model, element.toObject());
        models.append(model);
    }
    return models;
}

QVariant BaseWrapper::parse(const ModelClass &modelClass, const NumberFreeValue &value)
{
    const ReplyDateCache dates;
    if (value.isArray()) {
        WrapperList models;
        value.forEachElement([&](const NumberFreeValue &element) {
            if (!element.isObject())
                return;
            WrapperPtr model = modelClass();
            model->parseValue(element);
            models.append(model);
        });
        return QVariant::fromValue(models);
    }
    if (!value.isObject())
        return {};
    WrapperPtr model = modelClass();
    model->parseValue(value);
    return QVariant::fromValue(model);
}

void BaseWrapper::readObject(BaseWrapper &model, const QJsonObject &object)
{
    const ObjectFields fields(object);
    model.parseObject(object);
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

namespace {

// The number written by the digits at text[from, from + count); -1 when one of them is no digit.
int digitsAt(QStringView text, qsizetype from, qsizetype count)
{
    int number = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        number = number * 10 + (c - u'0');
    }
    return number;
}

// The service format read by position ("2024-05-09T10:12:00.000Z"), which long lists of movements need: the
// formatter takes some microseconds per date. Invalid for any text it is not sure of (another shape, a day or
// time that does not exist, a local time that a daylight-saving change skips), which the formatter then reads
// as before, so that both give the same instants.
QDateTime fixedWidthServiceDate(QStringView text)
{
    if (text.size() != 24 || text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':'
        || text[16] != u':' || text[19] != u'.' || text[23] != u'Z')
        return {};
    const int fields[] = {digitsAt(text, 0, 4),  digitsAt(text, 5, 2),  digitsAt(text, 8, 2), digitsAt(text, 11, 2),
                          digitsAt(text, 14, 2), digitsAt(text, 17, 2), digitsAt(text, 20, 3)};
    for (const int field : fields) {
        if (field < 0)
            return {};
    }
    const QDate day(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5], fields[6]);
    if (!day.isValid() || !time.isValid())
        return {};
    QDateTime date(day, time, Qt::LocalTime);
    if (date.date() != day || date.time() != time)
        return {};
    return date;
}

} // namespace

QDateTime BaseWrapper::dateFromString(const QJsonValue &text, const QString &format)
{
    return text.isString() ? dateFromText(text.toString(), format) : QDateTime();
}

QDateTime BaseWrapper::dateFromString(const NumberFreeValue &text, const QString &format)
{
    return text.isText() ? dateFromText(text.toString(), format) : QDateTime();
}

QDateTime BaseWrapper::dateFromText(const QString &string, const QString &format)
{
    if (!format.isEmpty() && format != serviceDateFormat)
        return threadDateFormatter(format).dateFromString(string);
    return ReplyDateCache::read(string, [](const QString &serviceDate) {
        if (QDateTime date = fixedWidthServiceDate(serviceDate); date.isValid())
            return date;
        return threadDateFormatter(QString()).dateFromString(serviceDate);
    });
}

QString BaseWrapper::dateToString(const QDateTime &date, const QString &format)
{
    return threadDateFormatter(format).stringFromDate(date);
}

BaseWrapper::MessageLevel BaseWrapper::messageLevelForString(const QString &level)
{
    if (level == u"WARNING")
        return MessageLevel::Warning;
    if (level == u"ERROR")
        return MessageLevel::Error;
    return MessageLevel::Info;
}

const QDateTime &BaseWrapper::distantPast()
{
    static const QDateTime past(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    return past;
}

QJsonValue BaseWrapper::value(const QJsonObject &object, const QString &key)
{
    const qsizetype dot = key.indexOf(u'.');
    if (dot < 0)
        return ObjectFields::value(object, key);
    return KeyPath::value(ObjectFields::value(object, QStringView(key).left(dot)), QStringView(key).mid(dot + 1));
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

double BaseWrapper::number(const QJsonObject &object, const QString &key)
{
    return NullAdditions::doubleValue(value(object, key));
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

namespace {

// A scalar as Qt's JSON, for the readers of text that numbers and flags share with it; an array or object reads
// as nothing there, so it is not written out.
QJsonValue scalarJson(const NumberFreeValue &value)
{
    return value.isText() ? QJsonValue(value.toString()) : QJsonValue();
}

} // namespace

NumberFreeValue BaseWrapper::value(const NumberFreeValue &object, const QString &key)
{
    return object.valueAt(key);
}

QString BaseWrapper::text(const NumberFreeValue &object, const QString &key)
{
    return object.valueAt(key).toString();
}

bool BaseWrapper::boolean(const NumberFreeValue &object, const QString &key)
{
    return NullAdditions::boolValue(scalarJson(object.valueAt(key)));
}

qint64 BaseWrapper::integer(const NumberFreeValue &object, const QString &key)
{
    return NullAdditions::integerValue(scalarJson(object.valueAt(key)));
}

double BaseWrapper::number(const NumberFreeValue &object, const QString &key)
{
    return NullAdditions::doubleValue(scalarJson(object.valueAt(key)));
}

QDateTime BaseWrapper::date(const NumberFreeValue &object, const QString &key)
{
    return dateFromString(object.valueAt(key));
}

QDateTime BaseWrapper::dateOrDistantPast(const NumberFreeValue &object, const QString &key)
{
    const QDateTime read = date(object, key);
    return read.isValid() ? read : distantPast();
}
