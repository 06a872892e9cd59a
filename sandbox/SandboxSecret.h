#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// A password or PIN of the stand-in bank, kept only as a random salt and its PBKDF2-SHA256 digest from the moment
// it is given, so that the state file holds no secret in clear and every secret, whether read from a file or given
// in this run, is checked at the one cost of a digest.
class SandboxSecret
{
public:
    SandboxSecret() = default;
    SandboxSecret(const QString &secret); // NOLINT: a secret is given as its text

    // The key a token is kept under: its SHA-256, in hex. A token is random, so it needs no salt.
    static QString tokenKey(const QString &token);

    // A secret that nothing given matches, checked at the cost of any other: what a name of no customer is checked
    // against, so that the time of the answer tells nothing of who is a customer.
    static SandboxSecret unmatchable();

    bool matches(const QString &candidate) const;
    // {"salt", "digest"} in base64.
    QJsonObject toJson() const;
    // Null for an object without both.
    static std::optional<SandboxSecret> fromJson(const QJsonObject &object);

private:
    static QByteArray randomBytes(qsizetype length);
    static QByteArray digestOf(const QString &secret, const QByteArray &salt);

    QByteArray m_salt;
    QByteArray m_digest;
};
