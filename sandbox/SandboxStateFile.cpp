/*
 * Carries the bank's devices and its customers' passwords and statuses from one run to the next in
 * a JSON file. load() puts the file's entries into the bank and keeps the resulting state, as
 * serialized() gives it, in m_written; saveIfChanged() serializes again and writes when the bytes
 * differ. load() has to come first: until then m_written is empty, so a save would replace the
 * file with whatever the bank holds.
 */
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
        // The bank's starting state becomes the baseline, so the file is not created until
        // something changes.
        m_written = serialized();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    // Empty or malformed content parses to a null document, which is refused here too.
    if (!document.isObject())
        return false;
    for (const QJsonValue &entry : document.object().value(QStringLiteral("devices")).toArray()) {
        const QJsonObject device = entry.toObject();
        const std::optional<SandboxSecret> pin =
            SandboxSecret::fromJson(device.value(QStringLiteral("pin")).toObject());
        if (!pin)
            return false;
        m_bank->devices().insert(device.value(QStringLiteral("tokenKey")).toString(),
                                 SandboxDevice{device.value(QStringLiteral("username")).toString(),
                                               device.value(QStringLiteral("deviceId")).toString(), *pin,
                                               device.value(QStringLiteral("failedPins")).toInt()});
    }
    for (const QJsonValue &entry : document.object().value(QStringLiteral("customers")).toArray()) {
        const QJsonObject saved = entry.toObject();
        const std::optional<SandboxSecret> password =
            SandboxSecret::fromJson(saved.value(QStringLiteral("password")).toObject());
        if (!password)
            return false;
        // A customer the bank does not know is passed over, and drops out of the file at the next
        // save, since serialized() lists the bank's own customers.
        if (SandboxCustomer *customer = m_bank->customer(saved.value(QStringLiteral("username")).toString())) {
            customer->password = *password;
            customer->setStatus(saved.value(QStringLiteral("status")).toInt());
        }
    }
    // Taken from the bank, not from the bytes read, so that a file laid out differently does not
    // count as a change.
    m_written = serialized();
    return true;
}

void SandboxStateFile::saveIfChanged()
{
    const QByteArray state = serialized();
    if (state == m_written)
        return;
    // QSaveFile writes beside the target and replaces it on commit(), so a write that fails midway
    // leaves the previous state whole.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(state);
    // m_written moves on after a successful commit, so a failed save is tried again at the next
    // call.
    if (file.commit())
        m_written = state;
}

QByteArray SandboxStateFile::serialized() const
{
    QJsonArray devices;
    const QHash<QString, SandboxDevice> &remembered = m_bank->devices();
    // In key order, so that an unchanged state reads the same.
    QStringList keys = remembered.keys();
    keys.sort();
    for (const QString &key : keys) {
        const SandboxDevice &device = remembered[key];
        devices.append(QJsonObject{{QStringLiteral("tokenKey"), key},
                                   {QStringLiteral("username"), device.username},
                                   {QStringLiteral("deviceId"), device.deviceId},
                                   {QStringLiteral("pin"), device.pin.toJson()},
                                   {QStringLiteral("failedPins"), device.failedPins}});
    }
    QJsonArray customers;
    for (const SandboxCustomer &customer : m_bank->customers())
        customers.append(QJsonObject{{QStringLiteral("username"), customer.username},
                                     {QStringLiteral("password"), customer.password.toJson()},
                                     {QStringLiteral("status"), customer.status()}});
    return QJsonDocument(QJsonObject{{QStringLiteral("devices"), devices}, {QStringLiteral("customers"), customers}})
        .toJson();
}
