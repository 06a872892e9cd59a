/*
 * Hands challenge answers and SMS resends to the bank's challenge store together with its
 * sessions, deciding nothing itself.
 */
#include "sandbox/ChallengeRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxServer.h"

ChallengeRoutes::ChallengeRoutes(std::shared_ptr<SandboxBank> bank) : m_bank(std::move(bank)) {}

// The lambdas capture a bare this, so the object must outlive the routes.
void ChallengeRoutes::registerRoutes(SandboxServer &server)
{
    server.addRoute("POST", QStringLiteral("challenge"), [this](const SandboxRequest &request) {
        return m_bank->challenges().answer(request, m_bank->sessions());
    });
    server.addRoute("POST", QStringLiteral("challenge/reSend"), [this](const SandboxRequest &request) {
        return m_bank->challenges().resend(request, m_bank->sessions());
    });
}
