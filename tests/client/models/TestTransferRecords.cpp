// The transfer, category, motive, favourite and transfer-history records: one full reply each
// (support/ModelFixture.h), and the cases their servers send as data rows.
#include "client/core/NumberFreeJson.h"
#include "client/core/NumberFreeReply.h"
#include "client/models/operations/OperationTypeWrapper.h"
#include "client/models/profile/ChannelWrapper.h"
#include "client/models/transfers/CategoriesWrapper.h"
#include "client/models/transfers/FavoritesWrapper.h"
#include "client/models/transfers/MotivesWrapper.h"
#include "client/models/transfers/TransferWrapper.h"
#include "client/models/transfers/TransfersHistoryWrapper.h"
#include "platform/Error.h"
#include "support/ModelFixture.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QTest>

namespace TestTransferRecordsScope {

using namespace ModelFixture;

// Pairs each JSON key with the member it has to reach. fill() and verify() take the same table, so
// a key and its member are named in one place. amount, currency and the two flags stay out and are
// set by hand in transfer(), because the amount is nested there and the flags are no texts.
const TextFields<TransferWrapper> transferTexts{
    {"id", &TransferWrapper::transferId},
    {"operationId", &TransferWrapper::operationId},
    {"type", &TransferWrapper::type},
    {"state", &TransferWrapper::state},
    {"nib", &TransferWrapper::nib},
    {"iban", &TransferWrapper::iban},
    {"swift", &TransferWrapper::swift},
    {"originAccountNumber", &TransferWrapper::originAccount},
    {"destinationAccountNumber", &TransferWrapper::destinationAccount},
    {"description", &TransferWrapper::transferDescription},
    {"beneficiaryName", &TransferWrapper::beneficiaryName},
};
const DateFields<TransferWrapper> transferDates{{"operationDate", &TransferWrapper::operationDate}};

// The favourite and its operation need separate tables although they end up in one model: both
// objects have an "id", which goes to identifier here and to opId in operationTexts.
const TextFields<FavoritesWrapper> favoriteTexts{
    {"id", &FavoritesWrapper::identifier},
    {"alias", &FavoritesWrapper::alias},
    {"customerId", &FavoritesWrapper::customerId},
    {"orderNumber", &FavoritesWrapper::orderNumber},
};
const DateFields<FavoritesWrapper> favoriteDates{
    {"creationDate", &FavoritesWrapper::creationDate},
    {"updateDate", &FavoritesWrapper::updateDate},
};
// Within "customerOperationView".
const TextFields<FavoritesWrapper> operationTexts{
    {"description", &FavoritesWrapper::opDescription},
    {"id", &FavoritesWrapper::opId},
};
const DateFields<FavoritesWrapper> operationDates{{"startDate", &FavoritesWrapper::opStartDate}};

// The reply text as the reply decoder gives it: numbers and booleans as text.
QJsonObject replyObject(const QString &json)
{
    // toObject() gives an empty object for a value of another kind, so a row whose text is not an
    // object shows up as absent fields in the test that uses it.
    Error error;
    return NumberFreeJson::parse(json.toUtf8(), &error).toObject();
}

// A null text shows as "(null)", so that a missing value is told apart from an empty one.
QString shown(const QString &text)
{
    return text.isNull() ? QStringLiteral("(null)") : text;
}

// The tests share nothing but the constant tables above and build or fetch their own reply, so
// they can run singly and in any order.
class TestTransferRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transfer()
    {
        QJsonObject object;
        fill(object, transferTexts, transferDates);
        // The currency inside the amount has to win over the "USD" beside it. The number 150.5
        // comes out as text with two decimals, "150.50".
        object.insert("amount", QJsonObject{{"amount", 150.5}, {"currency", "MZN"}});
        object.insert("currency", "USD");
        object.insert("favoritable", true);
        object.insert("favorite", true);
        const auto model = BaseWrapper::parse<TransferWrapper>(decoded(object));
        QVERIFY(model);
        verify(*model, transferTexts, transferDates);
        QCOMPARE(model->amount, QStringLiteral("150.50"));
        QCOMPARE(model->currency, QStringLiteral("MZN"));
        QVERIFY(model->favoritable);
        QVERIFY(model->favorite);
        // The destination was sent as "destinationAccountNumber", which fills destinationAccount
        // and leaves this member null.
        QVERIFY(model->genericDestination.isNull());
    }

    // The amount's two forms, and which key an account comes from.
    void transferFields_data()
    {
        // The four expected columns hold what shown() writes, so "(null)" stands for a null text
        // and "" for an empty one.
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("originAccount");
        QTest::addColumn<QString>("destinationAccount");

        QTest::newRow("amount as an object")
            << R"({"amount": {"amount": 150.50, "currency": "MZN"}, "currency": "USD"})"
            << "150.50"
            << "MZN"
            << "(null)"
            << "(null)";
        QTest::newRow("amount as a number, the currency beside it") << R"({"amount": 99.95, "currency": "EUR"})"
                                                                    << "99.95"
                                                                    << "EUR"
                                                                    << "(null)"
                                                                    << "(null)";
        // An amount sent as text keeps its digits: "12.5" is not padded to "12.50", whereas the
        // number 150.5 becomes "150.50".
        QTest::newRow("amount as text") << R"({"amount": "12.5"})"
                                        << "12.5"
                                        << "(null)"
                                        << "(null)"
                                        << "(null)";
        QTest::newRow("amount object without a currency: not the top-level one")
            << R"({"amount": {"amount": "1.00"}, "currency": "USD"})"
            << "1.00"
            << "(null)"
            << "(null)"
            << "(null)";
        // A null amount is not an object, so the currency beside it still counts.
        QTest::newRow("amount null") << R"({"amount": null, "currency": "MZN"})"
                                     << "(null)"
                                     << "MZN"
                                     << "(null)"
                                     << "(null)";
        QTest::newRow("account numbers absent: the accounts as sent")
            << R"({"originAccount": "A1001", "genericDestination": "000300001234567890118"})"
            << "(null)"
            << "(null)"
            << "A1001"
            << "000300001234567890118";
        // The two destination keys differ in value and spacing, so a result taken from the
        // fallback key would show.
        QTest::newRow("account numbers present")
            << R"({"originAccountNumber": "00012345678901", "originAccount": "A1001",
                  "destinationAccountNumber": "00012345678902", "genericDestination": "0001 2345 6789 02"})"
            << "(null)"
            << "(null)"
            << "00012345678901"
            << "00012345678902";
        // The presence of the number key decides, not its content. An empty or, in the next row,
        // null number is taken as it is, and originAccount and genericDestination are not
        // consulted.
        QTest::newRow("account numbers present but empty: no fallback")
            << R"({"originAccountNumber": "", "originAccount": "A1001",
                  "destinationAccountNumber": "", "genericDestination": "00012345678902"})"
            << "(null)"
            << "(null)"
            << ""
            << "";
        QTest::newRow("account numbers null: no fallback") << R"({"originAccountNumber": null, "originAccount": "A1001",
                  "destinationAccountNumber": null, "genericDestination": "00012345678902"})"
                                                           << "(null)"
                                                           << "(null)"
                                                           << "(null)"
                                                           << "(null)";
    }
    void transferFields()
    {
        QFETCH(QString, json);
        // From Qt's JSON and where it lies in the decoded reply, as a call reads it.
        Error error;
        // The same text goes through both forms of parse(), which have to agree on the four
        // columns. reply is a named local, so it outlives the position that root() gives into it.
        const NumberFreeReply reply = NumberFreeReply::read(json.toUtf8(), &error);
        for (const auto &model : {BaseWrapper::parse<TransferWrapper>(replyObject(json)),
                                  BaseWrapper::parse<TransferWrapper>(reply.root())}) {
            QVERIFY(model);
            QTEST(shown(model->amount), "amount");
            QTEST(shown(model->currency), "currency");
            QTEST(shown(model->originAccount), "originAccount");
            QTEST(shown(model->destinationAccount), "destinationAccount");
        }
    }

    void categoryAndMotive()
    {
        // One object serves both records: they read the same two keys but keep the description in
        // members of different names. The numeric id 4 becomes the text "4".
        const QJsonObject object = decoded({{"id", 4}, {"description", "Outros"}});
        const auto category = BaseWrapper::parse<CategoriesWrapper>(object);
        QVERIFY(category);
        QCOMPARE(category->identifier, QStringLiteral("4"));
        QCOMPARE(category->categoryDescription, QStringLiteral("Outros"));
        const auto motive = BaseWrapper::parse<MotivesWrapper>(object);
        QVERIFY(motive);
        QCOMPARE(motive->identifier, QStringLiteral("4"));
        QCOMPARE(motive->motiveDescription, QStringLiteral("Outros"));
    }

    void favorite()
    {
        QJsonObject view;
        // The view is completed before it goes into the outer object, because
        // QJsonObject::insert() stores a value: later changes to view would not reach the reply.
        fill(view, operationTexts, operationDates);
        view.insert("operationType", QJsonObject{{"id", 7}, {"name", "Transferência"}});
        view.insert("channel", QJsonObject{{"id", 2}, {"name", "MOBILE"}});
        view.insert("parameters", QJsonArray{QJsonObject{{"name", "amount"}, {"value", 150.5}}, "loose", 3});
        QJsonObject object;
        fill(object, favoriteTexts, favoriteDates);
        object.insert("customerOperationView", view);

        const auto model = BaseWrapper::parse<FavoritesWrapper>(decoded(object));
        QVERIFY(model);
        verify(*model, favoriteTexts, favoriteDates);
        verify(*model, operationTexts, operationDates);
        // The operation type is flattened into two texts of the favourite, while the channel stays
        // a record of its own.
        QCOMPARE(model->opTypeId, QStringLiteral("7"));
        QCOMPARE(model->opName, QStringLiteral("Transferência"));
        QVERIFY(model->channel);
        QCOMPARE(model->channel->identifier, QStringLiteral("2"));
        QCOMPARE(model->channel->name, QStringLiteral("MOBILE"));
        // Kept as decoded, elements of any kind included.
        QCOMPARE(model->parameters.size(), 3);
        // Decoding reaches nested values too: the number 150.5 inside a parameter has already
        // become the text "150.50". On a JSON number toString() would give an empty text.
        QCOMPARE(model->parameters.at(0).toObject().value("value").toString(), QStringLiteral("150.50"));
        QCOMPARE(model->parameters.at(1).toString(), QStringLiteral("loose"));
    }

    void favoriteWithoutOperation_data()
    {
        QTest::addColumn<QString>("json");
        // An absent, null or wrongly typed view counts as no operation and must not cost the
        // favourite its own fields. In the last row the view is an object, but its parameters are
        // no list and have to read as an empty one.
        QTest::newRow("absent") << R"({"id": "F1", "alias": "Renda"})";
        QTest::newRow("null") << R"({"id": "F1", "alias": "Renda", "customerOperationView": null})";
        QTest::newRow("not an object") << R"({"id": "F1", "alias": "Renda", "customerOperationView": "O1"})";
        QTest::newRow("parameters not a list")
            << R"({"id": "F1", "alias": "Renda", "customerOperationView": {"parameters": {"name": "amount"}}})";
    }
    void favoriteWithoutOperation()
    {
        QFETCH(QString, json);
        const auto model = BaseWrapper::parse<FavoritesWrapper>(replyObject(json));
        QVERIFY(model);
        QCOMPARE(model->identifier, QStringLiteral("F1"));
        QCOMPARE(model->alias, QStringLiteral("Renda"));
        QVERIFY(!model->channel);
        QVERIFY(model->opDescription.isNull());
        QVERIFY(model->opId.isNull());
        QVERIFY(model->opName.isNull());
        QVERIFY(model->opTypeId.isNull());
        QVERIFY(!model->opStartDate.isValid());
        QVERIFY(model->parameters.isEmpty());
    }

    void transfersHistory()
    {
        QJsonObject entry;
        fill(entry, transferTexts, transferDates);
        // The null entry has to be dropped and the order kept: three elements give two records,
        // the filled one first and T2 second. An entry with nothing but an id is still a record.
        const QJsonObject object{{"type", QJsonObject{{"id", "1"}, {"name", "Transferência"}}},
                                 {"entries", QJsonArray{entry, QJsonValue(), QJsonObject{{"id", "T2"}}}}};
        const auto model = BaseWrapper::parse<TransfersHistoryWrapper>(decoded(object));
        QVERIFY(model);
        QVERIFY(model->type);
        // The id was sent as the text "1" and is compared as a number. The cast gives both sides
        // of QCOMPARE the same type.
        QCOMPARE(model->type->typeId, qint64(1));
        QCOMPARE(model->type->name, QStringLiteral("Transferência"));
        QCOMPARE(model->entries.size(), 2);
        verify(*model->entries.at(0), transferTexts, transferDates);
        QCOMPARE(model->entries.at(1)->transferId, QStringLiteral("T2"));
    }
};

NORVIK_TEST_GUILESS_MAIN(TestTransferRecords)
} // namespace TestTransferRecordsScope
#include "TestTransferRecords.moc"
