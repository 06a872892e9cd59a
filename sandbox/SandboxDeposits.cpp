#include "sandbox/SandboxDeposits.h"

#include "sandbox/SandboxDemoData.h"

SandboxDeposits SandboxDeposits::read(const QString &dataDirectory)
{
    SandboxDeposits deposits;
    const QJsonObject file = SandboxDemoData::readObject(dataDirectory, QStringLiteral("deposits/portfolio.json"));
    for (auto it = file.begin(); it != file.end(); ++it)
        deposits.add(it.key(), it.value().toObject());
    return deposits;
}

const QJsonObject *SandboxDeposits::terms(const QString &accountId) const
{
    const auto found = m_terms.constFind(accountId);
    return found == m_terms.cend() ? nullptr : &*found;
}

void SandboxDeposits::add(const QString &accountId, const QJsonObject &terms)
{
    m_terms.insert(accountId, terms);
}
