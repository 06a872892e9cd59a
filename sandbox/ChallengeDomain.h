#pragma once

#include "sandbox/SandboxDomain.h"

#include <memory>

class SandboxBank;

// The answers to second-factor challenges ("challenge") and the SMS resend ("challenge/reSend").
class ChallengeDomain : public SandboxDomain
{
public:
    explicit ChallengeDomain(std::shared_ptr<SandboxBank> bank);
    void registerRoutes(SandboxServer &server) override;

private:
    std::shared_ptr<SandboxBank> m_bank;
};
