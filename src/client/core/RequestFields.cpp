/*
 * Gathers a call's fields in a query map, a body map and a list of missing keys, and writes the
 * query map as text. Both setters go through setField, which by the rule stores the value, drops
 * it or notes its key as missing. addQueryParamsToServiceName later flattens the query map in key
 * order, while pathSegment and typedAmount prepare single values.
 */
#include "client/core/RequestFields.h"

#include "platform/Decimal.h"
#include "platform/http/HttpRequestSerializer.h"

#include <QUrl>

namespace {

// A query field appended to the path: an array as one pair per element under its own key, an object as
// "key[sub]" pairs.
void appendPathPairs(QByteArray &query, const QString &key, const QVariant &value)
{
    // Recursion flattens nested values: a = {b: [1, 2]} gives "?a[b]=1&a[b]=2" before
    // percent-encoding. An empty list or object adds nothing.
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap object = value.toMap();
        for (auto it = object.cbegin(); it != object.cend(); ++it)
            appendPathPairs(query, QStringLiteral("%1[%2]").arg(key, it.key()), it.value());
    } else if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        for (const QVariant &element : value.toList())
            appendPathPairs(query, key, element);
    } else {
        query += query.isEmpty() ? '?' : '&';
        HttpRequestSerializer::appendPercentEncoded(query, key);
        query += '=';
        HttpRequestSerializer::appendPercentEncoded(query, HttpRequestSerializer::valueText(value));
    }
}

} // namespace

// The service name must not hold a query yet, because the first pair is joined with "?".
QString RequestFields::addQueryParamsToServiceName(const QString &serviceName) const
{
    QByteArray query;
    // Room for a usual query, a session token included, so that encoding it does not grow it field by field.
    query.reserve(512);
    for (auto it = m_queryParameters.cbegin(); it != m_queryParameters.cend(); ++it)
        appendPathPairs(query, it.key(), it.value());
    return serviceName + QString::fromLatin1(query);
}

QString RequestFields::pathSegment(const QString &identifier)
{
    // toPercentEncoding leaves dots as they are, so these two need a case of their own: ".."
    // becomes "%252E%252E", which one decoding turns into "%2E%2E".
    if (identifier == u"." || identifier == u"..")
        return QString(identifier).replace(u'.', QStringLiteral("%252E"));
    return QString::fromLatin1(QUrl::toPercentEncoding(identifier));
}

FieldValue RequestFields::typedAmount(const QString &text)
{
    // The bank takes no sign and no separator without digits on both sides ("+7", "5.", ",5").
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    if (text.isEmpty() || !isDigit(text.front()) || !isDigit(text.back()))
        return FieldValue();
    if (Decimal::strictFromString(text).isNaN() && Decimal::strictFromString(text, Decimal::Locale::DeDE).isNaN())
        return FieldValue();
    // The text goes on as typed; the parses only decide whether it is a number, and one that
    // succeeds is enough.
    return FieldValue(text);
}

void RequestFields::setQueryField(const QString &key, const FieldValue &value, FieldRule rule)
{
    setField(m_queryParameters, key, value, rule);
}

void RequestFields::setBodyField(const QString &key, const FieldValue &value, FieldRule rule)
{
    setField(m_bodyParameters, key, value, rule);
}

void RequestFields::setField(QVariantMap &fields, const QString &key, const FieldValue &value, FieldRule rule)
{
    switch (rule) {
    case Optional:
        break;
    case NonEmpty:
        if (value.isEmpty())
            return;
        break;
    case Always:
        if (value.isNull()) {
            fields.insert(key, QStringLiteral(""));
            return;
        }
        break;
    // Only null and an empty list count as missing here: "" or 0 is sent.
    case Required:
        if (value.isNull() || (value.isList() && value.isEmpty())) {
            m_missingFields.append(key);
            return;
        }
        break;
    }
    // An Optional null ends here without an insert, so an earlier value under the key stays.
    if (!value.isNull())
        fields.insert(key, value.value());
}
