/*
 * Fixes the channel to "sms" and adds the phone number to the body of the base class's POST.
 */
#include "client/requests/deposits/ReinforceSMSNotification.h"

ReinforceSMSNotification::ReinforceSMSNotification(const QString &identifier, const QString &phoneNumber)
    : ReinforceNotificationService(identifier, QStringLiteral("sms"))
{
    setBodyField(QStringLiteral("phoneNumber"), phoneNumber, Required);
}
