#include "sandbox/BeneficiaryRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxNib.h"
#include "sandbox/SandboxPicture.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSessionRoute.h"

#include <QJsonArray>

#include <functional>

namespace {

// Initials of a picture's file name: "ana-cossa.png" gives "AC".
QString initials(const QString &file)
{
    QString letters;
    for (const QString &word : file.section(u'.', 0, 0).split(u'-', Qt::SkipEmptyParts))
        letters += word.front().toUpper();
    return letters;
}

} // namespace

BeneficiaryRoutes::BeneficiaryRoutes(std::shared_ptr<SandboxBank> bank) : m_bank(std::move(bank)) {}

void BeneficiaryRoutes::registerRoutes(SandboxServer &server)
{
    m_server = &server;
    server.addRoute("GET", QStringLiteral("transfers/beneficiaries"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&BeneficiaryRoutes::list, this)));
    server.addRoute("POST", QStringLiteral("transfers/beneficiaries"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&BeneficiaryRoutes::add, this)));
    server.addRoute("PUT", QStringLiteral("transfers/beneficiaries/{identifier}"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&BeneficiaryRoutes::edit, this)));
    server.addRoute("DELETE", QStringLiteral("transfers/beneficiaries/{identifier}"),
                    SandboxSessionRoute::make(m_bank, std::bind_front(&BeneficiaryRoutes::remove, this)));
    // Pictures load like any picture on the web: without a session.
    server.addRoute("GET", QStringLiteral("avatars/{file}"), [](const SandboxRequest &request) {
        const QString file = request.args.value(QStringLiteral("file"));
        if (!file.endsWith(QStringLiteral(".png")))
            return SandboxResponse::notFound();
        return SandboxResponse::image(SandboxPicture::png(QSize(96, 96), initials(file)));
    });
}

SandboxResponse BeneficiaryRoutes::list(const SandboxRequest &, const SandboxSession &session,
                                        const SandboxEnvelopeOptions &options)
{
    QJsonArray list;
    for (const SandboxBeneficiary &beneficiary : m_bank->transfers().beneficiaries.of(session.username))
        list.append(toJson(beneficiary));
    return SandboxResponse::success(QString(), list, options);
}

SandboxResponse BeneficiaryRoutes::add(const SandboxRequest &request, const SandboxSession &session,
                                       const SandboxEnvelopeOptions &options)
{
    if (auto refused = refusal(request, options))
        return *refused;
    if (m_bank->transfers().beneficiaries.of(session.username).size() >= SandboxLimits::maxBeneficiaries)
        return SandboxResponse::limitReached(
            QStringLiteral("Já tem %1 beneficiários, o máximo. Elimine algum antes de adicionar outro.")
                .arg(SandboxLimits::maxBeneficiaries),
            options);
    SandboxBeneficiary beneficiary;
    beneficiary.id = m_bank->ledger().newId(QStringLiteral("B"));
    beneficiary.status = QStringLiteral("ACTIVE");
    beneficiary.creationDate = m_bank->sessions().now().toUTC();
    beneficiary.lastChangeDate = beneficiary.creationDate;
    takeFields(request, beneficiary);
    m_bank->transfers().beneficiaries.of(session.username).append(beneficiary);
    return SandboxResponse::success(QStringLiteral("Beneficiário adicionado."), toJson(beneficiary), options);
}

SandboxResponse BeneficiaryRoutes::edit(const SandboxRequest &request, const SandboxSession &session,
                                        const SandboxEnvelopeOptions &options)
{
    SandboxBeneficiary *beneficiary =
        m_bank->transfers().beneficiaries.find(session.username, request.args.value(QStringLiteral("identifier")));
    if (!beneficiary)
        return SandboxResponse::notFound(options);
    if (auto refused = refusal(request, options))
        return *refused;
    takeFields(request, *beneficiary);
    beneficiary->lastChangeDate = m_bank->sessions().now().toUTC();
    return SandboxResponse::success(QStringLiteral("Beneficiário alterado."), toJson(*beneficiary), options);
}

SandboxResponse BeneficiaryRoutes::remove(const SandboxRequest &request, const SandboxSession &session,
                                          const SandboxEnvelopeOptions &options)
{
    if (!m_bank->transfers().beneficiaries.remove(session.username, request.args.value(QStringLiteral("identifier"))))
        return SandboxResponse::notFound(options);
    return SandboxResponse::success(QStringLiteral("Beneficiário eliminado."), QJsonValue(), options);
}

std::optional<SandboxResponse> BeneficiaryRoutes::refusal(const SandboxRequest &request,
                                                          const SandboxEnvelopeOptions &options)
{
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
    if (!SandboxNib::isAccountNumber(destination) && SandboxNib::nibOf(destination).isEmpty()
        && !SandboxNib::isForeignIban(destination))
        return SandboxResponse::invalidRequest(
            QStringLiteral("O destino do beneficiário não é uma conta deste banco nem um NIB ou IBAN válido."),
            options);
    return std::nullopt;
}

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
