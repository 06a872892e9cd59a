/*
 * Reduces each kind of argument to a variant and the flags for empty and list. The public
 * constructors delegate to the private one, and the JSON constructor dispatches on the value's
 * type to reach the same rules. An invalid variant is what marks null.
 */
#include "client/core/FieldValue.h"

#include "platform/Decimal.h"

#include <QJsonArray>
#include <QJsonObject>

FieldValue::FieldValue(QVariant value, bool empty, bool list) : m_value(std::move(value)), m_empty(empty), m_list(list)
{
}

// A null string is both null and empty; "" is empty but still counts as given.
FieldValue::FieldValue(const QString &text) : FieldValue(text.isNull() ? QVariant() : QVariant(text), text.isEmpty()) {}

FieldValue::FieldValue(bool flag) : FieldValue(QVariant(flag), false) {}

// Zero is empty yet given, while NaN is null and empty.
FieldValue::FieldValue(const Decimal &number)
    : FieldValue(number.isNaN() ? QVariant() : QVariant(number.toString()), number.isNaN() || number.isZero())
{
}

FieldValue::FieldValue(const QStringList &list) : FieldValue(QVariant(list), list.isEmpty(), true) {}

FieldValue::FieldValue(const QVariantList &list) : FieldValue(QVariant(list), list.isEmpty(), true) {}

FieldValue::FieldValue(const QVariantMap &object) : FieldValue(QVariant(object), object.isEmpty()) {}

FieldValue::FieldValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        // The member defaults already describe null: an invalid variant, marked empty.
        break;
    case QJsonValue::Bool:
        *this = FieldValue(value.toBool());
        break;
    // Stays a number in the variant, unlike a Decimal, which travels as text.
    case QJsonValue::Double:
        *this = FieldValue(value.toVariant(), value.toDouble() == 0);
        break;
    case QJsonValue::String:
        *this = FieldValue(value.toString());
        break;
    case QJsonValue::Array:
        *this = FieldValue(value.toArray().toVariantList());
        break;
    case QJsonValue::Object:
        *this = FieldValue(value.toObject().toVariantMap());
        break;
    }
}
