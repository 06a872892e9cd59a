/*
 * Adds the rows for customer profile, password, account group, channel, contact and meeting
 * requests to the current Qt Test table, whose columns must already exist. A row pairs a session
 * setup and a request factory with the expected method and path, query and body. Many cases pin
 * down how missing input is treated, which differs between services: a key may be dropped, sent
 * blank, or leave an empty JSON object behind.
 */
#include "../CatalogueRows.h"

#include "client/requests/profile/AccountGroupChangeService.h"
#include "client/requests/profile/ChangePasswordService.h"
#include "client/requests/profile/ChannelToggleService.h"
#include "client/requests/profile/ContactsService.h"
#include "client/requests/profile/DeactivateChannelService.h"
#include "client/requests/profile/EditProfileService.h"
#include "client/requests/profile/FinishMigrationService.h"
#include "client/requests/profile/ImageDownloadService.h"
#include "client/requests/profile/ImageUploadService.h"
#include "client/requests/profile/ListChannelsService.h"
#include "client/requests/profile/ScheduleManagerService.h"
#include "support/DemoCustomers.h"

#include <QDateTime>
#include <QImage>

void CatalogueRows::addProfileRows()
{
    // The size matters because the expected multipart body ends in 300x300, so the two must change
    // together. A new QImage has undefined pixels, hence the fill before it is used.
    QImage photo(300, 300, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);

    // The arguments are name, e-mail and phone, and the phone is sent under the key msisdn. The
    // JSON keys are in alphabetical order.
    QTest::newRow("EditProfileService") << int(LoggedIn)
                                        << make<EditProfileService>(QStringLiteral("Mia"),
                                                                    QStringLiteral("mia@example.mz"),
                                                                    QStringLiteral("+258841111111"))
                                        << "PUT customers" << withToken
                                        << R"(json {"email":"mia@example.mz","msisdn":"+258841111111","name":"Mia"})";
    // A null e-mail drops its key, so the request does not mention the address at all.
    QTest::newRow("EditProfileService, a name and a phone, no e-mail")
        << int(LoggedIn) << make<EditProfileService>(QStringLiteral("Mia"), QString(), QStringLiteral("+258841111111"))
        << "PUT customers" << withToken << R"(json {"msisdn":"+258841111111","name":"Mia"})";
    // Empty strings are treated like null ones: name and e-mail both vanish and msisdn is left
    // alone in the body.
    QTest::newRow("EditProfileService, an empty name is not sent")
        << int(LoggedIn) << make<EditProfileService>(QStringLiteral(""), QStringLiteral(""), QStringLiteral("+258841"))
        << "PUT customers" << withToken << R"(json {"msisdn":"+258841"})";
    QTest::newRow("ImageUploadService") << int(LoggedIn) << make<ImageUploadService>(photo)
                                        << "POST customers/mobileimage" << withToken
                                        << "multipart image file.png image/png 300x300";
    QTest::newRow("ImageDownloadService")
        << int(LoggedIn) << make<ImageDownloadService>() << "GET customers/image" << withToken << "";
    // The old password is the first argument, although newPassword sorts first in the body. The
    // expected text spells the old one out, so it has to be kept in step with the DemoCustomers
    // constant.
    QTest::newRow("ChangePasswordService, the old password first")
        << int(LoggedIn) << make<ChangePasswordService>(DemoCustomers::mariaPassword, QStringLiteral("Nova2025"))
        << "POST authentication/modifyPassword" << withToken
        << R"(json {"newPassword":"Nova2025","oldPassword":"Norvik2024"})";
    QTest::newRow("FinishMigrationService")
        << int(LoggedIn) << make<FinishMigrationService>(QStringLiteral("Nova2025")) << "POST migration/setPassword"
        << withToken << R"(json {"newPassword":"Nova2025"})";
    QTest::newRow("AccountGroupChangeService")
        << int(CompanyLoggedIn) << make<AccountGroupChangeService>(QStringLiteral("G2002"))
        << "POST authentication/setSessionContractAccountGroup" << withToken << R"(json {"groupId":"G2002"})";
    // Without a group the groupId key is dropped, but the body is still an empty JSON object,
    // which is not the same as the no-body rows.
    QTest::newRow("AccountGroupChangeService, no group")
        << int(CompanyLoggedIn) << make<AccountGroupChangeService>(QString())
        << "POST authentication/setSessionContractAccountGroup" << withToken << "json {}";
    QTest::newRow("ListChannelsService") << int(LoggedIn) << make<ListChannelsService>() << "GET channels" << withToken
                                         << "";
    // The id is sent as a JSON string while the state is a real JSON boolean, without quotes.
    QTest::newRow("ChannelToggleService on") << int(LoggedIn) << make<ChannelToggleService>(QStringLiteral("4"), true)
                                             << "PUT channels/toggle" << withToken << R"(json {"id":"4","state":true})";
    QTest::newRow("ChannelToggleService off")
        << int(LoggedIn) << make<ChannelToggleService>(QStringLiteral("1"), false) << "PUT channels/toggle" << withToken
        << R"(json {"id":"1","state":false})";
    // The caller passes nothing, so the channel id 2 in the body comes from the service itself.
    QTest::newRow("DeactivateChannelService") << int(LoggedIn) << make<DeactivateChannelService>()
                                              << "POST channels/disable" << withToken << R"(json {"id":"2"})";
    // A session is running, yet the query is expected to be open alone, so a token added by
    // default would fail this row.
    QTest::newRow("ContactsService, without the token of the running session")
        << int(LoggedIn) << make<ContactsService>() << "GET contacts" << open << "";
    // Both arguments travel in the query, and the body is an empty object. The date keeps its
    // clock time, 10:30 becoming T10:30:00.000Z with no shift for the time zone. The observations
    // are shown in readable form, so their ampersand belongs to the value and does not start
    // another parameter.
    QTest::newRow("ScheduleManagerService")
        << int(LoggedIn)
        << make<ScheduleManagerService>(QDateTime(QDate(2024, 6, 3), QTime(10, 30)), QStringLiteral("a b&c/é"))
        << "POST customer/interactions/meeting"
        << open + QStringLiteral("&meetingDate=2024-06-03T10:30:00.000Z&observations=a b&c/é&token=$session")
        << "json {}";
    // The two missing values are treated differently: an invalid date still sends meetingDate with
    // nothing after it, while null observations are left out.
    QTest::newRow("ScheduleManagerService without a date or observations")
        << int(LoggedIn) << make<ScheduleManagerService>(QDateTime(), QString()) << "POST customer/interactions/meeting"
        << open + QStringLiteral("&meetingDate=&token=$session") << "json {}";
}
