#pragma once

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxKeyedLists.h"
#include "sandbox/SandboxRoutes.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <memory>
#include <optional>

// A list each customer keeps of their own at the bank (state: SandboxBank::transfers()): GET and POST at its
// address, PUT where the list says, DELETE "<address>/{identifier}". Listing, the refusal once the list is full and
// removing are alike for every such list; a list says how its records show and how one is added and changed.
template <class Record>
class SandboxCustomerListRoutes : public SandboxRoutes
{
public:
    void registerRoutes(SandboxServer &server) override
    {
        const auto route = [this](auto handler) {
            return SandboxSessionRoute::make(m_bank, std::bind_front(handler, this));
        };
        server.addRoute("GET", m_kind.address, route(&SandboxCustomerListRoutes::list));
        server.addRoute("POST", m_kind.address, route(&SandboxCustomerListRoutes::add));
        server.addRoute("PUT", m_kind.editAddress, route(&SandboxCustomerListRoutes::edit));
        server.addRoute("DELETE", m_kind.address + QStringLiteral("/{identifier}"),
                        route(&SandboxCustomerListRoutes::remove));
    }

protected:
    // What tells one list from another.
    struct Kind
    {
        SandboxKeyedLists<Record> SandboxTransfers::*records; // by user name
        QString address;                                      // e.g. "favorites"
        QString editAddress;                                  // where PUT goes
        qsizetype limit = 0;                                  // how many records a customer may keep
        QString plural;                                       // the records, in the refusal once the list is full
        QString removed;                                      // the removal's message
    };

    SandboxCustomerListRoutes(std::shared_ptr<SandboxBank> bank, Kind kind)
        : m_bank(std::move(bank)),
          m_kind(std::move(kind))
    {
    }

    virtual SandboxResponse add(const SandboxRequest &request, const SandboxSession &session,
                                const SandboxEnvelopeOptions &options) = 0;
    virtual SandboxResponse edit(const SandboxRequest &request, const SandboxSession &session,
                                 const SandboxEnvelopeOptions &options) = 0;
    virtual QJsonObject toJson(const Record &record) const = 0;

    SandboxKeyedLists<Record> &records() { return m_bank->transfers().*m_kind.records; }

    // Null while the customer may add one more; otherwise the refusal.
    std::optional<SandboxResponse> refusalWhenFull(const SandboxSession &session, const SandboxEnvelopeOptions &options)
    {
        if (records().of(session.username).size() < m_kind.limit)
            return std::nullopt;
        return SandboxResponse::limitReached(
            QStringLiteral("Já tem %1 %2, o máximo. Elimine algum antes de adicionar outro.")
                .arg(m_kind.limit)
                .arg(m_kind.plural),
            options);
    }

    std::shared_ptr<SandboxBank> m_bank;

private:
    SandboxResponse list(const SandboxRequest &, const SandboxSession &session, const SandboxEnvelopeOptions &options)
    {
        QJsonArray list;
        for (const Record &record : records().of(session.username))
            list.append(toJson(record));
        return SandboxResponse::success(QString(), list, options);
    }

    SandboxResponse remove(const SandboxRequest &request, const SandboxSession &session,
                           const SandboxEnvelopeOptions &options)
    {
        if (!records().remove(session.username, request.args.value(QStringLiteral("identifier"))))
            return SandboxResponse::notFound(options);
        return SandboxResponse::success(m_kind.removed, QJsonValue(), options);
    }

    const Kind m_kind;
};
