#include "sandbox/SandboxSecret.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {

constexpr int iterations = 20000;
constexpr int digestLength = 32;
constexpr qsizetype saltLength = 16;

} // namespace

SandboxSecret::SandboxSecret(const QString &secret) : m_clear(secret) {}

QString SandboxSecret::tokenKey(const QString &token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

SandboxSecret SandboxSecret::unmatchable(const SandboxSecret &like)
{
    // Random text is compared as a clear secret is; a random digest costs the digest that a stored secret does.
    SandboxSecret secret;
    if (!like.m_clear.isEmpty()) {
        secret.m_clear = QString::fromLatin1(randomBytes(saltLength).toHex());
    } else {
        secret.m_salt = randomBytes(saltLength);
        secret.m_digest = randomBytes(digestLength);
    }
    return secret;
}

bool SandboxSecret::matches(const QString &candidate) const
{
    if (!m_clear.isEmpty())
        return candidate == m_clear;
    return !m_digest.isEmpty() && digestOf(candidate, m_salt) == m_digest;
}

QJsonObject SandboxSecret::toJson() const
{
    if (m_digest.isEmpty() && !m_clear.isEmpty()) {
        m_salt = randomBytes(saltLength);
        m_digest = digestOf(m_clear, m_salt);
    }
    return {{QStringLiteral("salt"), QString::fromLatin1(m_salt.toBase64())},
            {QStringLiteral("digest"), QString::fromLatin1(m_digest.toBase64())}};
}

std::optional<SandboxSecret> SandboxSecret::fromJson(const QJsonObject &object)
{
    SandboxSecret secret;
    secret.m_salt = QByteArray::fromBase64(object.value(u"salt").toString().toLatin1());
    secret.m_digest = QByteArray::fromBase64(object.value(u"digest").toString().toLatin1());
    if (secret.m_salt.isEmpty() || secret.m_digest.isEmpty())
        return std::nullopt;
    return secret;
}

QByteArray SandboxSecret::randomBytes(qsizetype length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), length / 4);
    return bytes;
}

QByteArray SandboxSecret::digestOf(const QString &secret, const QByteArray &salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, secret.toUtf8(), salt, iterations,
                                              digestLength);
}
