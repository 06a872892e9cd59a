#include "sandbox/SandboxTextLimits.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

namespace {

const QHash<QString, qsizetype> &limits()
{
    static const QHash<QString, qsizetype> table{
        {QStringLiteral("description"), 140}, {QStringLiteral("note"), 140},
        {QStringLiteral("beneficiaryName"), 70}, {QStringLiteral("comments"), 500},
        {QStringLiteral("subject"), 100},     {QStringLiteral("text"), 4000},
    };
    return table;
}

QString problemIn(const QJsonValue &value);

QString problemIn(const QJsonObject &object)
{
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const auto limit = limits().constFind(it.key());
        if (limit != limits().cend() && it.value().isString() && it.value().toString().size() > *limit)
            return QStringLiteral("O campo %1 não pode passar de %2 caracteres.").arg(it.key()).arg(*limit);
        if (const QString problem = problemIn(it.value()); !problem.isEmpty())
            return problem;
    }
    return {};
}

QString problemIn(const QJsonValue &value)
{
    if (value.isObject())
        return problemIn(value.toObject());
    if (value.isArray()) {
        for (const QJsonValue &item : value.toArray()) {
            if (const QString problem = problemIn(item); !problem.isEmpty())
                return problem;
        }
    }
    return {};
}

} // namespace

QString SandboxTextLimits::problem(const QJsonObject &fields)
{
    return problemIn(fields);
}
