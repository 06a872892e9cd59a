#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVarLengthArray>

// The keys of the object a model is reading, walked once. A model's field readers then find each field among
// them instead of searching the object once per field: the object's own search compares keys several times
// per field, which cost more than walking every key of a record once. One per thread is current; a model read
// inside another's reading makes its own current until it is done.
class ObjectFields
{
public:
    explicit ObjectFields(const QJsonObject &object);
    ~ObjectFields();
    ObjectFields(const ObjectFields &) = delete;
    ObjectFields &operator=(const ObjectFields &) = delete;

    // The key's value in the object, as QJsonObject::value gives it (undefined when absent); through the walked
    // keys when the object is the one being read.
    static QJsonValue value(const QJsonObject &object, QStringView key);

private:
    const QJsonObject &m_object;
    ObjectFields *m_outer;
    QVarLengthArray<QString, 32> m_keys; // in the object's order
    static thread_local ObjectFields *current;
};
