#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// A password or PIN of the stand-in bank. It is compared as given while the run that was given it lasts, and
// written only as a random salt and its PBKDF2-SHA256 digest, so that the state file holds no secret in clear.
class SandboxSecret
{
public:
    SandboxSecret() = default;
    SandboxSecret(const QString &secret); // NOLINT: a secret is given as its text

    // The key a token is kept under: its SHA-256, in hex. A token is random, so it needs no salt.
    static QString tokenKey(const QString &token);

    // A secret that nothing given matches, checked at the cost of like: what a name of no customer is checked
    // against, so that the time of the answer tells nothing of who is a customer.
    static SandboxSecret unmatchable(const SandboxSecret &like);

    bool matches(const QString &candidate) const;
    // {"salt", "digest"} in base64; the digest is worked out once.
    QJsonObject toJson() const;
    // Null for an object without both.
    static std::optional<SandboxSecret> fromJson(const QJsonObject &object);

private:
    static QByteArray randomBytes(qsizetype length);
    static QByteArray digestOf(const QString &secret, const QByteArray &salt);

    QString m_clear; // empty once read from a file
    mutable QByteArray m_salt;
    mutable QByteArray m_digest;
};
