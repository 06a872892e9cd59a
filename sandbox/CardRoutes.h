#pragma once

#include "sandbox/SandboxRoutes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <memory>

class SandboxBank;
struct SandboxCard;
struct SandboxEnvelopeOptions;
struct SandboxLirraRequest;
struct SandboxRequest;
struct SandboxResponse;
struct SandboxSession;

// The customer's cards ("cards/..."): lists, details, faces, movements by cursor, cancellation, new-card
// requests, renaming and top-ups from an account; and prepaid-card top-up requests ("lirra/..."): documents
// uploaded, replaced and removed, requests created with the documents their reason makes obligatory, submitted
// and listed. The state is SandboxBank::cards(); the code and reason tables are data files (DataFileRoutes).
// A card, file or request of another customer answers 404 "not_found", as an unknown one does.
class CardRoutes : public SandboxRoutes
{
public:
    explicit CardRoutes(std::shared_ptr<SandboxBank> bank);
    void registerRoutes(SandboxServer &server) override;

private:
    using CardHandler = std::function<SandboxResponse(const SandboxRequest &, const SandboxSession &, SandboxCard &,
                                                      const SandboxEnvelopeOptions &)>;
    // Runs the handler within the session for the path's card; 404 for a card that is not the customer's.
    void addCardRoute(SandboxServer &server, const QByteArray &method, const QString &pattern, CardHandler handler);

    SandboxResponse list(const SandboxSession &session, const SandboxEnvelopeOptions &options);
    SandboxResponse movements(const SandboxRequest &request, SandboxCard &card, const SandboxEnvelopeOptions &options);
    SandboxResponse movement(const SandboxRequest &request, SandboxCard &card, const SandboxEnvelopeOptions &options);
    SandboxResponse cancel(SandboxCard &card, const SandboxEnvelopeOptions &options);
    SandboxResponse requestCard(const SandboxRequest &request, const SandboxSession &session,
                                const SandboxEnvelopeOptions &options);
    SandboxResponse rename(const SandboxRequest &request, const SandboxSession &session,
                           const SandboxEnvelopeOptions &options);
    SandboxResponse topUp(const SandboxRequest &request, const SandboxSession &session, SandboxCard &card,
                          const SandboxEnvelopeOptions &options);

    // A new document, or new contents for one (fileId not empty).
    SandboxResponse storeFile(const SandboxRequest &request, const SandboxSession &session, const QString &fileId,
                              const SandboxEnvelopeOptions &options);
    SandboxResponse removeFile(const SandboxRequest &request, const SandboxSession &session,
                               const SandboxEnvelopeOptions &options);
    SandboxResponse createTopUpRequest(const SandboxRequest &request, const SandboxSession &session,
                                       const SandboxEnvelopeOptions &options);
    SandboxResponse submitTopUpRequest(const SandboxRequest &request, const SandboxSession &session,
                                       const SandboxEnvelopeOptions &options);
    SandboxResponse topUpRequests(const SandboxSession &session, const SandboxEnvelopeOptions &options);
    // "lirraRequestView" of a created or submitted request.
    QJsonObject requestView(const SandboxLirraRequest &request);

    std::shared_ptr<SandboxBank> m_bank;
};
