#pragma once

#include "sandbox/SandboxPayer.h"
#include "sandbox/SandboxRouter.h"
#include "sandbox/SandboxRoutes.h"

#include <QJsonObject>
#include <QString>

#include <memory>
#include <variant>

class SandboxBank;
class SandboxPaymentCatalogue;
class SandboxServer;
struct SandboxAccessGroup;
struct SandboxEnvelopeOptions;
struct SandboxRequest;
struct SandboxResponse;
struct SandboxSession;

// The payment flows: the checks and the payments of each operator flow (the read-only option lists are rows of
// DataFileRoutes). Every payment names its operator ("operatorId"), which must be one of the route's flow (400
// "invalid_request" otherwise). The bank's prices hold: an item of a fixed price (a recharge, a package, a
// voucher, a fixed refill or special value, an EMIS reference, a JUE reference, a DLI, an INSS contribution's
// amount due) is paid at exactly that price, a chosen amount within the item's minimum and maximum (400
// "invalid_amount" otherwise, saying the amounts as the app shows money), and a bill (an Interbancos or EMIS
// reference the bank knows, a JUE reference, a DLI, an INSS contribution) that any customer paid is not paid again
// (400 "reference_already_paid", checked again when a challenged or signed payment runs, so that two waiting
// payments of one reference pay it once); recharges, packages and vouchers are paid any number of times. An amount
// not written as one is refused as such (SandboxAmounts::problem). Every payee bills in meticais
// (SandboxPaymentCatalogue::payeeCurrency): the ledger refuses a payment from an account of another currency. It
// runs through SandboxBank::debit: a private customer's is answered at "data.payment" and enters the payments
// history; a company group's waits for signatures ("signed_operation_created"); above the threshold an SMS
// challenge comes first.
//   Interbancos: references per entity (unknown: 400 "invalid_reference"), recharges, MultiChoice card checks
//                ("data.validClient") and packages.
//   SYSAPP:      JUE checks (valid and unpaid; paid, in the data or since start: not valid; invalid; unknown:
//                404), JUE payments, the paid JUE references, INSS checks (the amount due, "valorContribuicao";
//                refused or paid: 400 "invalid_reference") and payments.
//   EMIS:        payments by reference (unknown to the entity: 400 "invalid_reference"), refills, special products
//                and values, vouchers (unknown entity or code: 404).
//   MinFin:      a known DLI's document (404 otherwise; once paid, "paid" true and nothing owed, "amount"
//                "0.00"), and its payments.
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
    using Order = SandboxPayer::Order;

    using Handler = SandboxResponse (PaymentFlowRoutes::*)(const SandboxRequest &, const SandboxSession &,
                                                           const SandboxEnvelopeOptions &);

    // A route that answers within the session.
    void addRoute(const QByteArray &method, const QString &pattern, Handler handler);

    SandboxResponse payInterbancosReference(const SandboxRequest &request, const SandboxSession &session,
                                            const SandboxEnvelopeOptions &options);
    SandboxResponse payInterbancosRecharge(const SandboxRequest &request, const SandboxSession &session,
                                           const SandboxEnvelopeOptions &options);
    SandboxResponse validateMultichoiceClient(const SandboxRequest &request, const SandboxSession &session,
                                              const SandboxEnvelopeOptions &options);
    SandboxResponse payMultichoicePackage(const SandboxRequest &request, const SandboxSession &session,
                                          const SandboxEnvelopeOptions &options);
    SandboxResponse validateJue(const SandboxRequest &request, const SandboxSession &session,
                                const SandboxEnvelopeOptions &options);
    SandboxResponse payJue(const SandboxRequest &request, const SandboxSession &session,
                           const SandboxEnvelopeOptions &options);
    SandboxResponse paidJueReferences(const SandboxRequest &request, const SandboxSession &session,
                                      const SandboxEnvelopeOptions &options);
    SandboxResponse validateInss(const SandboxRequest &request, const SandboxSession &session,
                                 const SandboxEnvelopeOptions &options);
    SandboxResponse payInss(const SandboxRequest &request, const SandboxSession &session,
                            const SandboxEnvelopeOptions &options);
    SandboxResponse payEmisReference(const SandboxRequest &request, const SandboxSession &session,
                                     const SandboxEnvelopeOptions &options);
    SandboxResponse payEmisRefill(const SandboxRequest &request, const SandboxSession &session,
                                  const SandboxEnvelopeOptions &options);
    SandboxResponse payEmisSpecial(const SandboxRequest &request, const SandboxSession &session,
                                   const SandboxEnvelopeOptions &options);
    // An EMIS item picked from a list, paid into the customer's reference: at the item's price when it is fixed,
    // otherwise at an amount within the list's bounds.
    SandboxResponse payEmisListed(const SandboxRequest &request, const SandboxSession &session,
                                  const SandboxEnvelopeOptions &options, const QString &flow, const QString &entity,
                                  const QJsonObject &details, const QJsonObject &listed, const QJsonObject &list);
    SandboxResponse payEmisVoucher(const SandboxRequest &request, const SandboxSession &session,
                                   const SandboxEnvelopeOptions &options);
    SandboxResponse dliDocument(const SandboxRequest &request, const SandboxSession &session,
                                const SandboxEnvelopeOptions &options);
    SandboxResponse payDli(const SandboxRequest &request, const SandboxSession &session,
                           const SandboxEnvelopeOptions &options);

    // The check of a known INSS reference that may be paid; otherwise the refusal (unknown: 404).
    std::variant<QJsonObject, SandboxResponse> checkInss(const QString &reference,
                                                         const SandboxEnvelopeOptions &options) const;
    // The order's payment, once its operator is one of the order's flow.
    SandboxResponse pay(const SandboxRequest &request, const SandboxSession &session,
                        const SandboxEnvelopeOptions &options, const Order &order);
    // Whether the JUE reference was paid: in the data, or as paid() says.
    bool juePaid(const QString &reference, const SandboxAccessGroup *group) const;

    std::shared_ptr<SandboxBank> m_bank;
    std::shared_ptr<const SandboxPaymentCatalogue> m_catalogue;
    SandboxPayer m_payer;
    SandboxServer *m_server = nullptr;
};
