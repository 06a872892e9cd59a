#include "client/core/ObjectFields.h"

thread_local ObjectFields *ObjectFields::current = nullptr;

ObjectFields::ObjectFields(const QJsonObject &object) : m_object(object), m_outer(current)
{
    m_keys.reserve(object.size());
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        m_keys.append(it.key());
    current = this;
}

ObjectFields::~ObjectFields()
{
    current = m_outer;
}

QJsonValue ObjectFields::value(const QJsonObject &object, QStringView key)
{
    if (!current || &current->m_object != &object)
        return object.value(key);
    // An object's keys are unique (the decoder keeps a repeated key's last value), so the first match is the one.
    for (qsizetype i = 0; i < current->m_keys.size(); ++i) {
        if (current->m_keys[i] == key)
            return (object.constBegin() + i).value();
    }
    return QJsonValue(QJsonValue::Undefined);
}
