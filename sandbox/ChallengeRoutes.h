#pragma once

#include "sandbox/SandboxRoutes.h"

#include <memory>

class SandboxBank;

// The answers to second-factor challenges ("challenge") and the SMS resend ("challenge/reSend").
class ChallengeRoutes : public SandboxRoutes
{
public:
    explicit ChallengeRoutes(std::shared_ptr<SandboxBank> bank);
    void registerRoutes(SandboxServer &server) override;

private:
    std::shared_ptr<SandboxBank> m_bank;
};
