// The card and prepaid-card records: one full reply per model (support/ModelFixture.h) and the edge cases.
#include "client/core/NumberFreeJson.h"
#include "client/core/NumberFreeReply.h"
#include "client/models/BothWays.h"
#include "client/models/cards/CardLirraDocumentWrapper.h"
#include "client/models/cards/CardLirraReasonWrapper.h"
#include "client/models/cards/CardLirraRequestResponseWrapper.h"
#include "client/models/cards/CardLirraTopUpResponseWrapper.h"
#include "client/models/cards/CardLirraUploadWrapper.h"
#include "client/models/cards/CardMovementWrapper.h"
#include "client/models/cards/CardMovementsWrapper.h"
#include "client/models/cards/CardTopUpFlexResponseWrapper.h"
#include "client/models/cards/CardTransactionCodeWrapper.h"
#include "client/models/cards/CardWrapper.h"
#include "platform/Error.h"
#include "support/ModelFixture.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace TestCardRecordsScope {

using namespace ModelFixture;

// The members that a top-level key fills on its own. The balance and its currency are left to
// cardBalance, because they depend on the shape of the reply, and friendlyName is added by hand
// because it lies in a nested object.
const TextFields<CardWrapper> cardTexts{
    {"id", &CardWrapper::cardId},
    {"name", &CardWrapper::name},
    {"cardNumber", &CardWrapper::cardNumber},
    {"printedName", &CardWrapper::printedName},
    {"accountNumber", &CardWrapper::accountNumber},
    {"type", &CardWrapper::cardType},
    {"status", &CardWrapper::status},
    {"product", &CardWrapper::product},
    {"description", &CardWrapper::cardDescription},
    {"statusDescriptive", &CardWrapper::statusDescriptive},
};
const DateFields<CardWrapper> cardDates{{"expiryDate", &CardWrapper::expiryDate},
                                        {"issueDate", &CardWrapper::issueDate}};

// datePosition is listed among the texts on purpose: it is a place in the list kept as received,
// not a date to be parsed.
const TextFields<CardMovementWrapper> movementTexts{
    {"orderNumber", &CardMovementWrapper::orderNumber},
    {"description", &CardMovementWrapper::movementDescription},
    {"amount", &CardMovementWrapper::amount},
    {"currency", &CardMovementWrapper::currency},
    {"terminalType", &CardMovementWrapper::terminalType},
    {"terminalLocation", &CardMovementWrapper::terminalLocation},
    {"transactionCode", &CardMovementWrapper::transactionCode},
    {"emitter", &CardMovementWrapper::emitter},
    {"logCentralId", &CardMovementWrapper::logCentralId},
    {"logCentralNumber", &CardMovementWrapper::logCentralNumber},
    {"ppdaplication", &CardMovementWrapper::ppdaplication},
    {"datePosition", &CardMovementWrapper::datePosition},
    {"orderNumberPosition", &CardMovementWrapper::orderNumberPosition},
};
const DateFields<CardMovementWrapper> movementDates{{"transactionDate", &CardMovementWrapper::transactionDate},
                                                    {"requestDateTime", &CardMovementWrapper::requestDateTime}};

const TextFields<CardTransactionCodeWrapper> codeTexts{
    {"emitter", &CardTransactionCodeWrapper::emitter},
    {"transactionCode", &CardTransactionCodeWrapper::transactionCode},
    {"codeDescription", &CardTransactionCodeWrapper::codeDescription},
};

// Amount and currency are sent here as plain values; topUpAmount covers the nested form.
// operationDate is not in a table because it fills two members at once.
const TextFields<CardTopUpFlexResponseWrapper> topUpTexts{
    {"operationId", &CardTopUpFlexResponseWrapper::operationId},
    {"type", &CardTopUpFlexResponseWrapper::type},
    {"state", &CardTopUpFlexResponseWrapper::state},
    {"nib", &CardTopUpFlexResponseWrapper::nib},
    {"iban", &CardTopUpFlexResponseWrapper::iban},
    {"swift", &CardTopUpFlexResponseWrapper::swift},
    {"originAccountNumber", &CardTopUpFlexResponseWrapper::originAccount},
    {"destinationAccountNumber", &CardTopUpFlexResponseWrapper::destinationAccount},
    {"originAccountDestination", &CardTopUpFlexResponseWrapper::originAccountDestination},
    {"amount", &CardTopUpFlexResponseWrapper::amount},
    {"currency", &CardTopUpFlexResponseWrapper::currency},
    {"beneficiaryBank", &CardTopUpFlexResponseWrapper::beneficiaryBank},
    {"description", &CardTopUpFlexResponseWrapper::operationDescription},
};

// destinationCard and files are left out, since the first fills two members and the second is a
// list. Mind that motive goes to motiveDescription, not to motiveName.
const TextFields<CardLirraRequestResponseWrapper> requestTexts{
    {"id", &CardLirraRequestResponseWrapper::identifier},
    {"externalId", &CardLirraRequestResponseWrapper::externalId},
    {"amount", &CardLirraRequestResponseWrapper::amount},
    {"motive", &CardLirraRequestResponseWrapper::motiveDescription},
    {"motiveName", &CardLirraRequestResponseWrapper::motiveName},
    {"status", &CardLirraRequestResponseWrapper::status},
    {"type", &CardLirraRequestResponseWrapper::type},
    {"observations", &CardLirraRequestResponseWrapper::observations},
    {"originAccount", &CardLirraRequestResponseWrapper::originAccount},
    {"comment", &CardLirraRequestResponseWrapper::comment},
};
const DateFields<CardLirraRequestResponseWrapper> requestDates{
    {"creationDate", &CardLirraRequestResponseWrapper::creationDate}};

// This model is checked with two tables because the key id occurs twice in its reply: at the top
// level it fills operationId, and inside cardView it fills cardId. A single table could not hold
// both.
const TextFields<CardLirraTopUpResponseWrapper> lirraTopUpTexts{
    {"amount", &CardLirraTopUpResponseWrapper::amount},
    {"externalId", &CardLirraTopUpResponseWrapper::operationExternalId},
    {"id", &CardLirraTopUpResponseWrapper::operationId},
    {"lirraRequestReason", &CardLirraTopUpResponseWrapper::lirraReason},
};
// These keys belong inside cardView, yet they fill members of the same top-up model, not of a
// separate card.
const TextFields<CardLirraTopUpResponseWrapper> lirraCardViewTexts{
    {"cardNumber", &CardLirraTopUpResponseWrapper::cardNumber},
    {"id", &CardLirraTopUpResponseWrapper::cardId},
    {"name", &CardLirraTopUpResponseWrapper::cardName},
    {"printedName", &CardLirraTopUpResponseWrapper::cardPrintedName},
    {"product", &CardLirraTopUpResponseWrapper::cardProduct},
};

// The reply as the decoder gives it, numbers as they were written.
QJsonObject objectOf(const QByteArray &json)
{
    // The error is not looked at: anything that is not an object turns into an empty one here, so
    // a mistake in a test's JSON shows up as blank fields.
    Error error;
    return NumberFreeJson::parse(json, &error).toObject();
}

// For objects put together in C++, whose numbers are still numbers until decoded() turns them into
// text. The result is a pointer that can be null, so the tests check it before they follow it.
template <class Model>
std::shared_ptr<Model> parsed(const QJsonObject &object)
{
    return BaseWrapper::parse<Model>(decoded(object));
}

// The model read where it lies in the decoded reply, as a call reads it.
template <class Model>
std::shared_ptr<Model> readInPlace(const QByteArray &json)
{
    // The decoded reply is a temporary that lives until the end of the return statement, long
    // enough for parse to walk it from root(). The model outlives it, so a model must not keep
    // anything that points into the reply.
    Error error;
    return BaseWrapper::parse<Model>(NumberFreeReply::read(json, &error).root());
}

// Models can be filled from Qt's JSON or straight from the decoded reply, and both must give the
// same result. Tests of a value that can come in several shapes, such as a balance, a file type or
// a page of movements, therefore run the same checks on both; simpler records are read one way
// only.
class TestCardRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void card()
    {
        QJsonObject object;
        fill(object, cardTexts, cardDates);
        // The friendly name lies one level down, so it cannot come from the flat table.
        object.insert("additionalInfoCardView", QJsonObject{{"friendlyName", "Compras"}});
        const auto model = parsed<CardWrapper>(object);
        QVERIFY(model);
        verify(*model, cardTexts, cardDates);
        QCOMPARE(model->friendlyName, QStringLiteral("Compras"));
        // The reply has nothing for these two, and parsing must leave both null. Code that gets a
        // freshly parsed card has to check them before use.
        QVERIFY(model->image.isNull());
        QVERIFY(!model->movementsWrapper);
    }

    // The balance comes as an object with its own currency, as a plain value, or not at all. The
    // object's currency counts in the first case and the card's in the other two.
    void cardBalance_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("currency");
        // The card says MZN and the balance USD; the balance's own currency wins.
        QTest::newRow("an object, whatever the card's currency")
            << QByteArray(R"({"currency":"MZN","balance":{"amount":48250.75,"currency":"USD"}})") << "48250.75"
            << "USD";
        QTest::newRow("a plain number, with the card's currency")
            << QByteArray(R"({"currency":"MZN","balance":350.25})") << "350.25"
            << "MZN";
        QTest::newRow("a plain text") << QByteArray(R"({"currency":"MZN","balance":"350.00"})") << "350.00"
                                      << "MZN";
        // Amount and currency are settled separately: with no balance the amount is null, but the
        // currency is still filled from the card.
        QTest::newRow("absent: no amount, still the card's currency")
            << QByteArray(R"({"currency":"MZN"})") << QString() << "MZN";
        QTest::newRow("null") << QByteArray(R"({"currency":"MZN","balance":null})") << QString() << "MZN";
        // A double of this size moves in steps of 1/64, so .54 would be held as .546875 and come
        // back as .55. The digits must therefore stay text all the way from the reply to the
        // member.
        QTest::newRow("a large amount with exact cents")
            << QByteArray(R"({"currency":"MZN","balance":{"amount":98765432109876.54,"currency":"MZN"}})")
            << "98765432109876.54"
            << "MZN";
        // Once the balance is an object, the card's currency is not used to fill the gap: the
        // result is no currency, not MZN.
        QTest::newRow("an object without a currency")
            << QByteArray(R"({"currency":"MZN","balance":{"amount":"1"}})") << "1" << QString();
    }
    void cardBalance()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, amount);
        QFETCH(QString, currency);
        for (const auto &[way, card] : bothWays<CardWrapper>(json)) {
            // The name of the way is printed when a model is missing, which tells the two readers
            // apart in the report.
            QVERIFY2(card, way);
            QCOMPARE(card->balanceAmount, amount);
            QCOMPARE(card->balanceCurrency, currency);
        }
    }

    // Only a number of exactly 16 characters is split into groups; the rows with 15 and 17 show
    // that its neighbours come back unchanged, masking stars included.
    void formattedCardNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("15 characters") << "512345*****1234"
                                       << "512345*****1234";
        // Groups of 3, 4, 4 and 5, not four groups of 4: kept as the bank's clients have always shown it.
        QTest::newRow("16 characters") << "512345******1234"
                                       << "512 345* **** *1234";
        QTest::newRow("17 characters") << "512345*******1234"
                                       << "512345*******1234";
        QTest::newRow("none") << QString() << QString();
    }
    void formattedCardNumber()
    {
        QFETCH(QString, number);
        QFETCH(QString, formatted);
        CardWrapper card;
        // The number is set directly, without a parse, since the format depends on this member
        // alone.
        card.cardNumber = number;
        QCOMPARE(card.formattedCardNumber(), formatted);
    }

    void movement()
    {
        QJsonObject object;
        fill(object, movementTexts, movementDates);
        // The object goes through two routes: handed over as it is, and written out as JSON text
        // that is decoded again and read in place. Both models must then match the same tables.
        for (const auto &model :
             {parsed<CardMovementWrapper>(object), readInPlace<CardMovementWrapper>(QJsonDocument(object).toJson())}) {
            QVERIFY(model);
            verify(*model, movementTexts, movementDates);
            // The time is checked apart to show that it is read with the day and is not shifted by
            // the Z of the text.
            QCOMPARE(model->transactionDate.time(), QTime(10, 20, 30));
        }
    }

    // Neither date is ever invalid: a missing or unreadable one is the distant past.
    void movementDatesNeverInvalid_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QDateTime>("transactionDate");
        QTest::addColumn<QDateTime>("requestDateTime");
        const QDateTime past = BaseWrapper::distantPast();
        // Built in local time: the text's 18:21 is expected as 18:21 on the local clock.
        const QDateTime read(QDate(2024, 5, 10), QTime(18, 21));
        QTest::newRow("both") << QByteArray(R"({"transactionDate":"2024-05-10T18:21:00.000Z",
            "requestDateTime":"2024-05-10T18:21:00.000Z"})")
                              << read << read;
        QTest::newRow("no transaction date")
            << QByteArray(R"({"requestDateTime":"2024-05-10T18:21:00.000Z"})") << past << read;
        QTest::newRow("neither") << QByteArray("{}") << past << past;
        QTest::newRow("nulls") << QByteArray(R"({"transactionDate":null,"requestDateTime":null})") << past << past;
        QTest::newRow("another format") << QByteArray(R"({"transactionDate":"2024-05-10 18:21:00",
            "requestDateTime":"10/05/2024"})")
                                        << past << past;
        // The number reaches the model as the text 20240510, which is not in the service format,
        // and an object is no date at all. Both count as unreadable and must not raise.
        QTest::newRow("not a text") << QByteArray(R"({"transactionDate":20240510,"requestDateTime":{}})") << past
                                    << past;
        // February 2024 has 29 days, so the 30th cannot be read and must not roll over into March.
        // The absent request date takes the same fallback.
        QTest::newRow("an impossible day")
            << QByteArray(R"({"transactionDate":"2024-02-30T10:00:00.000Z"})") << past << past;
    }
    void movementDatesNeverInvalid()
    {
        QFETCH(QByteArray, json);
        QFETCH(QDateTime, transactionDate);
        QFETCH(QDateTime, requestDateTime);
        CardMovementWrapper movement;
        movement.parseObject(objectOf(json));
        QCOMPARE(movement.transactionDate, transactionDate);
        QCOMPARE(movement.requestDateTime, requestDateTime);
    }

    void movementsPage_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("orderNumbers");
        QTest::addColumn<bool>("hasMore");
        // The null between the two movements is dropped, and the others keep the order in which
        // they were sent.
        QTest::newRow("a page with more") << QByteArray(R"({"cardMovements":[{"orderNumber":"35"},null,
            {"orderNumber":"34"}],"datePosition":"d","orderNumberPosition":"o","hasMore":true})")
                                          << QStringList{"35", "34"} << true;
        QTest::newRow("the last page") << QByteArray(R"({"cardMovements":[{"orderNumber":"1"}],"hasMore":false})")
                                       << QStringList{"1"} << false;
        // The flag is sent as the text "0" here and has to be read as false, although the text is
        // not empty.
        QTest::newRow("no movements") << QByteArray(R"({"cardMovements":[],"hasMore":"0"})") << QStringList() << false;
        // Without hasMore in the reply the page counts as the last one, so paging stops instead of
        // asking on.
        QTest::newRow("one object for a list")
            << QByteArray(R"({"cardMovements":{"orderNumber":"9"}})") << QStringList{"9"} << false;
        QTest::newRow("no list") << QByteArray("{}") << QStringList() << false;
    }
    void movementsPage()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, orderNumbers);
        QFETCH(bool, hasMore);
        // Made as a shared pointer so that it can stand in one list with the page read in place,
        // and the same checks run on both.
        auto fromQtJson = std::make_shared<CardMovementsWrapper>();
        fromQtJson->parseObject(objectOf(json));
        for (const auto &page : {fromQtJson, readInPlace<CardMovementsWrapper>(json)}) {
            QVERIFY(page);
            // Gathering the order numbers compares count, order and content in one step. It also
            // follows each pointer, so a null entry left in the list would not go unnoticed.
            QStringList read;
            for (const auto &movement : std::as_const(page->cardMovements))
                read.append(movement->orderNumber);
            QCOMPARE(read, orderNumbers);
            QCOMPARE(page->hasMore, hasMore);
        }
    }

    void movementsPageCursor()
    {
        CardMovementsWrapper page;
        // Both parts of the cursor stay text as received. Read as a number, 000016 would become 16
        // and lose its leading zeros.
        page.parseObject(objectOf(R"({"datePosition":"2024-05-01T00:00:00.000Z","orderNumberPosition":"000016"})"));
        QCOMPARE(page.datePosition, QStringLiteral("2024-05-01T00:00:00.000Z"));
        QCOMPARE(page.orderNumberPosition, QStringLiteral("000016"));
    }

    void transactionCode()
    {
        QJsonObject object;
        // The empty braces mean that this record has no date fields to fill.
        fill(object, codeTexts, {});
        const auto model = parsed<CardTransactionCodeWrapper>(object);
        QVERIFY(model);
        verify(*model, codeTexts, {});
    }

    void topUp()
    {
        QJsonObject object;
        fill(object, topUpTexts, {});
        // One key fills both creationDate and stateDate. The text made for 9 has to give 9 March
        // 2016, and the second date is then compared with the first.
        object.insert("operationDate", dateText(9));
        const auto model = parsed<CardTopUpFlexResponseWrapper>(object);
        QVERIFY(model);
        verify(*model, topUpTexts, {});
        QCOMPARE(model->creationDate.date(), QDate(2016, 3, 9));
        QCOMPARE(model->stateDate, model->creationDate);
    }

    void topUpAmount_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("currency");
        // The nested currency wins over the top-level one, as with a card's balance. The zero at
        // the end of 150.50 must survive, which it does only because the decoder keeps a number as
        // it was written; a double would give 150.5.
        QTest::newRow("an object") << QByteArray(R"({"currency":"MZN","amount":{"amount":150.50,"currency":"USD"}})")
                                   << "150.50"
                                   << "USD";
        QTest::newRow("a scalar") << QByteArray(R"({"currency":"MZN","amount":150.50})") << "150.50"
                                  << "MZN";
        // No amount leaves the member blank, while the top-level currency is still read.
        QTest::newRow("absent") << QByteArray(R"({"currency":"MZN"})") << QString() << "MZN";
    }
    void topUpAmount()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, amount);
        QFETCH(QString, currency);
        CardTopUpFlexResponseWrapper topUp;
        topUp.parseObject(objectOf(json));
        QCOMPARE(topUp.amount, amount);
        QCOMPARE(topUp.currency, currency);
    }

    // Both dates are invalid when the reply has no operationDate. There is no distant past here,
    // unlike in a card movement, so users of a top-up have to ask isValid().
    void topUpWithoutOperationDate()
    {
        CardTopUpFlexResponseWrapper topUp;
        topUp.parseObject(objectOf(R"({"operationId":"O1"})"));
        QVERIFY(!topUp.creationDate.isValid());
        QVERIFY(!topUp.stateDate.isValid());
    }

    // Description and type can come from the nested file type or from the document itself. The
    // file type's value is used when there is one, otherwise the document's own, and this is
    // decided for each member separately. The title comes only from the file type.
    void lirraDocument_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("necessary");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("type");
        QTest::newRow("the file type's values") << QByteArray(R"({"obligatory":true,"lirraFileTypeView":
            {"title":"Bilhete","description":"Do avião","type":"TICKET"}})")
                                                << true << "Bilhete"
                                                << "Do avião"
                                                << "TICKET";
        // Both levels have a description and a type, and the nested ones are kept. The title is
        // blank because this file type has none, and "1" counts as true.
        QTest::newRow("both: the file type's kept") << QByteArray(R"({"obligatory":"1","description":"own",
            "type":"OWN","lirraFileTypeView":{"description":"Do avião","type":"TICKET"}})")
                                                    << true << QString() << "Do avião"
                                                    << "TICKET";
        // A file type that is present but holds only a title gives that title, while the other two
        // fall back to "own" and "OWN".
        QTest::newRow("the file type without them: the document's own")
            << QByteArray(R"({"obligatory":false,"description":"own","type":"OWN","lirraFileTypeView":
            {"title":"Reserva"}})")
            << false << "Reserva"
            << "own"
            << "OWN";
        // A null in the file type counts as absent and does not blank out the document's own
        // value. Without obligatory, the document is not necessary.
        QTest::newRow("the file type's null: the document's own")
            << QByteArray(R"({"description":"own","type":"OWN","lirraFileTypeView":{"description":null,"type":null}})")
            << false << QString() << "own"
            << "OWN";
        QTest::newRow("no file type: the document's own, no title")
            << QByteArray(R"({"description":"own","type":"OWN"})") << false << QString() << "own"
            << "OWN";
        QTest::newRow("nothing") << QByteArray("{}") << false << QString() << QString() << QString();
    }
    void lirraDocument()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, necessary);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QString, type);
        for (const auto &[way, document] : bothWays<CardLirraDocumentWrapper>(json)) {
            QVERIFY2(document, way);
            QCOMPARE(document->isNecessary(), necessary);
            QCOMPARE(document->title, title);
            QCOMPARE(document->documentDescription, description);
            QCOMPARE(document->type, type);
        }
    }

    void lirraReason()
    {
        // No decoded() is needed here, since objectOf already gives numbers as text. Of the three
        // entries in the file list the null is dropped, which puts BOOKING at index 1 and makes
        // the count 2.
        const auto reason = BaseWrapper::parse<CardLirraReasonWrapper>(objectOf(R"({"name":"TRAVEL",
            "description":"Viagem","amountLimit":"5000.00","lirraRequestReasonNecessaryFileViews":[
            {"obligatory":true,"lirraFileTypeView":{"type":"TICKET"}},null,{"type":"BOOKING"}]})"));
        QVERIFY(reason);
        QCOMPARE(reason->name, QStringLiteral("TRAVEL"));
        QCOMPARE(reason->reasonDescription, QStringLiteral("Viagem"));
        QCOMPARE(reason->amountLimit, QStringLiteral("5000.00"));
        QCOMPARE(reason->necessaryDocuments.size(), 2);
        QVERIFY(reason->necessaryDocuments.at(0)->isNecessary());
        QCOMPARE(reason->necessaryDocuments.at(1)->type, QStringLiteral("BOOKING"));
    }

    void lirraRequest()
    {
        QJsonObject object;
        fill(object, requestTexts, requestDates);
        // One key fills both cardNumber and destinationCard, so it is added by hand and both
        // members are checked.
        object.insert("destinationCard", "637095******2210");
        object.insert("files", QJsonArray{QJsonObject{{"type", "TICKET"}}});
        const auto model = parsed<CardLirraRequestResponseWrapper>(object);
        QVERIFY(model);
        verify(*model, requestTexts, requestDates);
        QCOMPARE(model->cardNumber, QStringLiteral("637095******2210"));
        QCOMPARE(model->destinationCard, QStringLiteral("637095******2210"));
        QCOMPARE(model->files.size(), 1);
        QCOMPARE(model->files.first()->type, QStringLiteral("TICKET"));

        // A single file may come as a bare object and still has to give a list of one.
        CardLirraRequestResponseWrapper oneFile;
        oneFile.parseObject(objectOf(R"({"files":{"type":"TICKET"}})"));
        QCOMPARE(oneFile.files.size(), 1);
    }

    void lirraTopUp()
    {
        QJsonObject object;
        fill(object, lirraTopUpTexts, {});
        // The nested object is filled before it is inserted, because insert() stores its own
        // value: keys added to cardView afterwards would not reach the reply.
        QJsonObject cardView;
        fill(cardView, lirraCardViewTexts, {});
        object.insert("cardView", cardView);
        const auto model = parsed<CardLirraTopUpResponseWrapper>(object);
        QVERIFY(model);
        verify(*model, lirraTopUpTexts, {});
        // The same model is checked against the second table, which would fail if the two ids were
        // mixed up.
        verify(*model, lirraCardViewTexts, {});
    }

    void lirraUpload()
    {
        // The id is sent as the number 17 and must be kept as the text "17". Both values lie
        // inside lirraFileView, and fileName fills the member spelled filename.
        const auto upload = parsed<CardLirraUploadWrapper>(
            QJsonObject{{"lirraFileView", QJsonObject{{"id", 17}, {"fileName", "file.png"}}}});
        QVERIFY(upload);
        QCOMPARE(upload->fileId, QStringLiteral("17"));
        QCOMPARE(upload->filename, QStringLiteral("file.png"));
    }
};

NORVIK_TEST_MAIN(TestCardRecords)
} // namespace TestCardRecordsScope
#include "TestCardRecords.moc"
