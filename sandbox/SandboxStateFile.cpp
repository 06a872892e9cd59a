#include "sandbox/SandboxStateFile.h"

#include "sandbox/SandboxBank.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

SandboxStateFile::SandboxStateFile(QString path, std::shared_ptr<SandboxBank> bank)
    : m_path(std::move(path)),
      m_bank(std::move(bank))
{
}

bool SandboxStateFile::load()
{
    QFile file(m_path);
    if (!file.exists()) {
        m_written = serialized();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return false;
    for (const QJsonValue &entry : document.object().value(QStringLiteral("devices")).toArray()) {
        const QJsonObject device = entry.toObject();
        m_bank->devices().insert(device.value(QStringLiteral("token")).toString(),
                                 SandboxDevice{device.value(QStringLiteral("username")).toString(),
                                               device.value(QStringLiteral("deviceId")).toString(),
                                               device.value(QStringLiteral("pin")).toString(),
                                               device.value(QStringLiteral("failedPins")).toInt()});
    }
    for (const QJsonValue &entry : document.object().value(QStringLiteral("customers")).toArray()) {
        const QJsonObject saved = entry.toObject();
        if (SandboxCustomer *customer = m_bank->customer(saved.value(QStringLiteral("username")).toString())) {
            customer->password = saved.value(QStringLiteral("password")).toString();
            customer->setStatus(saved.value(QStringLiteral("status")).toInt());
        }
    }
    m_written = serialized();
    return true;
}

void SandboxStateFile::saveIfChanged()
{
    const QByteArray state = serialized();
    if (state == m_written)
        return;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(state);
    if (file.commit())
        m_written = state;
}

QByteArray SandboxStateFile::serialized() const
{
    QJsonArray devices;
    const QHash<QString, SandboxDevice> &remembered = m_bank->devices();
    // In token order, so that an unchanged state reads the same.
    QStringList tokens = remembered.keys();
    tokens.sort();
    for (const QString &token : tokens) {
        const SandboxDevice &device = remembered[token];
        devices.append(QJsonObject{{QStringLiteral("token"), token},
                                   {QStringLiteral("username"), device.username},
                                   {QStringLiteral("deviceId"), device.deviceId},
                                   {QStringLiteral("pin"), device.pin},
                                   {QStringLiteral("failedPins"), device.failedPins}});
    }
    QJsonArray customers;
    for (const SandboxCustomer &customer : m_bank->customers())
        customers.append(QJsonObject{{QStringLiteral("username"), customer.username},
                                     {QStringLiteral("password"), customer.password},
                                     {QStringLiteral("status"), customer.status()}});
    return QJsonDocument(QJsonObject{{QStringLiteral("devices"), devices}, {QStringLiteral("customers"), customers}})
        .toJson();
}
