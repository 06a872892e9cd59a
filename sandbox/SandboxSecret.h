#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// A password or PIN of the stand-in bank, kept only as a random salt and its PBKDF2-SHA256 digest from the moment
// it is given, so that the state file holds no secret in clear and every secret, whether read from a file or given
// in this run, is checked at the one cost of a digest. The rounds of the digest are kept with it.
class SandboxSecret
{
public:
    // The bank's rounds: what it digests a secret with, and what a kept digest that does not say was made with.
    static constexpr int bankRounds = 20000;

    SandboxSecret() = default;
    SandboxSecret(const QString &secret, int rounds = bankRounds); // NOLINT: a secret is given as its text

    // The key a token is kept under: its SHA-256, in hex. A token is random, so it needs no salt.
    static QString tokenKey(const QString &token);

    // A secret that nothing given matches, checked at the cost of any other of the rounds: what a name of no
    // customer is checked against, so that the time of the answer tells nothing of who is a customer.
    static SandboxSecret unmatchable(int rounds);

    bool matches(const QString &candidate) const;
    // {"salt", "digest", "rounds"}, the first two in base64.
    QJsonObject toJson() const;
    // Null for an object without salt and digest, or with rounds that are no positive count.
    static std::optional<SandboxSecret> fromJson(const QJsonObject &object);

private:
    static QByteArray randomBytes(qsizetype length);
    static QByteArray digestOf(const QString &secret, const QByteArray &salt, int rounds);

    QByteArray m_salt;
    QByteArray m_digest;
    int m_rounds = bankRounds;
};
