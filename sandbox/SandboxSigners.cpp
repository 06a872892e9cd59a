/*
 * Looks up who signs a company group's operations and with what weight, and words the reply that
 * names the signatures still missing. The constructor reads the data once into m_signers, and of()
 * builds a fresh list from it on each call, so a date set on a returned signature does not reach
 * the next operation's list. waitingFor() is static and works from the list it is given.
 */
#include "sandbox/SandboxSigners.h"

#include "sandbox/SandboxDemoData.h"

#include <QJsonArray>

SandboxSigners::SandboxSigners(const QString &dataDirectory)
    : m_signers(dataDirectory.isEmpty()
                    ? QJsonObject()
                    : SandboxDemoData::readObject(dataDirectory, QStringLiteral("operations/reference.json"))
                          .value(u"signers")
                          .toObject())
{
}

QList<SandboxSignature> SandboxSigners::of(const QString &groupId) const
{
    QList<SandboxSignature> signatures;
    for (const QJsonValue &entry : m_signers.value(groupId)[u"signatures"].toArray()) {
        const QJsonObject signer = entry.toObject();
        // The null QDateTime is invalid, which is how waitingFor() tells that a signer has not
        // signed.
        signatures.append({signer.value(u"username").toString(), signer.value(u"name").toString(),
                           signer.value(u"weight").toInt(), QDateTime()});
    }
    return signatures;
}

int SandboxSigners::defaultAccountWeight(const QString &groupId) const
{
    return m_signers.value(groupId)[u"defaultAccountWeight"].toInt(100);
}

QString SandboxSigners::waitingFor(const QList<SandboxSignature> &signatures, const QString &creator)
{
    QStringList names;
    for (const SandboxSignature &signature : signatures) {
        if (signature.date.isValid() || signature.weight <= 0)
            continue;
        names.append(signature.username == creator ? QStringLiteral("%1 (a sua)").arg(signature.name) : signature.name);
    }
    if (names.isEmpty())
        return QStringLiteral("A operação foi registada e aguarda as assinaturas da empresa.");
    if (names.size() == 1)
        return QStringLiteral("A operação foi registada e aguarda a assinatura de %1.").arg(names.constFirst());
    // With A, B and C waiting, last is C and the rest join as "A, B", giving "A, B e C".
    const QString last = names.takeLast();
    return QStringLiteral("A operação foi registada e aguarda as assinaturas de %1 e %2.")
        .arg(names.join(QStringLiteral(", ")), last);
}
