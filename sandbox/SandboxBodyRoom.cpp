#include "sandbox/SandboxBodyRoom.h"

#include "sandbox/SandboxConnection.h"

#include <algorithm>

void SandboxBodyRoom::setLimits(qint64 limit, qint64 floorShare)
{
    const std::lock_guard lock(m_mutex);
    m_limit = limit;
    m_floorShare = floorShare;
}

bool SandboxBodyRoom::charge(SandboxConnection &connection, qint64 received)
{
    const std::lock_guard lock(m_mutex);
    // A body cut meanwhile takes nothing more, and its bytes are back already.
    if (connection.isCut())
        return false;
    auto [place, added] = m_bodies.try_emplace(&connection);
    Body &body = place->second;
    if (added) {
        body.client = connection.peer();
        ++m_clients[body.client].bodies;
    }
    const qint64 bytes = received - body.held;
    if (bytes <= 0)
        return true;
    Client &client = m_clients[body.client];
    const qint64 clients = qint64(m_clients.size());
    const qint64 share = std::max(m_limit / clients, m_floorShare);
    // What each other client may keep once this one holds its share: room comes from those above it.
    const qint64 othersShare = clients > 1 ? (m_limit - share) / (clients - 1) : m_limit;
    while (m_held + bytes > m_limit) {
        if (client.held + bytes > share || !cutOne(body.client, othersShare)) {
            // Given back at once: another client's body must not be refused for bytes of one refused already.
            giveBack(body);
            return false;
        }
    }
    m_held += bytes;
    client.held += bytes;
    body.held = received;
    body.lastByte = Clock::now();
    return true;
}

void SandboxBodyRoom::release(SandboxConnection &connection)
{
    const std::lock_guard lock(m_mutex);
    const auto place = m_bodies.find(&connection);
    if (place == m_bodies.end())
        return;
    giveBack(place->second);
    const auto client = m_clients.find(place->second.client);
    if (--client->second.bodies == 0)
        m_clients.erase(client);
    m_bodies.erase(place);
}

bool SandboxBodyRoom::cutOne(const boost::asio::ip::address &spared, qint64 above)
{
    for (;;) {
        Body *victim = nullptr;
        SandboxConnection *victimConnection = nullptr;
        for (auto &[connection, body] : m_bodies) {
            if (body.client == spared || body.held == 0 || m_clients[body.client].held <= above
                || !connection->evictable())
                continue;
            if (!victim || body.lastByte < victim->lastByte) {
                victim = &body;
                victimConnection = connection;
            }
        }
        if (!victim)
            return false;
        // Another choice when the bank has taken its request meanwhile.
        if (victimConnection->cut()) {
            giveBack(*victim);
            return true;
        }
    }
}

void SandboxBodyRoom::giveBack(Body &body)
{
    m_held -= body.held;
    m_clients[body.client].held -= body.held;
    body.held = 0;
}
