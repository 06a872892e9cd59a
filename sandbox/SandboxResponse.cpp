#include "sandbox/SandboxResponse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSandbox)

SandboxResponse SandboxResponse::json(const QJsonValue &value, int status)
{
    // A value that is neither array nor object turns into an empty object here, so its body is
    // "{}".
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
    // These tests ask whether an option was set, not what it holds: 0 seconds left or a degraded
    // mode of false is still sent, while an unset one leaves its key out.
    if (options.remainingSecondsForSessionExpire)
        reply.insert(QStringLiteral("remainingSecondsForSessionExpire"), *options.remainingSecondsForSessionExpire);
    if (options.inDegradedMode)
        reply.insert(QStringLiteral("inDegradedMode"), *options.inDegradedMode);
    if (options.challenge)
        reply.insert(QStringLiteral("challenge"), *options.challenge);
    return json(reply, options.status);
}

SandboxResponse SandboxResponse::success(const QString &message, const QJsonValue &data,
                                         const SandboxEnvelopeOptions &options)
{
    return envelope(QStringLiteral("ok"), message, data, options);
}

SandboxResponse SandboxResponse::failure(int status, const QString &code, const QString &message,
                                         SandboxEnvelopeOptions options)
{
    // The options came by value, so the status and level set here replace the caller's without
    // touching his copy, and his session seconds, degraded mode and challenge still reach the
    // reply.
    options.status = status;
    options.errorLevel = QStringLiteral("ERROR");
    // The null value keeps the "data" key in the reply, as null.
    return envelope(code, message, QJsonValue(), options);
}

SandboxResponse SandboxResponse::notFound(const SandboxEnvelopeOptions &options)
{
    return failure(404, QStringLiteral("not_found"), QStringLiteral("O elemento pedido não existe."), options);
}

SandboxResponse SandboxResponse::invalidRequest(const QString &message, const SandboxEnvelopeOptions &options)
{
    return failure(400, QStringLiteral("invalid_request"), message, options);
}

SandboxResponse SandboxResponse::businessError(int status, const QString &code, const QString &message,
                                               const SandboxEnvelopeOptions &options)
{
    // With 400 and "insufficient_balance" the reply goes out as asked; with 400 and
    // "expired_token" both status and code give way to 500 "sandbox_misuse", and the original code
    // survives only in the log and the message.
    if (endsSession(code)) {
        qCCritical(lcSandbox) << "a route answered a business error with the session-ending code" << code;
        return failure(
            500, QStringLiteral("sandbox_misuse"),
            QStringLiteral("The stand-in answered a business error with the session-ending code %1.").arg(code),
            options);
    }
    return failure(status, code, message, options);
}

SandboxResponse SandboxResponse::limitReached(const QString &message, const SandboxEnvelopeOptions &options)
{
    return failure(400, QStringLiteral("limit_reached"), message, options);
}

SandboxResponse SandboxResponse::busy()
{
    return failure(503, QStringLiteral("server_busy"),
                   QStringLiteral("O servidor está ocupado. Tente de novo dentro de momentos."));
}

bool SandboxResponse::endsSession(const QString &code)
{
    static const QStringList codes{
        QStringLiteral("invalid_token_for_channel"),
        QStringLiteral("token_not_found"),
        QStringLiteral("expired_token"),
        QStringLiteral("session_replaced"),
        QStringLiteral("401"),
        QStringLiteral("wrong_challenge"),
        QStringLiteral("invalid_remember_me_token"),
        QStringLiteral("remember_me_token_max_tries_reached"),
        QStringLiteral("invalid_password"),
        QStringLiteral("max_tries_invalid_password"),
    };
    // The comparison is exact, case included.
    return codes.contains(code);
}

SandboxResponse SandboxResponse::pdf(const QByteArray &bytes)
{
    return {200, "application/pdf", bytes, {}};
}

SandboxResponse SandboxResponse::image(const QByteArray &bytes, const QByteArray &type)
{
    return {200, "image/" + type, bytes, {}};
}

QByteArray SandboxResponse::httpDate(const QDateTime &moment)
{
    // The C locale keeps day and month names English on any system. GMT is quoted, hence plain
    // text, so the conversion to UTC has to come first: 10:49:37 at UTC+2 is written as 08:49:37
    // GMT.
    return QLocale::c().toString(moment.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss 'GMT'")).toLatin1();
}
