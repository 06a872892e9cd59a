#pragma once

#include <QJsonValue>
#include <QString>

// Null-safe reading of decoded reply values. Numbers and booleans arrive as text, so these read text the way the
// platform's string accessors do (leading number, rest ignored); a JSON null, an absent value, an object or an
// array answers zero, NO and a null text instead of failing.
namespace NullAdditions {

qint64 integerValue(const QJsonValue &value);
quint64 unsignedIntegerValue(const QJsonValue &value);
qint32 intValue(const QJsonValue &value);
double doubleValue(const QJsonValue &value);
float floatValue(const QJsonValue &value);
// YES for a text starting (after blanks, a sign and zeros) with Y, y, T, t or a digit 1 to 9.
bool boolValue(const QJsonValue &value);
// A null QString for a JSON null or absent value.
QString stringValue(const QJsonValue &value);

} // namespace NullAdditions
