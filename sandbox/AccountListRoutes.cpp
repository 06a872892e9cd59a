#include "sandbox/AccountListRoutes.h"

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

AccountListRoutes::AccountListRoutes(std::shared_ptr<SandboxBank> bank, const QString &dataDirectory)
    : m_bank(std::move(bank))
{
    QFile file(QDir(dataDirectory).filePath(QStringLiteral("accounts/list.json")));
    if (file.open(QIODevice::ReadOnly))
        m_lists = QJsonDocument::fromJson(file.readAll()).object();
}

void AccountListRoutes::registerRoutes(SandboxServer &server)
{
    server.addRoute("GET", QStringLiteral("accounts"), [this](const SandboxRequest &request) {
        return m_bank->sessions().authenticated(
            request, [&](const SandboxSession &session, const SandboxEnvelopeOptions &options) {
                const QString filter = request.query.contains(QStringLiteral("filter"))
                    ? request.query.value(QStringLiteral("filter"))
                    : QStringLiteral("all");
                const QJsonValue list = m_lists.value(session.username).toObject().value(filter);
                if (!list.isObject())
                    return SandboxResponse::notFound(options);
                return SandboxResponse::envelope(QStringLiteral("ok"), QString(), list, options);
            });
    });
}
