/*
 * Turns a query or form body into an ordered list of pairs and looks keys up by a linear scan, so
 * repeated keys are kept.
 */
#include "sandbox/SandboxFields.h"

#include "sandbox/SandboxTextLimits.h"

#include <algorithm>

#include <QByteArray>
#include <QJsonObject>

namespace {

QString decode(QByteArray part)
{
    // "+" becomes a space before the percent-decoding, so that an encoded plus survives: "a+b%2Bc"
    // gives "a b+c".
    return SandboxTextLimits::fromPercentEncoding(part.replace('+', ' '));
}

} // namespace

SandboxFields SandboxFields::parse(const QByteArray &encoded)
{
    SandboxFields fields;
    for (const QByteArray &item : encoded.split('&')) {
        if (item.isEmpty())
            continue;
        // Only the first "=" separates: "a=b=c" is key "a" with value "b=c", and a bare "a" has an
        // empty value.
        const qsizetype equals = item.indexOf('=');
        if (equals < 0)
            fields.pairs.append({decode(item), QString()});
        else
            fields.pairs.append({decode(item.left(equals)), decode(item.mid(equals + 1))});
    }
    return fields;
}

bool SandboxFields::contains(const QString &key) const
{
    return std::any_of(pairs.cbegin(), pairs.cend(), [&key](const auto &pair) { return pair.first == key; });
}

QString SandboxFields::value(const QString &key) const
{
    for (const auto &pair : pairs) {
        if (pair.first == key)
            return pair.second;
    }
    return {};
}

QJsonObject SandboxFields::toJson() const
{
    QJsonObject object;
    for (const auto &pair : pairs)
        object.insert(pair.first, pair.second);
    return object;
}
