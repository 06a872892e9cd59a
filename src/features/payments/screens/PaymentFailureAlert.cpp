#include "features/payments/screens/PaymentFailureAlert.h"

#include "app/base/GenericViewController.h"
#include "client/core/RestService.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"

#include <QJsonObject>

namespace {

bool isChallengeOutcome(const Error &error)
{
    if (error.domain() == RestService::errorDomain && error.code() == RestService::ChallengeClosed)
        return true;
    const std::optional<QJsonObject> body = RestService::dictionary(error.responseObject());
    const QString code = body ? body->value(QStringLiteral("code")).toString() : QString();
    return code == QLatin1String("wrong_challenge") || code == QLatin1String("max_tries_wrong_challenge");
}

} // namespace

void PaymentFailureAlert::show(const Error &error)
{
    if (isChallengeOutcome(error))
        return;
    AlertView::showAlert(NVLocalized("ERROR"), GenericViewController::errorMessageForError(error),
                         NVLocalized("Generic.OK"), {});
}
