#include "sandbox/SandboxLog.h"

#include "sandbox/SandboxRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace {

const QString hidden = QStringLiteral("***");

QString fieldsText(const SandboxFields &fields)
{
    QStringList items;
    for (const auto &[key, value] : fields.pairs)
        items.append(key + u'=' + (SandboxLog::isSecret(key) ? hidden : value));
    return items.join(u'&');
}

QJsonValue redacted(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &item : value.toArray())
            array.append(redacted(item));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = SandboxLog::isSecret(it.key()) ? QJsonValue(hidden) : redacted(it.value());
        return object;
    }
    return value;
}

} // namespace

bool SandboxLog::isSecret(const QString &key)
{
    return key.compare(u"pin", Qt::CaseInsensitive) == 0 || key.compare(u"challengeResponse", Qt::CaseInsensitive) == 0
        || key.endsWith(u"token", Qt::CaseInsensitive) || key.endsWith(u"password", Qt::CaseInsensitive);
}

QString SandboxLog::requestLine(const SandboxRequest &request)
{
    QString line = QString::fromLatin1(request.method) + u' ' + request.path;
    if (!request.query.pairs.isEmpty())
        line += u'?' + fieldsText(request.query);
    if (!request.json.isEmpty())
        line +=
            u' ' + QString::fromUtf8(QJsonDocument(redacted(request.json).toObject()).toJson(QJsonDocument::Compact));
    else if (!request.form.pairs.isEmpty())
        line += u' ' + fieldsText(request.form);
    else if (!request.body.isEmpty())
        line += QStringLiteral(" <%1 bytes>").arg(request.body.size());
    return line;
}
