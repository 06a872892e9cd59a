#pragma once

#include "sandbox/SandboxRouter.h"
#include "sandbox/SandboxRoutes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <memory>

class SandboxBank;
struct SandboxCard;
struct SandboxEnvelopeOptions;
struct SandboxLirraFile;
struct SandboxLirraRequest;
struct SandboxOperation;
struct SandboxRequest;
struct SandboxResponse;
struct SandboxSession;

// The cards of the session's access group ("cards/..."): lists, details, faces, movements by cursor, cancellation,
// new-card requests, renaming and top-ups from an account; and prepaid-card top-up requests ("lirra/..."): documents
// uploaded, replaced and removed, requests created with the documents their reason makes obligatory, submitted
// and listed. The state is SandboxBank::cards(); the code and reason tables are data files (DataFileRoutes).
// A card of another access group, or a file or request of another customer, answers 404 "not_found", as an
// unknown one does.
class CardRoutes : public SandboxRoutes
{
public:
    explicit CardRoutes(std::shared_ptr<SandboxBank> bank);
    void registerRoutes(SandboxServer &server) override;

private:
    using Handler = SandboxResponse (CardRoutes::*)(const SandboxRequest &, const SandboxSession &,
                                                    const SandboxEnvelopeOptions &);
    using CardHandler = SandboxResponse (CardRoutes::*)(const SandboxRequest &, const SandboxSession &, SandboxCard &,
                                                        const SandboxEnvelopeOptions &);
    // The handler runs within the session; a card handler also gets the path's card, or 404 for a card that is
    // not the customer's. A route that takes pictures names their owner and the formats it accepts.
    void addRoute(SandboxServer &server, const QByteArray &method, const QString &pattern, Handler handler,
                  SandboxPictureOwner pictureOwner = {}, const QByteArrayList &pictureFormats = {});
    void addCardRoute(SandboxServer &server, const QByteArray &method, const QString &pattern, CardHandler handler);

    SandboxResponse list(const SandboxRequest &, const SandboxSession &session, const SandboxEnvelopeOptions &options);
    SandboxResponse info(const SandboxRequest &, const SandboxSession &, SandboxCard &card,
                         const SandboxEnvelopeOptions &options);
    SandboxResponse face(const SandboxRequest &, const SandboxSession &, SandboxCard &card,
                         const SandboxEnvelopeOptions &);
    SandboxResponse movements(const SandboxRequest &request, const SandboxSession &, SandboxCard &card,
                              const SandboxEnvelopeOptions &options);
    SandboxResponse movement(const SandboxRequest &request, const SandboxSession &, SandboxCard &card,
                             const SandboxEnvelopeOptions &options);
    SandboxResponse cancel(const SandboxRequest &, const SandboxSession &, SandboxCard &card,
                           const SandboxEnvelopeOptions &options);
    SandboxResponse topUp(const SandboxRequest &request, const SandboxSession &session, SandboxCard &card,
                          const SandboxEnvelopeOptions &options);
    // What a top-up answers once the account was debited: the card's balance and movements take the amount.
    SandboxResponse creditCard(const QString &owner, const QString &group, const QString &cardId, const QString &note,
                               const SandboxOperation &operation, const SandboxEnvelopeOptions &options);
    SandboxResponse requestCard(const SandboxRequest &request, const SandboxSession &session,
                                const SandboxEnvelopeOptions &options);
    SandboxResponse rename(const SandboxRequest &request, const SandboxSession &session,
                           const SandboxEnvelopeOptions &options);

    SandboxResponse uploadFile(const SandboxRequest &request, const SandboxSession &session,
                               const SandboxEnvelopeOptions &options);
    SandboxResponse replaceFile(const SandboxRequest &request, const SandboxSession &session,
                                const SandboxEnvelopeOptions &options);
    // The upload's picture as a new document, or as the new contents of an existing one.
    SandboxResponse storeFile(const SandboxRequest &request, const SandboxSession &session, SandboxLirraFile *existing,
                              const SandboxEnvelopeOptions &options);
    SandboxResponse removeFile(const SandboxRequest &request, const SandboxSession &session,
                               const SandboxEnvelopeOptions &options);
    SandboxResponse createTopUpRequest(const SandboxRequest &request, const SandboxSession &session,
                                       const SandboxEnvelopeOptions &options);
    SandboxResponse submitTopUpRequest(const SandboxRequest &request, const SandboxSession &session,
                                       const SandboxEnvelopeOptions &options);
    SandboxResponse topUpRequests(const SandboxRequest &, const SandboxSession &session,
                                  const SandboxEnvelopeOptions &options);
    // "lirraRequestView" of a created or submitted request.
    QJsonObject requestView(const SandboxLirraRequest &request);

    std::shared_ptr<SandboxBank> m_bank;
};
