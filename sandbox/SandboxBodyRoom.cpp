#include "sandbox/SandboxBodyRoom.h"

#include "sandbox/SandboxConnection.h"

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
    while (m_held + bytes > m_limit) {
        if (client.held + bytes > m_limit / qint64(m_clients.size()) || !cutOne(body.client))
            return false;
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

bool SandboxBodyRoom::cutOne(const boost::asio::ip::address &spared)
{
    for (;;) {
        // The client holding most among those with a body that can be cut, and its body idle longest.
        Body *victim = nullptr;
        SandboxConnection *victimConnection = nullptr;
        qint64 most = 0;
        for (auto &[connection, body] : m_bodies) {
            if (body.client == spared || body.held == 0 || !connection->evictable())
                continue;
            const qint64 held = m_clients[body.client].held;
            if (held > most || (held == most && victim && body.lastByte < victim->lastByte)) {
                most = held;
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
