#include "client/requests/profile/EditProfileService.h"

EditProfileService::EditProfileService(const QString &name, const QString &email, const QString &phoneNumber)
    : Service({.method = PUT,
               .path = QStringLiteral("customers"),
               .token = true,
               .encoder = Json,
               .unsafeToRepeat = true,
               .fieldLabels = {{QStringLiteral("name"), QStringLiteral("PROFILE_SHORT_NAME")},
                               {QStringLiteral("email"), QStringLiteral("PROFILE_EMAIL")},
                               {QStringLiteral("msisdn"), QStringLiteral("PROFILE_PHONE")}}})
{
    setBodyField(QStringLiteral("name"), name, NonEmpty);
    setBodyField(QStringLiteral("email"), email, NonEmpty);
    setBodyField(QStringLiteral("msisdn"), phoneNumber, NonEmpty);
}
