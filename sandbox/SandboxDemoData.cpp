#include "sandbox/SandboxDemoData.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSandbox)

QList<SandboxCustomer> SandboxDemoData::customers(const QString &dataDirectory)
{
    QFile file(QDir(dataDirectory).filePath(QStringLiteral("customers.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSandbox) << "cannot read" << file.fileName();
        return {};
    }
    QList<SandboxCustomer> result;
    const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).object().value(u"customers").toArray();
    for (const QJsonValue &entry : entries) {
        const QJsonObject object = entry.toObject();
        SandboxCustomer customer;
        customer.username = object.value(u"username").toString();
        customer.password = object.value(u"password").toString();
        customer.pin = object.value(u"pin").toString();
        customer.smsCode = object.value(u"smsCode").toString();
        customer.authKey = object.value(u"authKey").toString();
        for (const QJsonValue &row : object.value(u"matrixCard").toArray())
            customer.matrixCard.append(row.toString());
        const QJsonObject challenge = object.value(u"loginChallenge").toObject();
        if (challenge.value(u"enabled").toBool())
            customer.loginChallengeType = challenge.value(u"typeId").toInt();
        customer.record = object.value(u"record").toObject();
        result.append(customer);
    }
    return result;
}
