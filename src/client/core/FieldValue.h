#pragma once

#include <QJsonValue>
#include <QStringList>
#include <QVariant>
#include <concepts>
#include <optional>

class Decimal;

// A request's argument on its way into a query or body field: what goes on the wire, whether the argument was
// given at all (null), and whether it is empty ("", 0, no elements). RestService's field rules decide from
// these what is sent. Numbers, booleans, lists and objects keep their JSON types in a JSON body.
class FieldValue
{
public:
    FieldValue() = default; // null
    FieldValue(const QString &text);
    FieldValue(bool flag); // never empty
    template <std::integral T>
    requires(!std::same_as<T, bool>) FieldValue(T number) : m_value(QVariant::fromValue(number)), m_empty(number == 0)
    {
    }
    // Sent as its exact plain text ("1234.5"): the JSON encoder writes numbers only through double. NaN is null.
    FieldValue(const Decimal &number);
    FieldValue(const QStringList &list);
    FieldValue(const QVariantList &list);
    FieldValue(const QVariantMap &object); // a nested object
    // Any JSON value, sent unchanged; JSON null and undefined are null.
    FieldValue(const QJsonValue &value);
    // The value is copied out first: a reference into the optional would reach the out-of-line constructors, and
    // GCC 12 then takes the destruction of an empty one passed here for a read of its unset value.
    template <class T>
    FieldValue(const std::optional<T> &value) : FieldValue(value ? FieldValue(T(*value)) : FieldValue())
    {
    }

    bool isNull() const { return !m_value.isValid(); }
    bool isEmpty() const { return m_empty; }
    bool isList() const { return m_list; }
    const QVariant &value() const { return m_value; }

private:
    FieldValue(QVariant value, bool empty, bool list = false);

    QVariant m_value;
    bool m_empty = true;
    bool m_list = false;
};
