/*
 * Joins a bank, a server with the route groups and an HTTPS client into one fixture that calls in
 * the session of a kept token. The routes share the bank object, so a change made through bank()
 * shows in the next call. Call listen first, then reset, which opens the session that call and
 * start use; logIn sends no token.
 */
#include "SandboxHttpsBank.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxRouteGroups.h"
#include "sandbox/SandboxServer.h"

#include <QUrlQuery>

#include <utility>

SandboxHttpsBank::SandboxHttpsBank()
    : m_bank(std::make_shared<SandboxBank>(QStringLiteral(NORVIK_SANDBOX_DATA_DIR))),
      m_server(std::make_unique<SandboxServer>())
{
    SandboxRouteGroups::registerAll(*m_server, m_bank);
}

SandboxHttpsBank::~SandboxHttpsBank() = default;

bool SandboxHttpsBank::listen()
{
    return m_server->listen();
}

void SandboxHttpsBank::reset(const QString &username)
{
    // The session is opened after the reset, so it belongs to the restored data.
    m_bank->reset();
    m_token = m_bank->openSession(username).token;
}

QString SandboxHttpsBank::useSession(const QString &token)
{
    // Returns the former token, so a caller can switch back by passing it in again.
    return std::exchange(m_token, token);
}

SandboxHttps::Answer SandboxHttpsBank::call(const QByteArray &method, const QString &path, const QJsonObject &body)
{
    return m_https.call(*m_server, method, path, m_token, body);
}

SandboxHttps::Reply SandboxHttpsBank::start(const QByteArray &method, const QString &path, const QJsonObject &body)
{
    return m_https.start(*m_server, method, path, m_token, body);
}

SandboxHttps::Answer SandboxHttpsBank::logIn(const QString &username, const QString &password)
{
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("username"), username);
    form.addQueryItem(QStringLiteral("password"), password);
    const SandboxHttps::Reply reply =
        m_https.send("POST", SandboxHttps::at(*m_server, QStringLiteral("authentication")),
                     form.toString(QUrl::FullyEncoded).toUtf8(), "application/x-www-form-urlencoded");
    return SandboxHttps::answerOf(reply.get());
}

SandboxHttps::Answer SandboxHttpsBank::answerChallenge(const SandboxHttps::Answer &challenged)
{
    // The expected answer is read from the bank itself, as the reply carries only the challenge's
    // id.
    const QString id = challenged.challengeId();
    return call("POST", QStringLiteral("challenge"),
                {{QStringLiteral("challengeId"), id},
                 {QStringLiteral("challengeResponse"), m_bank->challenges().expectedAnswer(id)}});
}
