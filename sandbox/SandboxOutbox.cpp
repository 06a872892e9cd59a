#include "sandbox/SandboxOutbox.h"

#include "sandbox/SandboxConnection.h"

#include <boost/asio/post.hpp>

SandboxOutbox::SandboxOutbox(std::shared_ptr<boost::asio::io_context> context) : m_context(std::move(context)) {}

void SandboxOutbox::post(std::weak_ptr<SandboxConnection> connection, std::optional<SandboxResponse> response)
{
    if (!m_waiting.add({std::move(connection), std::move(response)}))
        return;
    // Weak, so that an answer queued on a context that has stopped does not keep the two alive in a cycle.
    boost::asio::post(*m_context, [outbox = weak_from_this()] {
        if (const auto self = outbox.lock())
            self->handAll();
    });
}

void SandboxOutbox::handAll()
{
    for (auto &[connection, response] : m_waiting.takeAll()) {
        if (const auto open = connection.lock())
            open->answer(std::move(response));
    }
}
