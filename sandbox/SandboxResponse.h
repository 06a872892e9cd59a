#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The optional parts of the bank's reply envelope.
struct SandboxEnvelopeOptions
{
    int status = 200;
    QString errorLevel = QStringLiteral("INFO"); // "INFO", "WARNING" or "ERROR"
    std::optional<qint64> remainingSecondsForSessionExpire;
    std::optional<bool> inDegradedMode;
    std::optional<QJsonObject> challenge;
};

// What the stand-in bank answers.
struct SandboxResponse
{
    // value is an object or an array.
    static SandboxResponse json(const QJsonValue &value, int status = 200);
    // The bank's reply envelope: "code", "message", "errorLevel", "data" and the options that are set.
    static SandboxResponse envelope(const QString &code, const QString &message, const QJsonValue &data = {},
                                    const SandboxEnvelopeOptions &options = {});
    // The envelope of a success, code "ok".
    static SandboxResponse success(const QString &message, const QJsonValue &data = {},
                                   const SandboxEnvelopeOptions &options = {});
    // An error envelope: the status, errorLevel "ERROR" and no data.
    static SandboxResponse failure(int status, const QString &code, const QString &message,
                                   SandboxEnvelopeOptions options = {});
    // 404 "not_found" for an identifier that is unknown or another customer's: the same answer for both, so
    // that it tells nothing about other customers.
    static SandboxResponse notFound(const SandboxEnvelopeOptions &options = {});
    // 400 "invalid_request" for bad input; message says what is wrong, in Portuguese.
    static SandboxResponse invalidRequest(const QString &message, const SandboxEnvelopeOptions &options = {});
    // A refusal of the bank's business rules ("insufficient_balance", ...), the one way route groups answer
    // one. A code that ends the customer's session in the app (endsSession) is never sent from here: it
    // would log the customer out, so it gives a 500 "sandbox_misuse" that names the mistake instead.
    static SandboxResponse businessError(int status, const QString &code, const QString &message,
                                         const SandboxEnvelopeOptions &options = {});
    // 400 "limit_reached": the customer already has as many records of a kind as the bank keeps; message says
    // which, in Portuguese, and what to do.
    static SandboxResponse limitReached(const QString &message, const SandboxEnvelopeOptions &options = {});
    // 503 "server_busy": the server holds as much of the client's as it takes; he may try again shortly.
    static SandboxResponse busy();
    // The codes on which the app ends the session, forgets the device or treats the token as gone. The app's
    // own table cannot be included here (the stand-in never links the client), so it is repeated: keep the
    // two alike.
    static bool endsSession(const QString &code);
    static SandboxResponse pdf(const QByteArray &bytes);
    // type is the image's subtype: "png", "jpeg", ...
    static SandboxResponse image(const QByteArray &bytes, const QByteArray &type = "png");
    // The moment as an HTTP date: "Sun, 06 Nov 1994 08:49:37 GMT".
    static QByteArray httpDate(const QDateTime &moment);

    // Every member has an initialiser, so that a reply is written naming only what it sets ({.status = 500}).
    int status = 200;
    QByteArray contentType = {}; // no Content-Type header when empty
    QByteArray body = {};
    QList<QPair<QByteArray, QByteArray>> headers = {}; // extra headers
};
