#pragma once

#include "sandbox/SandboxRoutes.h"

#include <QJsonArray>
#include <memory>

class SandboxBank;

// GET "menu": the side menu of sandbox/data/menu/menu.json for the session's access group, as the account list
// and home follow it: approvals only for a company's group, financing only for a group that holds a credit
// account (CRR).
class MenuRoutes : public SandboxRoutes
{
public:
    MenuRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory);
    void registerRoutes(SandboxServer &server) override;

private:
    std::shared_ptr<SandboxBank> m_bank;
    QJsonArray m_menu;
};
