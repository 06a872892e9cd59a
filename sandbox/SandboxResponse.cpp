#include "sandbox/SandboxResponse.h"

#include <QJsonArray>
#include <QJsonDocument>

SandboxResponse SandboxResponse::json(const QJsonValue &value, int status)
{
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return {status, "application/json", document.toJson(QJsonDocument::Compact), {}};
}

SandboxResponse SandboxResponse::envelope(const QString &code, const QString &message, const QJsonValue &data,
                                          const SandboxEnvelopeOptions &options)
{
    QJsonObject reply{
        {QStringLiteral("code"), code},
        {QStringLiteral("message"), message},
        {QStringLiteral("errorLevel"), options.errorLevel},
        {QStringLiteral("data"), data},
    };
    if (options.remainingSecondsForSessionExpire)
        reply.insert(QStringLiteral("remainingSecondsForSessionExpire"), *options.remainingSecondsForSessionExpire);
    if (options.inDegradedMode)
        reply.insert(QStringLiteral("inDegradedMode"), *options.inDegradedMode);
    if (options.challenge)
        reply.insert(QStringLiteral("challenge"), *options.challenge);
    return json(reply, options.status);
}

SandboxResponse SandboxResponse::failure(int status, const QString &code, const QString &message,
                                         SandboxEnvelopeOptions options)
{
    options.status = status;
    options.errorLevel = QStringLiteral("ERROR");
    return envelope(code, message, QJsonValue(), options);
}

SandboxResponse SandboxResponse::notFound(const SandboxEnvelopeOptions &options)
{
    return failure(404, QStringLiteral("not_found"), QStringLiteral("O elemento pedido não existe."), options);
}

SandboxResponse SandboxResponse::pdf(const QByteArray &bytes)
{
    return {200, "application/pdf", bytes, {}};
}

SandboxResponse SandboxResponse::image(const QByteArray &bytes, const QByteArray &type)
{
    return {200, "image/" + type, bytes, {}};
}
