/*
 * Builds the edit of the customer's record so that one request serves as both change and read. The
 * constructor passes its three texts to a helper that keeps the non-empty ones. With none, the
 * request is a read that is harmless to repeat; with some, it is unsafe to repeat and carries a
 * rule for a lost answer. That rule sends the empty form of the same request and compares the
 * record it answers. The same read also tells whether a customer's own password is still awaited.
 */
#include "client/requests/profile/EditProfileService.h"

#include "client/models/session/CustomerWrapper.h"
#include "platform/NullAdditions.h"

#include <QJsonObject>
#include <algorithm>

namespace {

// The record's status in the edit's reply; undefined or null when the reply has none.
QJsonValue recordStatus(const QVariant &loaded)
{
    const std::optional<QJsonObject> reply = RestService::dictionary(loaded);
    // A "data" that is missing or is not an object gives undefined here too, so no separate check
    // is needed.
    return reply ? reply->value(u"data")[QLatin1String("status")] : QJsonValue(QJsonValue::Undefined);
}

// An edit that sends no field changes nothing and answers the record: it is the profile's only read.
RestService::Descriptor profileEdit(const QString &name, const QString &email, const QString &phoneNumber)
{
    RestService::Descriptor descriptor{.method = RestService::PUT,
                                       .path = QStringLiteral("customers"),
                                       .token = true,
                                       .encoder = RestService::Json,
                                       .fieldLabels = {{QStringLiteral("name"), QStringLiteral("PROFILE_SHORT_NAME")},
                                                       {QStringLiteral("email"), QStringLiteral("PROFILE_EMAIL")},
                                                       {QStringLiteral("msisdn"), QStringLiteral("PROFILE_PHONE")}},
                                       .repeatUnasked = true};
    // The record's fields the edit sets, by their names in the record.
    const QList<std::pair<QString, QString>> changed = [&] {
        QList<std::pair<QString, QString>> fields;
        // The short name is sent as "name" but read back as "alias", so the check must use the
        // record's key, not the body's.
        for (const auto &[key, value] :
             {std::pair{QStringLiteral("alias"), name}, std::pair{QStringLiteral("email"), email},
              std::pair{QStringLiteral("msisdn"), phoneNumber}}) {
            // This mirrors NonEmpty in the constructor: a field that is not sent must not be
            // waited for in the record.
            if (!value.isEmpty())
                fields.append({key, value});
        }
        return fields;
    }();
    // The read leaves before a resolution is set, as it is itself what the resolution below loads.
    if (changed.isEmpty()) {
        descriptor.repeatHarmless = true;
        return descriptor;
    }
    descriptor.unsafeToRepeat = true;
    OutcomeResolution resolution = OutcomeResolution::withTexts(QStringLiteral("Profile"));
    resolution.load = [](const OutcomeResolution::Sending &) {
        return std::make_shared<EditProfileService>(QString(), QString(), QString());
    };
    resolution.isDone = [changed](const QVariant &loaded, const OutcomeResolution::Sending &) {
        const std::optional<QJsonObject> reply = RestService::dictionary(loaded);
        const QJsonObject record = reply ? reply->value(u"data").toObject() : QJsonObject();
        // Every sent field must match exactly: after sending alias "A" and msisdn "900", a record
        // with "A" and "800" is not done. A missing record reads as empty texts, which cannot
        // equal the non-empty values kept in the list.
        return std::all_of(changed.cbegin(), changed.cend(), [&record](const auto &field) {
            return record.value(field.first).toString() == field.second;
        });
    };
    descriptor.resolution = resolution;
    return descriptor;
}

} // namespace

EditProfileService::EditProfileService(const QString &name, const QString &email, const QString &phoneNumber)
    : Service(profileEdit(name, email, phoneNumber))
{
    setBodyField(QStringLiteral("name"), name, NonEmpty);
    setBodyField(QStringLiteral("email"), email, NonEmpty);
    setBodyField(QStringLiteral("msisdn"), phoneNumber, NonEmpty);
}

OutcomeResolution EditProfileService::ownPasswordResolution(const QString &stem)
{
    OutcomeResolution resolution = OutcomeResolution::withTexts(stem);
    resolution.load = [](const OutcomeResolution::Sending &) {
        return std::make_shared<EditProfileService>(QString(), QString(), QString());
    };
    // The test below only asks whether the status differs from one value, so a record without a
    // status has to be told apart here.
    resolution.says = [](const QVariant &loaded) {
        const QJsonValue status = recordStatus(loaded);
        return !status.isUndefined() && !status.isNull();
    };
    resolution.isDone = [](const QVariant &loaded, const OutcomeResolution::Sending &) {
        return NullAdditions::unsignedIntegerValue(recordStatus(loaded)) != CustomerWrapper::passwordChangeStatus;
    };
    return resolution;
}
