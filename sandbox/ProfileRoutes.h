#pragma once

#include "sandbox/SandboxRoutes.h"

#include <QJsonObject>
#include <QString>

#include <memory>

class SandboxBank;
struct SandboxEnvelopeOptions;
struct SandboxRequest;
struct SandboxResponse;
struct SandboxSession;

// The customer and the session's context:
//   PUT "customers": "name" (the short name), "email" and "msisdn", each kept when given, so that the next
//     login's customer record shows them; the main phone ("msisdn") must be one of the customer's lines that the
//     bank holds (400 and nothing changed otherwise);
//   POST "customers/mobileimage": the PNG of the one multipart part "image" becomes the photo (400 when the
//     part is missing, is not a PNG, or is too large); GET "customers/image": the photo as image/png, 404 JSON
//     without one;
//   POST "migration/setPassword" ("newPassword"): the password of the next logins; the customer's other
//     sessions end, as on any change of the password;
//   POST "authentication/setSessionContractAccountGroup" ("groupId"): the session acts for that group of the
//     customer's, which the reply gives; 404 for another;
//   GET "channels", PUT "channels/toggle" ("id", "state" a JSON boolean), POST "channels/disable" ("id");
//   GET "contacts": the bank's contacts, without a session;
//   POST "customer/interactions/meeting": the query's "meetingDate" and "observations", recorded as received.
// The state is SandboxBank::profiles() and the customer records of SandboxBank.
class ProfileRoutes : public SandboxRoutes
{
public:
    ProfileRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory);
    void registerRoutes(SandboxServer &server) override;

private:
    SandboxResponse editProfile(const SandboxRequest &request, const SandboxSession &session,
                                const SandboxEnvelopeOptions &options);
    SandboxResponse uploadPhoto(const SandboxRequest &request, const SandboxSession &session,
                                const SandboxEnvelopeOptions &options);
    SandboxResponse downloadPhoto(const SandboxRequest &, const SandboxSession &session,
                                  const SandboxEnvelopeOptions &options);
    SandboxResponse setPassword(const SandboxRequest &request, const SandboxSession &session,
                                const SandboxEnvelopeOptions &options);
    SandboxResponse switchGroup(const SandboxRequest &request, const SandboxSession &session,
                                const SandboxEnvelopeOptions &options);
    SandboxResponse channels(const SandboxRequest &, const SandboxSession &session,
                             const SandboxEnvelopeOptions &options);
    SandboxResponse toggleChannel(const SandboxRequest &request, const SandboxSession &session,
                                  const SandboxEnvelopeOptions &options);
    SandboxResponse disableChannel(const SandboxRequest &request, const SandboxSession &session,
                                   const SandboxEnvelopeOptions &options);
    // Sets the customer's channel; 404 for an unknown one.
    SandboxResponse setChannel(const SandboxSession &session, const QString &id, bool active,
                               const SandboxEnvelopeOptions &options);
    SandboxResponse bookMeeting(const SandboxRequest &request, const SandboxSession &session,
                                const SandboxEnvelopeOptions &options);

    std::shared_ptr<SandboxBank> m_bank;
    QJsonObject m_contacts;
};
