#include "sandbox/SandboxBank.h"

SandboxBank::SandboxBank(QString dataDirectory) : m_dataDirectory(std::move(dataDirectory))
{
    reset();
}

void SandboxBank::reset()
{
    m_customers = SandboxDemoData::customers(m_dataDirectory);
    m_failedPasswords.clear();
    m_sessions.clear();
    m_challenges.clear();
    m_devices.clear();
    m_usedNonces.clear();
}

SandboxCustomer *SandboxBank::customer(const QString &username)
{
    for (SandboxCustomer &customer : m_customers) {
        if (customer.username == username)
            return &customer;
    }
    return nullptr;
}

void SandboxBank::setLoginChallenge(const QString &username, int typeId)
{
    if (SandboxCustomer *found = customer(username))
        found->loginChallengeType = typeId;
}
