/*
 * Keeps a channel list per username, each starting from the bank's list, which is empty when no
 * data directory is given.
 */
#include "sandbox/SandboxProfiles.h"

#include "sandbox/SandboxDemoData.h"

SandboxProfiles::SandboxProfiles(const QString &dataDirectory)
    : m_bankChannels(dataDirectory.isEmpty()
                         ? QJsonArray()
                         : SandboxDemoData::readObject(dataDirectory, QStringLiteral("profile/channels.json"))
                               .value(QStringLiteral("channels"))
                               .toArray())
{
}

QJsonArray &SandboxProfiles::channels(const QString &username)
{
    // The first request stores a copy, so changes through the reference stay with that username.
    const auto found = m_channels.find(username);
    return found != m_channels.end() ? *found : *m_channels.insert(username, m_bankChannels);
}
