// One full reply per model (support/ModelFixture.h).
#include "client/models/BothWays.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "client/models/accounts/BankProductWrapper.h"
#include "client/models/session/ContactsWrapper.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "support/ModelFixture.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace TestModelFixturesScope {

using namespace ModelFixture;

// Checks that model fields are read from the right reply keys. Each table pairs a JSON key with a
// member pointer, and the same table drives both halves of a test: fill() puts its keys into a
// JSON object, the model is parsed from that object, and verify() compares the fields through the
// same rows. Branch and product models go through BaseWrapper::parse, while accounts, customers
// and sessions are run through bothWays, which pairs each resulting model with a label. The branch
// and product tables are used again for the objects nested in an account.
const TextFields<BankBranchWrapper> branchTexts{
    {"address", &BankBranchWrapper::address},
    {"city", &BankBranchWrapper::city},
    {"description", &BankBranchWrapper::branchDescription},
    {"district", &BankBranchWrapper::district},
    {"externalId", &BankBranchWrapper::externalId},
    {"faxNumber", &BankBranchWrapper::faxNumber},
    {"id", &BankBranchWrapper::branchId},
    {"managerEmail", &BankBranchWrapper::managerEmail},
    {"managerMobilePhoneNumber", &BankBranchWrapper::managerMobilePhoneNumber},
    {"managerName", &BankBranchWrapper::managerName},
    {"name", &BankBranchWrapper::name},
    {"postalCode", &BankBranchWrapper::postalCode},
    {"primaryPhoneNumber", &BankBranchWrapper::primaryPhoneNumber},
    {"schedule", &BankBranchWrapper::schedule},
    {"secondaryPhoneNumber", &BankBranchWrapper::secondaryPhoneNumber},
    {"shortName", &BankBranchWrapper::shortName},
};

// The same keys can stand for different fields in different models: "id" and "description" land in
// productId and productDescription here, but in branchId and branchDescription for a branch.
const TextFields<BankProductWrapper> productTexts{
    {"code", &BankProductWrapper::code},    {"description", &BankProductWrapper::productDescription},
    {"id", &BankProductWrapper::productId}, {"state", &BankProductWrapper::state},
    {"type", &BankProductWrapper::type},    {"name", &BankProductWrapper::name},
};
// A member pointer's type includes the type of the field, so date fields cannot share a list with
// text fields and get a table of their own.
const DateFields<BankProductWrapper> productDates{{"lastUpdate", &BankProductWrapper::lastUpdate}};

// Balances, rates and day counters are listed as text because the model keeps them as strings. One
// key does not match its field by name: "errorCodeMessage" fills errorMessage. The flags and
// nested objects fit neither table, so account() inserts them by hand.
const TextFields<BankAccountWrapper> accountTexts{
    {"accountNumber", &BankAccountWrapper::accountNumber},
    {"accountType", &BankAccountWrapper::accountType},
    {"id", &BankAccountWrapper::accountId},
    {"name", &BankAccountWrapper::name},
    {"nib", &BankAccountWrapper::nib},
    {"iban", &BankAccountWrapper::iban},
    {"currency", &BankAccountWrapper::currency},
    {"description", &BankAccountWrapper::accountDescription},
    {"balance", &BankAccountWrapper::balance},
    {"availableBalance", &BankAccountWrapper::availableBalance},
    {"authorizedBalance", &BankAccountWrapper::authorizedBalance},
    {"holderType", &BankAccountWrapper::holderType},
    {"interestRate", &BankAccountWrapper::interestRate},
    {"errorCode", &BankAccountWrapper::errorCode},
    {"errorCodeMessage", &BankAccountWrapper::errorMessage},
    {"captiveDebt", &BankAccountWrapper::captiveDebt},
    {"creditCaptive", &BankAccountWrapper::creditCaptive},
    {"extractPeriod", &BankAccountWrapper::extractPeriod},
    {"firstHolderName", &BankAccountWrapper::firstHolderName},
    {"interestEndPeriod", &BankAccountWrapper::interestEndPeriod},
    {"interestRateBeginPeriod", &BankAccountWrapper::interestRateBeginPeriod},
    {"overdrawnDaysCounter", &BankAccountWrapper::overdrawnDaysCounter},
    {"overdrawnLimit", &BankAccountWrapper::overdrawnLimit},
    {"pendingCaptive", &BankAccountWrapper::pendingCaptive},
    {"relationWithCustomer", &BankAccountWrapper::relationWithCustomer},
    {"swift", &BankAccountWrapper::swift},
};
// Pass this table to both fill() and verify(). Giving it to verify() alone would compare fields
// whose keys were not put into the object.
const DateFields<BankAccountWrapper> accountDates{
    {"maturityDate", &BankAccountWrapper::maturityDate},
    {"beginningDate", &BankAccountWrapper::beginningDate},
    {"creationDate", &BankAccountWrapper::creationDate},
    {"lastMovementDate", &BankAccountWrapper::lastMovementDate},
    {"overdrawnLimitExpiryDate", &BankAccountWrapper::overdrawnLimitExpiryDate},
};

// Watch the two document rows, where the word order changes between key and field:
// "idDocumentNumber" fills documentNumberId and "idDocumentType" fills documentTypeId.
const TextFields<CustomerWrapper> customerTexts{
    {"alias", &CustomerWrapper::alias},
    {"email", &CustomerWrapper::email},
    {"bankingBranch", &CustomerWrapper::bankingBranch},
    {"bankingCustomerId", &CustomerWrapper::bankingCustomerId},
    {"bankingHolderId", &CustomerWrapper::bankingHolderId},
    {"defaultAccountId", &CustomerWrapper::defaultAccountId},
    {"defaultLanguage", &CustomerWrapper::defaultLanguage},
    {"id", &CustomerWrapper::customerId},
    {"name", &CustomerWrapper::name},
    {"username", &CustomerWrapper::username},
    {"avatarImageUrl", &CustomerWrapper::avatarImageUrl},
    {"idDocumentNumber", &CustomerWrapper::documentNumberId},
    {"idDocumentType", &CustomerWrapper::documentTypeId},
    {"address", &CustomerWrapper::address},
    {"fiscalNumber", &CustomerWrapper::fiscalNumber},
    {"msisdn", &CustomerWrapper::msisdn},
    {"firstContact", &CustomerWrapper::firstContact},
    {"secondContact", &CustomerWrapper::secondContact},
};
const DateFields<CustomerWrapper> customerDates{
    {"creationDate", &CustomerWrapper::creationDate},
    {"lastChangeDate", &CustomerWrapper::lastChangeDate},
    {"firstLoginDate", &CustomerWrapper::firstLoginDate},
    {"lastLoginDate", &CustomerWrapper::lastLoginDate},
};

// Qt Test runs each private slot as a separate test. The slots share nothing but the constant
// tables above, so they can run alone or in any order.
class TestModelFixtures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void branch()
    {
        QJsonObject object;
        fill(object, branchTexts, {});
        // The result can be empty, so it is checked before it is dereferenced. QVERIFY returns
        // from the slot on failure, which keeps verify() from running on a missing model.
        const auto model = BaseWrapper::parse<BankBranchWrapper>(decoded(object));
        QVERIFY(model);
        verify(*model, branchTexts, {});
    }

    void product()
    {
        QJsonObject object;
        fill(object, productTexts, productDates);
        const auto model = BaseWrapper::parse<BankProductWrapper>(decoded(object));
        QVERIFY(model);
        verify(*model, productTexts, productDates);
    }

    void account()
    {
        QJsonObject object;
        fill(object, accountTexts, accountDates);
        // The two flags get opposite values, so reading one key into the other's field fails the
        // checks below. Two equal values would hide such a mix-up.
        object.insert("isDefault", true);
        object.insert("visible", false);
        // The nested objects are filled from the tables that branch() and product() use, so a key
        // added there is also covered inside an account.
        QJsonObject branch;
        fill(branch, branchTexts, {});
        object.insert("branch", branch);
        QJsonObject product;
        fill(product, productTexts, productDates);
        object.insert("product", product);

        // The label goes into QVERIFY2 as the failure message and tells which way gave no model. A
        // failed check leaves the slot, so a later way is then not tried.
        for (const auto &[way, model] : bothWays<BankAccountWrapper>(object)) {
            QVERIFY2(model, way);
            verify(*model, accountTexts, accountDates);
            QVERIFY(model->isDefault);
            QVERIFY(!model->visible);
            QVERIFY(model->branch);
            verify(*model->branch, branchTexts, {});
            QVERIFY(model->product);
            verify(*model->product, productTexts, productDates);
            // The object has no key named accountTypeDescription, so the field must stay null.
            // isNull() is stricter than isEmpty() here, as an empty string that is not null would
            // fail.
            QVERIFY(model->accountTypeDescription.isNull());
        }
    }

    void customer()
    {
        QJsonObject object;
        fill(object, customerTexts, customerDates);
        // The status goes in as a JSON number and must come back as the unsigned 64-bit value 2,
        // whichever way the model was made.
        object.insert("status", 2);
        object.insert("receivesChallengeViaAlternativeChannel", true);
        for (const auto &[way, model] : bothWays<CustomerWrapper>(object)) {
            QVERIFY2(model, way);
            verify(*model, customerTexts, customerDates);
            QCOMPARE(model->status, quint64(2));
            QVERIFY(model->receivesChallengeViaAlternativeChannel);
        }
    }

    void sessionDates()
    {
        // Each date key gets its own number, and dateText(n) is expected to read back as day n of
        // March 2016. Two swapped date fields therefore differ by at least one day.
        const QJsonObject session{{"creationDate", dateText(1)},
                                  {"expiryDate", dateText(2)},
                                  {"lastActiveDate", dateText(3)},
                                  {"suspensionDate", dateText(4)},
                                  {"remainingSecondsForSessionExpire", 300},
                                  {"expires", true},
                                  {"token", "session-token"},
                                  {"newUsername", "new-name"},
                                  {"profilePicUrl", "https://example.invalid/p.png"}};
        // The reply nests its data, but the model is mostly flat: token and dates come from
        // "session", adURL from "url" inside "ad", and the counters from the top level. Some names
        // change on the way, such as "rememberMeToken" to deviceToken and "newUsername" to
        // username.
        const QJsonObject object{
            {"session", session},
            {"ad", QJsonObject{{"url", "https://example.invalid/ad"}}},
            {"hasActiveTransactions", true},
            {"unreadMessages", 4},
            {"unreadAlerts", 5},
            {"rememberMeToken", "device-token"},
            {"contacts",
             QJsonObject{{"email", QJsonArray{"a@norvik.co.mz", "b@norvik.co.mz"}}, {"phone", QJsonArray{}}}}};
        for (const auto &[way, model] : bothWays<SessionWrapper>(object)) {
            QVERIFY2(model, way);
            QCOMPARE(model->creationDate.date(), QDate(2016, 3, 1));
            QCOMPARE(model->expiryDate.date(), QDate(2016, 3, 2));
            QCOMPARE(model->lastActiveDate.date(), QDate(2016, 3, 3));
            QCOMPARE(model->suspensionDate.date(), QDate(2016, 3, 4));
            // The lines above compare calendar days only, so this one catches a parser that drops
            // or shifts the time of day.
            QCOMPARE(model->creationDate.time(), QTime(10, 20, 30));
            QCOMPARE(model->remainingSecondsForSessionExpire, qint64(300));
            QVERIFY(model->expires);
            QCOMPARE(model->token, QStringLiteral("session-token"));
            QCOMPARE(model->username, QStringLiteral("new-name"));
            QCOMPARE(model->profilePicUrl, QStringLiteral("https://example.invalid/p.png"));
            QCOMPARE(model->adURL, QStringLiteral("https://example.invalid/ad"));
            QVERIFY(model->activeTransactions);
            QCOMPARE(model->unreadMessages, qint64(4));
            QCOMPARE(model->unreadAlerts, qint64(5));
            QCOMPARE(model->deviceToken, QStringLiteral("device-token"));
            QVERIFY(model->contacts);
            // Contacts arrive as arrays but are kept as single strings. Of the two addresses the
            // first is taken, and the empty phone array gives a null string.
            QCOMPARE(model->contacts->email, QStringLiteral("a@norvik.co.mz"));
            QVERIFY(model->contacts->phone.isNull());
        }
    }
};

// The macro names the class without a qualifier, so it has to stay inside the namespace. The moc
// file is included afterwards because a Q_OBJECT class defined in a source file needs its
// generated code there, after the definition.
NORVIK_TEST_GUILESS_MAIN(TestModelFixtures)
} // namespace TestModelFixturesScope
#include "TestModelFixtures.moc"
