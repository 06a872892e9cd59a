#include "client/core/BaseWrapper.h"
#include "client/core/ChangeIdentity.h"
#include "client/core/OutcomeResolution.h"
#include "client/requests/cards/CardLirraUploadDocumentService.h"
#include "client/requests/cards/CardTopUpLirraService.h"
#include "client/requests/cards/CardTopUpLirraSubmitService.h"
#include "client/requests/deposits/CreateDPAccountService.h"
#include "client/requests/deposits/MobilizeDepositService.h"
#include "client/requests/deposits/ReinforceDepositService.h"
#include "client/requests/messages/ConversationCreateMessageService.h"
#include "client/requests/messages/ConversationCreateService.h"
#include "client/requests/payments/IBPaymentPayService.h"
#include "client/requests/transfers/AddBeneficiaryService.h"
#include "client/requests/transfers/AddFavoriteService.h"
#include "client/requests/transfers/TransferCreateService.h"
#include "client/session/OpenChanges.h"
#include "platform/Decimal.h"
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace TestChangeIdentityScope {

using namespace Qt::StringLiterals;

// A transfer as the customer fills it in, and as the bank's records show one.
struct Filled
{
    QString account = QStringLiteral("A1001");
    QString destination = QStringLiteral("MZ59000100000045678901234");
    QString amount = QStringLiteral("500");
    QString payee = QStringLiteral("Ana Cossa");
    QString description = QStringLiteral("Renda de Maio");
};

std::shared_ptr<RestService> transfer(const Filled &filled)
{
    return std::make_shared<TransferCreateService>(
        TransferCreateService::Transfer{.type = 2,
                                        .originAccount = filled.account,
                                        .genericDestination = filled.destination,
                                        .description = filled.description,
                                        .currency = QStringLiteral("MZN"),
                                        .amount = Decimal::strictFromString(filled.amount),
                                        .beneficiaryName = filled.payee,
                                        .beginDate = QStringLiteral("2026-12-17T08:00:00.000Z")});
}

// A moment a little after the send, as the bank writes its records' dates.
const QString recorded = QStringLiteral("2026-12-17T08:00:05.000Z");

OutcomeResolution::Sending sending()
{
    const QDateTime at(QDate(2026, 12, 17), QTime(8, 0), Qt::UTC);
    return {.at = at, .bankAt = at, .bankCheckedAt = at.addSecs(60), .forCompany = true};
}

// What a stage of the change's check says of it from the only record its load brings: made, not made, or nobody
// can tell. The entry hands the stage the identity it keyed.
enum Told { Made, NotMade, CannotTell };

Told told(const RestService &sent, const OutcomeResolution &stage, const QJsonObject &reply,
          OutcomeResolution::Sending at = sending())
{
    at.identity = sent.identity();
    const QVariant loaded = stage.load(at)->parseResponse(QVariant::fromValue(QJsonValue(reply)));
    const std::optional<bool> done = stage.isDone(loaded, at);
    return !done ? CannotTell : *done ? Made : NotMade;
}

// Whether the check's first stage takes the only record its load brings for the change's own.
bool takes(const RestService &sent, const QJsonObject &reply)
{
    return told(sent, *sent.resolution(), reply) == Made;
}

QJsonObject transferRecord(const Filled &made)
{
    const QJsonObject record{{"id", "T1"},
                             {"state", "EXECUTED"},
                             {"originAccount", made.account},
                             {"genericDestination", made.destination},
                             {"amount", made.amount},
                             {"currency", "MZN"},
                             {"beneficiaryName", made.payee},
                             {"description", made.description},
                             {"operationDate", recorded}};
    return {{"data", QJsonObject{{"transfers", QJsonArray{record}}}}};
}

// A pending operation as the bank lists one: it names no destination, and writes a description of its own where the
// move gave none.
QJsonObject pendingRecord(const Filled &made, const QString &type)
{
    const QString description =
        made.description.isEmpty() ? QStringLiteral("Transferência para %1").arg(made.payee) : made.description;
    const QJsonObject record{{"id", "O1"},
                             {"amount", QJsonObject{{"amount", made.amount}, {"currency", "MZN"}}},
                             {"originAccountId", made.account},
                             {"operationTypeId", type},
                             {"beneficiaryName", made.payee},
                             {"operationDescription", description},
                             {"createDate", recorded}};
    return {{"data", QJsonObject{{"list", QJsonArray{record}}}}};
}

std::shared_ptr<RestService> payment(const QString &operatorId, const QString &account, const QString &amount,
                                     const QString &reference)
{
    return std::make_shared<IBPaymentPayService>(operatorId, QStringLiteral("E1"), reference, account,
                                                 Decimal::strictFromString(amount));
}

QJsonObject paymentRecord(const QString &operatorId, const QString &account, const QString &amount)
{
    const QJsonObject record{{"id", "P1"},           {"amount", amount},
                             {"accountId", account}, {"operator", QJsonObject{{"id", operatorId}}},
                             {"status", "DONE"},     {"creationDate", recorded}};
    return {{"data", QJsonObject{{"payments", QJsonArray{record}}, {"hasMore", false}}}};
}

// A recorded change of another kind: its fields as the customer fills them in, the request they make, the bank's
// record of one as its check's load brings it, and the names its identity declares.
struct Kind
{
    QVariantMap filled;
    std::function<std::shared_ptr<RestService>(const QVariantMap &)> make;
    std::function<QJsonObject(const QVariantMap &)> record;
    QStringList names;
};

QString field(const QVariantMap &filled, const char *name)
{
    return filled.value(QString::fromLatin1(name)).toString();
}

Decimal amountOf(const QVariantMap &filled)
{
    return Decimal::strictFromString(field(filled, "amount"));
}

QJsonObject listed(const QJsonObject &record)
{
    return {{"data", QJsonArray{record}}};
}

// A deposit's balance known before a change to it.
const Decimal depositBefore = Decimal::strictFromString(u"5000");

// The portfolio's deposit with its balance moved by the amount (taken or added).
QJsonObject movedDeposit(const QVariantMap &filled, bool takes)
{
    const Decimal moved = takes ? depositBefore - amountOf(filled) : depositBefore + amountOf(filled);
    return {{"data",
             QJsonObject{{"accountWithProducts",
                          QJsonArray{QJsonObject{{"id", field(filled, "deposit")}, {"balance", moved.toString()}}}}}}};
}

const QHash<QString, Kind> &kinds()
{
    static const QHash<QString, Kind> kinds{
        {"beneficiary",
         {{{"name", "Ana Cossa"}, {"destination", "MZ59000100000045678901234"}},
          [](const QVariantMap &f) {
              return std::make_shared<AddBeneficiaryService>(field(f, "name"), "841234567", "ana@mail.mz",
                                                             field(f, "destination"), QString());
          },
          [](const QVariantMap &f) {
              return listed(
                  {{"id", "B1"}, {"name", field(f, "name")}, {"genericDestination", field(f, "destination")}});
          },
          {"name", "destination"}}},
        {"favourite",
         {{{"operation", "OP7"}},
          [](const QVariantMap &f) { return std::make_shared<AddFavoriteService>(field(f, "operation"), "Renda"); },
          [](const QVariantMap &f) {
              return listed({{"id", "F1"}, {"customerOperationView", QJsonObject{{"id", field(f, "operation")}}}});
          },
          {"operation"}}},
        {"top-up",
         {{{"amount", "500"}, {"reason", "VIAGEM"}, {"comments", "Férias em Maio"}},
          [](const QVariantMap &f) {
              return std::make_shared<CardTopUpLirraService>("C1", "A1001", amountOf(f), field(f, "reason"),
                                                             field(f, "comments"), QStringList{"D1"});
          },
          [](const QVariantMap &f) {
              return QJsonObject{{"data",
                                  QJsonObject{{"requests",
                                               QJsonArray{QJsonObject{{"id", "L1"},
                                                                      {"amount", field(f, "amount")},
                                                                      {"motiveName", field(f, "reason")},
                                                                      {"comment", field(f, "comments")},
                                                                      {"creationDate", recorded}}}}}}};
          },
          {"amount", "reason", "comments"}}},
        {"submission",
         {{{"request", "L1"}},
          [](const QVariantMap &f) { return std::make_shared<CardTopUpLirraSubmitService>(field(f, "request")); },
          [](const QVariantMap &f) {
              return QJsonObject{
                  {"data",
                   QJsonObject{
                       {"requests", QJsonArray{QJsonObject{{"id", field(f, "request")}, {"status", "SUBMITTED"}}}}}}};
          },
          {"request"}}},
        {"conversation",
         {{{"subject", "Cartão retido"}, {"type", "3"}},
          [](const QVariantMap &f) {
              return std::make_shared<ConversationCreateService>(field(f, "subject"), field(f, "type"), "OPEN",
                                                                 nullptr);
          },
          [](const QVariantMap &f) {
              return listed({{"id", "CV1"},
                             {"subject", field(f, "subject")},
                             {"conversationType", QJsonObject{{"id", field(f, "type")}}},
                             {"creationDate", recorded}});
          },
          {"subject", "type"}}},
        {"message",
         {{{"conversation", "CV1"}, {"text", "Bom dia, o cartão ficou retido."}},
          [](const QVariantMap &f) {
              return std::make_shared<ConversationCreateMessageService>(field(f, "conversation"), field(f, "text"),
                                                                        QString(), QVariantList(), QStringList{"M1"});
          },
          [](const QVariantMap &f) {
              return listed({{"id", "M2"}, {"text", field(f, "text")}});
          },
          {"conversation", "text"}}},
        {"reinforcement",
         {{{"deposit", "DP1"}, {"amount", "1000"}},
          [](const QVariantMap &f) {
              return std::make_shared<ReinforceDepositService>("A1001", amountOf(f), field(f, "deposit"), depositBefore,
                                                               "P1", "S1", "MZN", 90);
          },
          [](const QVariantMap &f) { return movedDeposit(f, false); },
          {"deposit", "amount"}}},
        {"mobilisation",
         {{{"deposit", "DP1"}, {"amount", "1000"}},
          [](const QVariantMap &f) {
              return std::make_shared<MobilizeDepositService>(field(f, "deposit"), "A1001", amountOf(f), depositBefore);
          },
          [](const QVariantMap &f) { return movedDeposit(f, true); },
          {"deposit", "amount"}}},
        {"deposit",
         {{{"product", "P1"}, {"subProduct", "S1"}, {"amount", "1000"}},
          [](const QVariantMap &f) {
              return std::make_shared<CreateDPAccountService>("A1001", amountOf(f), 90, field(f, "product"),
                                                              field(f, "subProduct"));
          },
          [](const QVariantMap &f) {
              return QJsonObject{{"data",
                                  QJsonObject{{"accountWithProducts",
                                               QJsonArray{QJsonObject{{"id", "DP9"},
                                                                      {"productId", field(f, "product")},
                                                                      {"subProductId", field(f, "subProduct")},
                                                                      {"balance", field(f, "amount")},
                                                                      {"creationDate", recorded}}}}}}};
          },
          {"product", "subProduct", "amount"}}},
    };
    return kinds;
}

// What makes two sends one change is declared once by the change's row: the entry's guard asks before the second
// exactly when the check of the first would take the bank's record of the second for it.
class TestChangeIdentity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pinTimeZone("UTC"); }

    void texts_data()
    {
        QTest::addColumn<int>("comparison");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("text: outer blanks") << int(ChangeIdentity::Text) << "Ana Cossa"
                                            << " Ana Cossa " << true;
        QTest::newRow("text: inner blanks and case") << int(ChangeIdentity::Text) << "Ana Cossa"
                                                     << "ANA   cossa" << true;
        QTest::newRow("text: another") << int(ChangeIdentity::Text) << "Ana Cossa"
                                       << "Ana Costa" << false;
        QTest::newRow("amount: written otherwise") << int(ChangeIdentity::Amount) << "500"
                                                   << "500.00" << true;
        QTest::newRow("amount: another") << int(ChangeIdentity::Amount) << "500"
                                         << "500.01" << false;
        QTest::newRow("text: empty, and a text") << int(ChangeIdentity::Text) << ""
                                                 << "Renda de Maio" << false;
        QTest::newRow("account: blanks and case") << int(ChangeIdentity::Account) << "MZ59 0001"
                                                  << "mz590001" << true;
        QTest::newRow("account: a tab and a no-break space")
            << int(ChangeIdentity::Account) << u"0008\t0000\u00A02005770001917"_s << "000800002005770001917" << true;
        QTest::newRow("account: an IBAN and its NIB") << int(ChangeIdentity::Account) << "MZ59000800002005770001917"
                                                      << "000800002005770001917" << true;
        QTest::newRow("account: another country's IBAN") << int(ChangeIdentity::Account) << "PT50000800002005770001917"
                                                         << "000800002005770001917" << false;
        QTest::newRow("account: MZ59 and too few digits") << int(ChangeIdentity::Account) << "MZ5900080000200577000191"
                                                          << "00080000200577000191" << false;
    }
    void texts()
    {
        QFETCH(int, comparison);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        const auto kind = ChangeIdentity::Comparison(comparison);
        QCOMPARE(ChangeIdentity::compared(kind, first) == ChangeIdentity::compared(kind, second), same);
    }

    // A transfer sent again, filled in otherwise in one field: the guard asks about it, and the check of the first
    // takes the bank's record of it (in the account's transfers, and among a company's pending operations), or
    // neither does.
    // A document upload is the same only for the same type and the same picture.
    void anUploadIsItsTypeAndItsPicture_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("colour");
        QTest::addColumn<bool>("same");
        QTest::newRow("the same picture of the type") << "TICKET" << int(Qt::darkGreen) << true;
        QTest::newRow("another picture of the type") << "TICKET" << int(Qt::darkRed) << false;
        QTest::newRow("the picture as another type") << "BOOKING" << int(Qt::darkGreen) << false;
    }
    void anUploadIsItsTypeAndItsPicture()
    {
        QFETCH(QString, type);
        QFETCH(int, colour);
        QFETCH(bool, same);
        const auto upload = [](const QString &fileType, Qt::GlobalColor fill) {
            QImage picture(10, 10, QImage::Format_RGB32);
            picture.fill(fill);
            return OpenChanges::digestOf(CardLirraUploadDocumentService(picture, fileType));
        };
        QCOMPARE(upload(QStringLiteral("TICKET"), Qt::darkGreen) == upload(type, Qt::GlobalColor(colour)), same);
    }

    // Two transfers that differ in one field, empty values included: the guard asks before the second exactly when
    // no stage of the first's check says the first was not made, and no stage takes the second's record for the
    // first unless the guard asks. The account's transfers state every field; the pending operations, where a
    // company's transfer waits, name no destination and write a description of their own where none was given: an
    // operation agreeing on the rest may be another, and nobody can tell.
    void aTransferIsTheSameToTheGuardAndTheCheck_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::addColumn<int>("listed");  // what the account's transfers say of the first (Told)
        QTest::addColumn<int>("pending"); // what the pending operations say of it
        const auto row = [](const char *name, const char *field, const QString &first, const QString &second, bool same,
                            Told listed, Told pending) {
            QTest::newRow(name) << field << first << second << same << int(listed) << int(pending);
        };
        const QString payee = QStringLiteral("Ana Cossa");
        row("the payee with a blank after it", "payee", payee, "Ana Cossa ", true, Made, CannotTell);
        row("the payee in capitals, blanks doubled", "payee", payee, "ANA  COSSA", true, Made, CannotTell);
        row("the payee with a no-break space", "payee", payee, u"Ana\u00A0Cossa"_s, true, Made, CannotTell);
        row("another payee", "payee", payee, "Ana Costa", false, NotMade, NotMade);
        row("a payee, then none", "payee", payee, "", false, NotMade, NotMade);
        row("no payee, then one", "payee", "", payee, false, NotMade, CannotTell);
        row("no payee twice", "payee", "", "", true, Made, CannotTell);
        const QString rent = QStringLiteral("Renda de Maio");
        row("the description with blanks and case", "description", rent, " renda  de maio", true, Made, CannotTell);
        row("the description with a tab", "description", rent, "Renda\tde Maio", true, Made, CannotTell);
        row("another description", "description", rent, "Renda de Junho", false, NotMade, NotMade);
        row("a description, then none", "description", rent, "", false, NotMade, NotMade);
        row("no description, then one", "description", "", rent, false, NotMade, CannotTell);
        row("no description twice", "description", "", "", true, Made, CannotTell);
        row("the amount written otherwise", "amount", "500", "500.00", true, Made, CannotTell);
        row("another amount", "amount", "500", "500.01", false, NotMade, NotMade);
        const QString iban = QStringLiteral("MZ59000100000045678901234");
        row("the IBAN with blanks", "destination", iban, "MZ59 0001 0000 0045 6789 0123 4", true, Made, CannotTell);
        row("the IBAN with tabs, in small letters", "destination", iban, "mz59\t000100000045678901234", true, Made,
            CannotTell);
        row("the IBAN's NIB", "destination", iban, "000100000045678901234", true, Made, CannotTell);
        row("the NIB with no-break spaces, then the IBAN", "destination", u"0001\u00A00000\u00A0004567890123\u00A04"_s,
            iban, true, Made, CannotTell);
        row("another destination", "destination", iban, "MZ59000100000045678901299", false, NotMade, CannotTell);
        row("no destination", "destination", iban, "", false, NotMade, CannotTell);
        row("another account", "account", "A1001", "A1002", false, NotMade, NotMade);
    }
    void aTransferIsTheSameToTheGuardAndTheCheck()
    {
        QFETCH(QString, field);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        QFETCH(int, listed);
        QFETCH(int, pending);
        const auto filled = [&field](const QString &value) {
            Filled transfer;
            QString *const typed = field == u"payee" ? &transfer.payee
                : field == u"description"            ? &transfer.description
                : field == u"amount"                 ? &transfer.amount
                : field == u"destination"            ? &transfer.destination
                                                     : &transfer.account;
            *typed = value;
            return transfer;
        };
        const std::shared_ptr<RestService> sent = transfer(filled(first));
        const Filled other = filled(second);
        QCOMPARE(OpenChanges::digestOf(*sent) == OpenChanges::digestOf(*transfer(other)), same);
        const OutcomeResolution &check = *sent->resolution();
        // The account's transfers are read for the first's account: another's are not among them.
        const QJsonObject noTransfers{{"data", QJsonObject{{"transfers", QJsonArray()}}}};
        const Told byList = told(*sent, check, field == u"account" ? noTransfers : transferRecord(other));
        const Told byPending = told(*sent, *check.elsewhere, pendingRecord(other, QStringLiteral("12")));
        QCOMPARE(int(byList), listed);
        QCOMPARE(int(byPending), pending);
        for (const Told stage : {byList, byPending})
            QVERIFY(same ? stage != NotMade : stage != Made);
    }

    // An account the customer's own accounts list (by its number, NIB and IBAN; the entry names them to the
    // identity) is one in each form, for a transfer and a beneficiary alike: the guard asks about the second exactly
    // when the check takes the bank's record of it for the first. Another customer's account number is known by
    // that number only.
    void anAccountIsOneInEachFormTheBankHolds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        const QString number = QStringLiteral("00080000200577");
        const QString nib = QStringLiteral("000800002005770001917");
        const QString iban = QStringLiteral("MZ59000800002005770001917");
        for (const char *kind : {"transfer", "beneficiary"}) {
            const auto row = [kind](const char *name, const QString &first, const QString &second, bool same) {
                QTest::addRow("%s: %s", kind, name) << kind << first << second << same;
            };
            row("the NIB, then its IBAN", nib, iban, true);
            row("the IBAN, then its NIB with blanks", iban, "0008 0000 2005 7700 0191 7", true);
            row("the number, then its NIB", number, nib, true);
            row("the IBAN, then its number", iban, number, true);
            row("the NIB, then another NIB", nib, "000800001234567890122", false);
            row("the number, then another's", number, "00012345678901", false);
            row("the NIB, then another's number", nib, "00012345678901", false);
        }
    }
    void anAccountIsOneInEachFormTheBankHolds()
    {
        QFETCH(QString, kind);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        // The customer's own accounts as the session lists them.
        const ChangeIdentity::Accounts own{{QStringLiteral("000800002005770001917"), QStringLiteral("00080000200577")}};
        const auto make = [&kind, &own](const QString &destination) {
            std::shared_ptr<RestService> request;
            if (kind == u"transfer")
                request = transfer({.destination = destination});
            else
                request = kinds()["beneficiary"].make({{"name", "Ana Cossa"}, {"destination", destination}});
            request->knowAccounts(own);
            return request;
        };
        const std::shared_ptr<RestService> sent = make(first);
        QCOMPARE(OpenChanges::digestOf(*sent) == OpenChanges::digestOf(*make(second)), same);
        const QJsonObject record = kind == u"transfer"
            ? transferRecord({.destination = second})
            : kinds()["beneficiary"].record({{"name", "Ana Cossa"}, {"destination", second}});
        QCOMPARE(takes(*sent, record), same);
    }

    // Every field the identity declares has its row above: a field declared for the guard and not compared by the
    // check (or the other way) fails there.
    void everyFieldOfATransfersIdentityIsTried()
    {
        QCOMPARE(transfer({})->identity().names(),
                 (QStringList{"account", "destination", "amount", "payee", "description"}));
    }

    // Every other recorded change, sent again filled in otherwise in one field: the guard asks about it exactly
    // when the check of the first takes the bank's record of it. A field its check's load is read for (the
    // conversation of a message) is not in the record.
    void anotherChangeIsTheSameToTheGuardAndTheCheck_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("same");
        const auto row = [](const char *kind, const char *field, const char *value, bool same) {
            QTest::addRow("%s: %s %s", kind, field, same ? "written otherwise" : "another")
                << kind << field << QString::fromUtf8(value) << same;
        };
        row("beneficiary", "name", " ana  COSSA", true);
        row("beneficiary", "name", "Ana Costa", false);
        row("beneficiary", "destination", "mz59 0001 0000 0045 6789 0123 4", true);
        row("beneficiary", "destination", "MZ59000100000045678901299", false);
        row("favourite", "operation", "OP8", false);
        row("top-up", "amount", "500.00", true);
        row("top-up", "amount", "500.01", false);
        row("top-up", "reason", " viagem", true);
        row("top-up", "reason", "SAUDE", false);
        row("top-up", "comments", "férias  em maio ", true);
        row("top-up", "comments", "Férias em Junho", false);
        row("submission", "request", "L2", false);
        row("conversation", "subject", " cartão  RETIDO", true);
        row("conversation", "subject", "Cartão perdido", false);
        row("conversation", "type", "4", false);
        row("message", "text", "bom dia,  o cartão ficou retido. ", true);
        row("message", "text", "Boa tarde", false);
        row("message", "conversation", "CV2", false);
        row("reinforcement", "deposit", "dp1", true);
        row("reinforcement", "deposit", "DP2", false);
        row("reinforcement", "amount", "1000.00", true);
        row("reinforcement", "amount", "1500", false);
        row("mobilisation", "deposit", "DP2", false);
        row("mobilisation", "amount", "1000.0", true);
        row("mobilisation", "amount", "900", false);
        row("deposit", "product", "P2", false);
        row("deposit", "subProduct", "S2", false);
        row("deposit", "amount", "1000.00", true);
        row("deposit", "amount", "2000", false);
        // An empty text is a value like any other.
        for (const auto &[kind, field] : {std::pair{"beneficiary", "name"}, std::pair{"top-up", "comments"},
                                          std::pair{"conversation", "subject"}, std::pair{"message", "text"}})
            QTest::addRow("%s: %s left empty", kind, field) << kind << field << QString() << false;
    }
    void anotherChangeIsTheSameToTheGuardAndTheCheck()
    {
        QFETCH(QString, kind);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, same);
        const Kind &change = kinds()[kind];
        QVariantMap second = change.filled;
        second.insert(field, value);
        const std::shared_ptr<RestService> sent = change.make(change.filled);
        QCOMPARE(OpenChanges::digestOf(*sent) == OpenChanges::digestOf(*change.make(second)), same);
        if (kind != u"message" || field != u"conversation")
            QCOMPARE(takes(*sent, change.record(second)), same);
        // Its own record, as the bank wrote it, is taken.
        QVERIFY(takes(*sent, change.record(change.filled)));
    }

    // Every field each kind's identity declares has its rows above.
    void everyFieldOfAnotherChangesIdentityIsTried_data()
    {
        QTest::addColumn<QString>("kind");
        for (auto kind = kinds().cbegin(); kind != kinds().cend(); ++kind)
            QTest::newRow(qPrintable(kind.key())) << kind.key();
    }
    void everyFieldOfAnotherChangesIdentityIsTried()
    {
        QFETCH(QString, kind);
        const Kind &change = kinds()[kind];
        QCOMPARE(change.make(change.filled)->identity().names(), change.names);
    }

    // A message's check counts the messages of its words the screen did not hold before, beyond those the
    // customer's later identical sends ("Fazer outra") are known to have made; while one of those is unknown, a
    // message of its words may be that one's.
    void aMessageCountsTheLaterOnesTheCustomerMade_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("laterMade");
        QTest::addColumn<bool>("laterUnknown");
        QTest::addColumn<int>("answer");
        QTest::newRow("one, no later one") << 1 << 0 << false << int(Made);
        QTest::newRow("one, and a later one made") << 1 << 1 << false << int(NotMade);
        QTest::newRow("two, and a later one made") << 2 << 1 << false << int(Made);
        QTest::newRow("one, and a later one unknown") << 1 << 0 << true << int(CannotTell);
        QTest::newRow("none, and a later one unknown") << 0 << 0 << true << int(NotMade);
    }
    void aMessageCountsTheLaterOnesTheCustomerMade()
    {
        QFETCH(int, records);
        QFETCH(int, laterMade);
        QFETCH(bool, laterUnknown);
        QFETCH(int, answer);
        const Kind &message = kinds()["message"];
        QJsonArray held;
        for (int i = 0; i < records; ++i)
            held.append(QJsonObject{{"id", QStringLiteral("M%1").arg(i + 2)}, {"text", field(message.filled, "text")}});
        OutcomeResolution::Sending at = sending();
        at.laterMade = laterMade;
        at.laterUnknown = laterUnknown;
        const std::shared_ptr<RestService> sent = message.make(message.filled);
        QCOMPARE(int(told(*sent, *sent->resolution(), {{"data", held}}, at)), answer);
    }

    // A payment is the same by its operator, account and amount, as the history shows one: the reference in its
    // path is not compared by the check, nor by the guard.
    void aPaymentIsTheSameToTheGuardAndTheCheck_data()
    {
        QTest::addColumn<QString>("operatorId");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("same");
        QTest::newRow("identical") << "EDM"
                                   << "A1001"
                                   << "55000"
                                   << "R1" << true;
        QTest::newRow("the amount written otherwise") << "EDM"
                                                      << "A1001"
                                                      << "55000.00"
                                                      << "R1" << true;
        QTest::newRow("another reference") << "EDM"
                                           << "A1001"
                                           << "55000"
                                           << "R2" << true;
        QTest::newRow("another operator") << "FIPAG"
                                          << "A1001"
                                          << "55000"
                                          << "R1" << false;
        QTest::newRow("another account") << "EDM"
                                         << "A1002"
                                         << "55000"
                                         << "R1" << false;
        QTest::newRow("another amount") << "EDM"
                                        << "A1001"
                                        << "500"
                                        << "R1" << false;
    }
    void aPaymentIsTheSameToTheGuardAndTheCheck()
    {
        QFETCH(QString, operatorId);
        QFETCH(QString, account);
        QFETCH(QString, amount);
        QFETCH(QString, reference);
        QFETCH(bool, same);
        const std::shared_ptr<RestService> sent = payment("EDM", "A1001", "55000", "R1");
        QCOMPARE(OpenChanges::digestOf(*sent)
                     == OpenChanges::digestOf(*payment(operatorId, account, amount, reference)),
                 same);
        QCOMPARE(sent->identity().names(), (QStringList{"account", "operator", "amount"}));
        QCOMPARE(takes(*sent, paymentRecord(operatorId, account, amount)), same);
        // The pending operations name no operator: one of the account and amount may be it, or another.
        const bool mayBe = account == u"A1001" && amount.toDouble() == 55000;
        QCOMPARE(told(*sent, *sent->resolution()->elsewhere,
                      pendingRecord({.account = account, .amount = amount, .payee = {}, .description = "EDM"}, "21")),
                 mayBe ? CannotTell : NotMade);
    }
};

NORVIK_TEST_GUILESS_MAIN(TestChangeIdentity)
} // namespace TestChangeIdentityScope
#include "TestChangeIdentity.moc"
