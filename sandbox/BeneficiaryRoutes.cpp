/*
 * Keeps a customer's beneficiaries and draws the pictures shown with them. The base class gets the
 * list, addresses, limit and texts, and the code here adds what is particular to a beneficiary:
 * checking a body, filling a record and writing it as JSON. Adding and editing both check the
 * whole body before they copy any field, so a refused request leaves the list as it was. Routes
 * must be registered before a record is written, because the record's JSON needs the server's base
 * URL.
 */
#include "sandbox/BeneficiaryRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxNib.h"
#include "sandbox/SandboxPicture.h"
#include "sandbox/SandboxServer.h"

namespace {

// Initials of a picture's file name: "ana-cossa.png" gives "AC".
QString initials(const QString &file)
{
    // Skipping empty parts keeps front() off an empty word: "ana--cossa.png" still gives "AC".
    QString letters;
    for (const QString &word : file.section(u'.', 0, 0).split(u'-', Qt::SkipEmptyParts))
        letters += word.front().toUpper();
    return letters;
}

} // namespace

// The "{identifier}" in the edit address is the argument name edit() reads, so the two must change
// together.
BeneficiaryRoutes::BeneficiaryRoutes(std::shared_ptr<SandboxBank> bank)
    : SandboxCustomerListRoutes(std::move(bank),
                                {.records = &SandboxTransfers::beneficiaries,
                                 .address = QStringLiteral("transfers/beneficiaries"),
                                 .editAddress = QStringLiteral("transfers/beneficiaries/{identifier}"),
                                 .limit = SandboxLimits::maxBeneficiaries,
                                 .plural = QStringLiteral("beneficiários"),
                                 .removed = QStringLiteral("Beneficiário eliminado.")})
{
}

void BeneficiaryRoutes::registerRoutes(SandboxServer &server)
{
    // Not owned: the server must outlive these routes' use of it, and toJson() reads it without a
    // null test.
    m_server = &server;
    SandboxCustomerListRoutes::registerRoutes(server);
    // Pictures load like any picture on the web: without a session.
    server.addRoute("GET", QStringLiteral("avatars/{file}"), [](const SandboxRequest &request) {
        const QString file = request.args.value(QStringLiteral("file"));
        // The ending is compared with its case. No beneficiary is looked up, so any name with this
        // ending gets a picture.
        if (!file.endsWith(QStringLiteral(".png")))
            return SandboxResponse::notFound();
        return SandboxResponse::image(SandboxPicture::png(QSize(96, 96), initials(file)));
    });
}

SandboxResponse BeneficiaryRoutes::add(const SandboxRequest &request, const SandboxSession &session,
                                       const SandboxEnvelopeOptions &options)
{
    // The body is checked before the room, so a bad body sent for a full list is answered with its
    // own problem.
    if (auto refused = refusal(request, options))
        return *refused;
    if (auto full = refusalWhenFull(session, options))
        return *full;
    SandboxBeneficiary beneficiary;
    beneficiary.id = m_bank->ledger().newId(QStringLiteral("B"));
    beneficiary.status = QStringLiteral("ACTIVE");
    beneficiary.creationDate = m_bank->sessions().now().toUTC();
    // Both dates start equal; edit() moves only this one.
    beneficiary.lastChangeDate = beneficiary.creationDate;
    takeFields(request, beneficiary);
    records().of(session.username).append(beneficiary);
    return SandboxResponse::success(QStringLiteral("Beneficiário adicionado."), toJson(beneficiary), options);
}

SandboxResponse BeneficiaryRoutes::edit(const SandboxRequest &request, const SandboxSession &session,
                                        const SandboxEnvelopeOptions &options)
{
    // The search is among the session customer's own records and comes before the body check.
    SandboxBeneficiary *beneficiary =
        records().find(session.username, request.args.value(QStringLiteral("identifier")));
    if (!beneficiary)
        return SandboxResponse::notFound(options);
    if (auto refused = refusal(request, options))
        return *refused;
    // Writes into the stored record; its id, status and creation date stay.
    takeFields(request, *beneficiary);
    beneficiary->lastChangeDate = m_bank->sessions().now().toUTC();
    return SandboxResponse::success(QStringLiteral("Beneficiário alterado."), toJson(*beneficiary), options);
}

std::optional<SandboxResponse> BeneficiaryRoutes::refusal(const SandboxRequest &request,
                                                          const SandboxEnvelopeOptions &options)
{
    // A missing key, a null or a number is no text and is refused; an empty email or phone number
    // passes.
    for (const char16_t *key : {u"name", u"email", u"phoneNumber", u"genericDestination"}) {
        if (!request.json.value(key).isString())
            return SandboxResponse::invalidRequest(
                QStringLiteral("Falta o campo %1 do beneficiário.").arg(QStringView(key)), options);
    }
    if (request.field(QStringLiteral("name")).trimmed().isEmpty()
        || request.field(QStringLiteral("genericDestination")).trimmed().isEmpty())
        return SandboxResponse::invalidRequest(QStringLiteral("O nome e o destino do beneficiário são obrigatórios."),
                                               options);
    // As a transfer reads its destination: blanks ignored, an account of the bank, or a NIB or IBAN (of any
    // country) whose check digits hold.
    const QString destination = request.field(QStringLiteral("genericDestination")).remove(u' ');
    // One match is enough. Blanks were removed from a copy only, so takeFields() stores the
    // destination as sent.
    if (!SandboxNib::isAccountNumber(destination) && SandboxNib::nibOf(destination).isEmpty()
        && !SandboxNib::isForeignIban(destination))
        return SandboxResponse::invalidRequest(
            QStringLiteral("O destino do beneficiário não é uma conta deste banco nem um NIB ou IBAN válido."),
            options);
    return std::nullopt;
}

// Expects a body that refusal() let through. All four fields are replaced, so an edit is never
// partial.
void BeneficiaryRoutes::takeFields(const SandboxRequest &request, SandboxBeneficiary &beneficiary)
{
    beneficiary.name = request.field(QStringLiteral("name"));
    beneficiary.email = request.field(QStringLiteral("email"));
    beneficiary.phoneNumber = request.field(QStringLiteral("phoneNumber"));
    beneficiary.genericDestination = request.field(QStringLiteral("genericDestination"));
}

QJsonObject BeneficiaryRoutes::toJson(const SandboxBeneficiary &beneficiary) const
{
    return beneficiary.toJson(m_server->baseUrl());
}
