#pragma once

#include "sandbox/SandboxRoutes.h"

#include <QJsonObject>
#include <memory>

class SandboxBank;

// GET "accounts": the customer's account list from accounts/list.json, keyed by user name and then by the
// "filter" query field ("all" without one). A filter the file does not know answers 404 "not_found".
class AccountListRoutes : public SandboxRoutes
{
public:
    AccountListRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory);
    void registerRoutes(SandboxServer &server) override;

private:
    std::shared_ptr<SandboxBank> m_bank;
    QJsonObject m_lists;
};
