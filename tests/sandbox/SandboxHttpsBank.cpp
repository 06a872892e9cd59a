#include "SandboxHttpsBank.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxRouteGroups.h"
#include "sandbox/SandboxServer.h"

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
    m_bank->reset();
    m_token = m_bank->openSession(username).token;
}

SandboxHttps::Answer SandboxHttpsBank::call(const QByteArray &method, const QString &path, const QJsonObject &body)
{
    return m_https.call(*m_server, method, path, m_token, body);
}

SandboxHttps::Answer SandboxHttpsBank::answerChallenge(const SandboxHttps::Answer &challenged)
{
    const QString id = challenged.body.value(u"challenge").toObject().value(u"id").toString();
    return call("POST", QStringLiteral("challenge"),
                {{QStringLiteral("challengeId"), id},
                 {QStringLiteral("challengeResponse"), m_bank->challenges().expectedAnswer(id)}});
}
