#pragma once

#include "SandboxHttps.h"

#include <QString>

#include <memory>

class SandboxBank;
class SandboxServer;

// The demo bank behind a listening server with every route group, and one customer's session on it: called as
// the client calls it, over HTTPS. One per test class; reset before each test.
class SandboxHttpsBank
{
public:
    SandboxHttpsBank();
    ~SandboxHttpsBank();

    SandboxBank &bank() { return *m_bank; }
    SandboxServer &server() { return *m_server; }
    bool listen();
    // The demo data as shipped, and a new session of the customer that calls go in.
    void reset(const QString &username);
    // Calls go in the session of token from now on; the one they went in before.
    QString useSession(const QString &token);
    SandboxHttps::Answer call(const QByteArray &method, const QString &path, const QJsonObject &body = {});
    // The same call, not waited for (SandboxHttps::answerOf reads it): for calls sent together.
    SandboxHttps::Reply start(const QByteArray &method, const QString &path, const QJsonObject &body = {});
    // The login form as the app sends it, outside any session.
    SandboxHttps::Answer logIn(const QString &username, const QString &password);
    // The right answer to the challenge that the reply carries, sent.
    SandboxHttps::Answer answerChallenge(const SandboxHttps::Answer &challenged);

private:
    std::shared_ptr<SandboxBank> m_bank;
    std::unique_ptr<SandboxServer> m_server;
    SandboxHttps m_https;
    QString m_token;
};
