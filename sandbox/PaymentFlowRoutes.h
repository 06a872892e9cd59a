#pragma once

#include "sandbox/SandboxRouter.h"
#include "sandbox/SandboxRoutes.h"
#include "sandbox/SandboxSessionRoute.h"

#include <QJsonObject>
#include <QString>

#include <memory>

class SandboxBank;
class SandboxPaymentCatalogue;
class SandboxServer;
struct SandboxEnvelopeOptions;
struct SandboxRequest;
struct SandboxResponse;
struct SandboxSession;

// The payment flows: the checks and the payments of each operator flow (the read-only option lists are rows of
// DataFileRoutes). Every payment names its operator ("operatorId") and runs through SandboxBank::debit: a
// private customer's is answered at "data.payment" and enters the payments history; a company group's waits
// for signatures ("signed_operation_created"); above the threshold an SMS challenge comes first.
//   Interbancos: references per entity (unknown: 400 "invalid_reference"), recharges, MultiChoice card checks
//                ("data.validClient") and packages.
//   SYSAPP:      JUE checks (valid and unpaid; paid, in the data or since start: not valid; invalid; unknown:
//                404), JUE payments, the paid JUE references, INSS checks (refused: 400 "invalid_reference") and
//                payments.
//   EMIS:        payments by reference, refills, special products and values, vouchers (unknown entity or code: 404).
//   MinFin:      payments of a known DLI (404 otherwise).
class PaymentFlowRoutes : public SandboxRoutes
{
public:
    PaymentFlowRoutes(std::shared_ptr<SandboxBank> bank, std::shared_ptr<const SandboxPaymentCatalogue> catalogue);
    void registerRoutes(SandboxServer &server) override;

    // Where the logos of the operator tree are served: below the server's base URL.
    static QString logoBase(const SandboxServer &server);
    // The envelope of a success, code "ok".
    static SandboxResponse ok(const QJsonValue &data, const SandboxEnvelopeOptions &options);

private:
    // What one payment pays: the source account's body field, the entity and reference, and the nested details
    // its result carries.
    struct Order
    {
        QString accountField;
        QString entity;
        QString reference;
        QJsonObject details;
    };

    // A route that answers within the session.
    void addRoute(const QByteArray &method, const QString &pattern, SandboxSessionRoute::Handler handler);
    SandboxResponse pay(const SandboxRequest &request, const SandboxSession &session,
                        const SandboxEnvelopeOptions &options, const Order &order);
    // Whether the group already paid the JUE reference.
    bool juePaid(const SandboxSession &session, const QString &reference) const;

    std::shared_ptr<SandboxBank> m_bank;
    std::shared_ptr<const SandboxPaymentCatalogue> m_catalogue;
    SandboxServer *m_server = nullptr;
};
