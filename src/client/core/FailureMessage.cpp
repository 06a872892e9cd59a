/*
 * Chooses the text for a failed call. forError asks ofBank first and falls back to keyFor, which
 * maps the error's domain and code to a string-table key. Only the server's own message goes
 * through withFieldLabels, since only it can name request fields.
 */
#include "client/core/FailureMessage.h"

#include "client/core/ErrorCodes.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"

#include <QJsonObject>
#include <QRegularExpression>

namespace {

bool matchesAny(const Error &error, std::initializer_list<ErrorCode> codes)
{
    return std::any_of(codes.begin(), codes.end(), [&error](const ErrorCode &code) { return code.matches(error); });
}

QString keyFor(const Error &error)
{
    using namespace ErrorCodes;
    if (matchesAny(error, {cannotFindHost, cannotConnectToHost, connectionLost, notReachable}))
        return QStringLiteral("Error.NoConnection.Msg");
    // The error may carry its own string-table key for this case, in its user info; the general
    // key serves when it does not.
    if (outcomeUnknown.matches(error))
        return error.userInfo()
            .value(RestService::outcomeUnknownKeyName, QStringLiteral("Error.OutcomeUnknown.Msg"))
            .toString();
    if (timedOut.matches(error))
        return QStringLiteral("Error.Timeout.Msg");
    if (noDeviceToken.matches(error))
        return QStringLiteral("Error.NoDeviceToken.Msg");
    // Trying again later cannot help: the server did not prove it is the bank.
    if (serverUntrusted.matches(error))
        return QStringLiteral("Error.ServerUntrusted.Msg");
    if (matchesAny(error, {challengeClosed, challengeNotShown}))
        return QStringLiteral("Error.ChallengeClosed.Msg");
    // Codes without a text of their own, such as cancelled or badStatus, end here.
    return QStringLiteral("Error.Generic.Msg");
}

// The bank names a refused field by its name in the request ("O campo name não pode passar de 70 caracteres."):
// the customer reads the label the screen gives it.
QString withFieldLabels(QString message, const Error &error)
{
    // Maps each field's request name to the string-table key of its label. Without labels the
    // message passes unchanged.
    const QVariantMap labels = error.userInfo().value(RestService::fieldLabelsKeyName).toMap();
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        // The word boundaries keep "campo name" from matching inside "campo names", and escaping
        // makes the name match literally. With the label "Nome", "O campo name" becomes "O campo
        // «Nome»".
        const QRegularExpression field(QStringLiteral("\\bcampo %1\\b").arg(QRegularExpression::escape(it.key())));
        message.replace(field, QStringLiteral("campo «%1»").arg(NVLocalized(it.value().toString())));
    }
    return message;
}

} // namespace

QString FailureMessage::forError(const Error &error)
{
    if (error.isNull())
        return QString();
    const QString message = ofBank(error);
    // An empty server message counts as none, so the customer never gets a blank text for a real
    // error.
    return message.isEmpty() ? NVLocalized(keyFor(error)) : withFieldLabels(message, error);
}

QString FailureMessage::ofBank(const Error &error)
{
    const std::optional<QJsonObject> body = RestService::dictionary(error.responseObject());
    const QJsonValue message = body ? body->value(QStringLiteral("message")) : QJsonValue();
    // A "message" that is not a string is ignored rather than converted.
    return message.isString() ? message.toString() : QString();
}
