/*
 * Builds the email form of the reinforcement notification, handing the base the identifier and
 * "email".
 */
#include "client/requests/deposits/ReinforceEmailNotification.h"

ReinforceEmailNotification::ReinforceEmailNotification(const QString &identifier, const QString &email,
                                                       const QString &subject)
    : ReinforceNotificationService(identifier, QStringLiteral("email"))
{
    // Both values are Required, so neither may be left out.
    setBodyField(QStringLiteral("email"), email, Required);
    setBodyField(QStringLiteral("subject"), subject, Required);
}
