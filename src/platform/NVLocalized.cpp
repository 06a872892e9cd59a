#include "platform/NVLocalized.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

// Outside any namespace: Q_INIT_RESOURCE declares the resource's initialiser where it is used.
static QHash<QString, QString> loadStringTable()
{
    // The table is compiled into a static library, whose resources are not registered on their own.
    Q_INIT_RESOURCE(strings);
    QFile file(QStringLiteral(":/strings/pt.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    QHash<QString, QString> table;
    table.reserve(object.size());
    for (auto it = object.begin(); it != object.end(); ++it)
        table.insert(it.key(), it.value().toString());
    return table;
}

QString NVLocalized(const QString &key)
{
    static const QHash<QString, QString> table = loadStringTable();
    return table.value(key, key);
}

QString NVLocalized(const char *key)
{
    return NVLocalized(QString::fromUtf8(key));
}
