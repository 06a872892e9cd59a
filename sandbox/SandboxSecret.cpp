/*
 * Keeps a secret as a random salt, a PBKDF2 digest and the number of rounds, from which a
 * candidate can be checked but the text not read back. matches repeats the digest with the stored
 * salt and rounds, so all three have to travel together through toJson and fromJson. Tokens take
 * another way, a single unsalted hash.
 */
#include "sandbox/SandboxSecret.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

constexpr int digestLength = 32;
// A multiple of 4, as randomBytes requires.
constexpr qsizetype saltLength = 16;

} // namespace

// The digest is made from m_salt, so the class has to declare m_salt before m_digest: members are
// initialised in the order of declaration.
SandboxSecret::SandboxSecret(const QString &secret, int rounds)
    : m_salt(randomBytes(saltLength)),
      m_digest(digestOf(secret, m_salt, rounds)),
      m_rounds(rounds)
{
}

QString SandboxSecret::tokenKey(const QString &token)
{
    // Without a salt the same token always gives the same 64 hex digits, so the result can serve
    // as a lookup key.
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

SandboxSecret SandboxSecret::unmatchable(int rounds)
{
    // A random digest is no secret's, and checking a candidate against it costs what checking any secret does.
    SandboxSecret secret;
    secret.m_salt = randomBytes(saltLength);
    secret.m_digest = randomBytes(digestLength);
    secret.m_rounds = rounds;
    return secret;
}

bool SandboxSecret::matches(const QString &candidate) const
{
    // A default-constructed secret has no digest and matches nothing, the empty text included.
    if (m_digest.isEmpty())
        return false;
    const QByteArray digest = digestOf(candidate, m_salt, m_rounds);
    // Takes the same time wherever the first difference lies. It reads 32 bytes from both sides,
    // which is why fromJson insists on that size.
    return CRYPTO_memcmp(digest.constData(), m_digest.constData(), std::size_t(digestLength)) == 0;
}

QJsonObject SandboxSecret::toJson() const
{
    return {{QStringLiteral("salt"), QString::fromLatin1(m_salt.toBase64())},
            {QStringLiteral("digest"), QString::fromLatin1(m_digest.toBase64())},
            {QStringLiteral("rounds"), m_rounds}};
}

std::optional<SandboxSecret> SandboxSecret::fromJson(const QJsonObject &object)
{
    SandboxSecret secret;
    secret.m_salt = QByteArray::fromBase64(object.value(u"salt").toString().toLatin1());
    secret.m_digest = QByteArray::fromBase64(object.value(u"digest").toString().toLatin1());
    // A digest kept before its rounds were kept with it was made with the bank's.
    const QJsonValue rounds = object.value(u"rounds");
    // Rounds that are present but no number become 0 and are refused below.
    secret.m_rounds = rounds.isUndefined() ? bankRounds : rounds.toInt();
    if (secret.m_salt.isEmpty() || secret.m_digest.size() != digestLength || secret.m_rounds < 1)
        return std::nullopt;
    return secret;
}

QByteArray SandboxSecret::randomBytes(qsizetype length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    // Fills whole 32-bit words, 4 of them for 16 bytes; a length that is no multiple of 4 would
    // leave its last bytes uninitialised.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), length / 4);
    return bytes;
}

QByteArray SandboxSecret::digestOf(const QString &secret, const QByteArray &salt, int rounds)
{
    // PBKDF2-HMAC-SHA256, the same digest as Qt's QPasswordDigestor gives, at a fraction of its time.
    const QByteArray text = secret.toUtf8();
    QByteArray digest(digestLength, Qt::Uninitialized);
    PKCS5_PBKDF2_HMAC(text.constData(), int(text.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                      int(salt.size()), rounds, EVP_sha256(), digestLength,
                      reinterpret_cast<unsigned char *>(digest.data()));
    return digest;
}
