#pragma once

#include "sandbox/SandboxLedger.h"
#include "sandbox/SandboxResponse.h"
#include "sandbox/SandboxRoutes.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <memory>

class SandboxBank;
struct SandboxRequest;
struct SandboxSession;

// The operations of the session's access group, from the shared ledger: the history ("operations", paged by
// number, filtered by "beginDate", "endDate" and "status"), the operation types (operations/reference.json),
// an operation's detail document (pending ones too), its receipt as a PDF and by e-mail or SMS; and a company's
// pending operations with their signers, signing (an operation whose signatures reach 100 % runs through the
// bank's debit path, challenged above the bank's threshold; a batch with an operation no longer pending is refused
// whole, 404 "not_found", before its challenge or after it), withdrawing the customer's signature and deleting.
// The two DELETEs take their identifiers as repeated "id" query fields and answer 400 without any. The states
// come from operations/status.json, which DataFileRoutes serves.
class OperationRoutes : public SandboxRoutes
{
public:
    OperationRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory);
    void registerRoutes(SandboxServer &server) override;

private:
    using Handler = std::function<SandboxResponse(const SandboxRequest &, const SandboxSession &, SandboxAccessGroup &,
                                                  const SandboxEnvelopeOptions &)>;
    // A route within a session that acts for an access group.
    void add(SandboxServer &server, const QByteArray &method, const QString &pattern, Handler handler);

    SandboxResponse history(const SandboxRequest &request, SandboxAccessGroup &group,
                            const SandboxEnvelopeOptions &options) const;
    SandboxResponse types(const SandboxRequest &request, const SandboxEnvelopeOptions &options) const;
    SandboxResponse detail(const QString &operationId, SandboxAccessGroup &group,
                           const SandboxEnvelopeOptions &options) const;
    SandboxResponse receipt(const SandboxRequest &request, SandboxAccessGroup &group,
                            const SandboxEnvelopeOptions &options) const;
    SandboxResponse notification(const SandboxRequest &request, SandboxAccessGroup &group, const QStringList &required,
                                 const SandboxEnvelopeOptions &options) const;
    SandboxResponse pending(const SandboxSession &session, SandboxAccessGroup &group,
                            const SandboxEnvelopeOptions &options) const;
    SandboxResponse sign(const SandboxRequest &request, const SandboxSession &session, SandboxAccessGroup &group,
                         const SandboxEnvelopeOptions &options);
    SandboxResponse signNow(const QString &sessionToken, const QStringList &ids);
    SandboxResponse unsign(const SandboxRequest &request, const SandboxSession &session, SandboxAccessGroup &group,
                           const SandboxEnvelopeOptions &options) const;
    SandboxResponse remove(const SandboxRequest &request, SandboxAccessGroup &group,
                           const SandboxEnvelopeOptions &options) const;

    // The operation's signers as recorded, or the group's usual ones when none are.
    QList<SandboxSignature> signaturesOf(const SandboxOperation &operation, const QString &groupId) const;
    QJsonObject type(const QString &typeId) const;
    QJsonObject historyRecord(const SandboxOperation &operation) const;
    QJsonObject pendingRecord(const SandboxOperation &operation, const QList<SandboxSignature> &signatures,
                              SandboxAccessGroup &group, const QString &username) const;

    std::shared_ptr<SandboxBank> m_bank;
    QJsonObject m_reference;
    QJsonArray m_statuses;
};
