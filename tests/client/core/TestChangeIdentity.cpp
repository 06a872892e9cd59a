#include "client/core/BaseWrapper.h"
#include "client/core/ChangeIdentity.h"
#include "client/core/OutcomeResolution.h"
#include "client/requests/cards/CardLirraUploadDocumentService.h"
#include "client/requests/payments/IBPaymentPayService.h"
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

// Whether the stage of the check takes the only record its load brings for the change's own.
bool takes(const OutcomeResolution &stage, const QJsonObject &reply)
{
    const QVariant loaded = stage.load(sending())->parseResponse(QVariant::fromValue(QJsonValue(reply)));
    return stage.isDone(loaded, sending()) == true;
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

QJsonObject pendingRecord(const Filled &made, const QString &type)
{
    const QJsonObject record{{"id", "O1"},
                             {"amount", QJsonObject{{"amount", made.amount}, {"currency", "MZN"}}},
                             {"originAccountId", made.account},
                             {"operationTypeId", type},
                             {"beneficiaryName", made.payee},
                             {"operationDescription", made.description},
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
        QTest::newRow("account: blanks and case") << int(ChangeIdentity::Account) << "MZ59 0001"
                                                  << "mz590001" << true;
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

    void aTransferIsTheSameToTheGuardAndTheCheck_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("same");
        QTest::newRow("a blank after the payee's name") << "payee"
                                                        << "Ana Cossa " << true;
        QTest::newRow("the payee's name in capitals, blanks doubled") << "payee"
                                                                      << "ANA  COSSA" << true;
        QTest::newRow("another payee") << "payee"
                                       << "Ana Costa" << false;
        QTest::newRow("the description with blanks and case") << "description"
                                                              << " renda  de maio" << true;
        QTest::newRow("another description") << "description"
                                             << "Renda de Junho" << false;
        QTest::newRow("the amount written otherwise") << "amount"
                                                      << "500.00" << true;
        QTest::newRow("another amount") << "amount"
                                        << "500.01" << false;
        QTest::newRow("the destination with blanks") << "destination"
                                                     << "MZ59 0001 0000 0045 6789 0123 4" << true;
        QTest::newRow("another destination") << "destination"
                                             << "MZ59000100000045678901299" << false;
        QTest::newRow("another account") << "account"
                                         << "A1002" << false;
    }
    void aTransferIsTheSameToTheGuardAndTheCheck()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, same);
        const Filled first;
        Filled second = first;
        QString *const filled = field == u"payee" ? &second.payee
            : field == u"description"             ? &second.description
            : field == u"amount"                  ? &second.amount
            : field == u"destination"             ? &second.destination
                                                  : &second.account;
        *filled = value;
        const std::shared_ptr<RestService> sent = transfer(first);
        QCOMPARE(OpenChanges::digestOf(*sent) == OpenChanges::digestOf(*transfer(second)), same);
        const OutcomeResolution &check = *sent->resolution();
        // The account's transfers are read for its own account.
        if (field != u"account")
            QCOMPARE(takes(check, transferRecord(second)), same);
        // The pending operations name no destination.
        if (field != u"destination")
            QCOMPARE(takes(*check.elsewhere, pendingRecord(second, QStringLiteral("12"))), same);
    }

    // Every field the identity declares has its row above: a field declared for the guard and not compared by the
    // check (or the other way) fails there.
    void everyFieldOfATransfersIdentityIsTried()
    {
        QCOMPARE(transfer({})->identity().names(),
                 (QStringList{"account", "destination", "amount", "payee", "description"}));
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
        const OutcomeResolution &check = *sent->resolution();
        QCOMPARE(takes(check, paymentRecord(operatorId, account, amount)), same);
        // The pending operations name no operator.
        if (operatorId == u"EDM")
            QCOMPARE(takes(*check.elsewhere, pendingRecord({.account = account, .amount = amount}, "21")), same);
    }
};

NORVIK_TEST_GUILESS_MAIN(TestChangeIdentity)
} // namespace TestChangeIdentityScope
#include "TestChangeIdentity.moc"
