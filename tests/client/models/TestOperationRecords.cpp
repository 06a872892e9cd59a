// The operation records read from replies with the cases their servers send: absent keys, nested objects where
// text is expected, numbers and flags as text, batch files; and the client-side group of pending operations.
#include "support/ModelFixture.h"
#include "support/TestRegistry.h"

#include "client/core/NumberFreeJson.h"
#include "client/models/operations/BatchOperationFileWrapper.h"
#include "client/models/operations/OperationResponse.h"
#include "client/models/operations/OperationSigningMemberWrapper.h"
#include "client/models/operations/OperationSigningResultWrapper.h"
#include "client/models/operations/OperationStatusWrapper.h"
#include "client/models/operations/OperationTypeWrapper.h"
#include "client/models/operations/OperationsWrapper.h"
#include "client/models/operations/PendingOperationGroupWrapper.h"
#include "client/models/operations/PendingOperationResponse.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "client/models/profile/ChannelWrapper.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"

#include <QTest>

namespace TestOperationRecordsScope {

using namespace Qt::StringLiterals;

// The object as the reply decoder hands it over: numbers and flags as text, as written.
QJsonObject reply(const char *json)
{
    // toObject() yields an empty object when the value is of another kind, so a mistyped reply in
    // a test shows up as absent fields.
    Error error;
    return NumberFreeJson::parse(json, &error).toObject();
}

// Starts from a default-constructed model and calls parseObject directly, so a field whose key is
// absent keeps whatever value the model starts with or sets for a missing key. The model type must
// be default-constructible and returnable by value.
template <class Model>
Model parsed(const char *json)
{
    Model model;
    model.parseObject(reply(json));
    return model;
}

// QString treats null and empty as equal when compared, so a plain QCOMPARE could not tell them
// apart. Spelling null as "(null)" makes the difference visible.
QString shown(const QString &text)
{
    return text.isNull() ? u"(null)"_s : text;
}

// Only the day is kept, so 2024-05-06T16:40:00.000Z becomes 2024-05-06 and the time of day goes
// unchecked. An invalid date, from an absent or unreadable value, becomes "(none)".
QString shown(const QDateTime &date)
{
    return date.isValid() ? date.date().toString(Qt::ISODate) : u"(none)"_s;
}

// An operation of the history as "name=value" texts, in the record's key order.
QStringList fields(const OperationsWrapper &operation)
{
    // The order here must match the expected lists in historyOperation_data(), since lists are
    // compared entry by entry. The type is written as identifier/number, so "12" gives 12/12 and
    // "ABC" gives ABC/0. A missing nested object shows as "(none)", while a missing text shows as
    // "(null)".
    return {u"identifier="_s + shown(operation.identifier),
            u"operationType="_s
                + (operation.operationType
                       ? operation.operationType->identifier + u'/' + QString::number(operation.operationType->typeId)
                       : u"(none)"_s),
            u"operationDescription="_s + shown(operation.operationDescription),
            u"stateId="_s + shown(operation.stateId),
            u"stateDescription="_s + shown(operation.stateDescription),
            u"channel="_s + (operation.channel ? shown(operation.channel->channelDescription) : u"(none)"_s),
            u"startDate="_s + shown(operation.startDate),
            u"endDate="_s + shown(operation.endDate),
            u"hasReceipt="_s + (operation.hasReceipt() ? u"true"_s : u"false"_s)};
}

// Sets just the identifier and the selection, which is what the group tests look at. The shared
// pointer lets a test keep hold of the very object it adds to a group and recognise it later.
std::shared_ptr<PendingOperationWrapper> pending(const QString &id, bool selected = false)
{
    auto operation = std::make_shared<PendingOperationWrapper>();
    operation->operationId = id;
    operation->selected = selected;
    return operation;
}

// Marks selected operations with a star and keeps the group's order: an unselected O1 followed by
// a selected O2 gives "O1", "O2*".
QStringList idsOf(const PendingOperationGroupWrapper &group)
{
    QStringList ids;
    for (const auto &operation : group.operations)
        ids.append(operation->operationId + (operation->selected ? u"*"_s : QString()));
    return ids;
}

// Most tests come in pairs: a slot ending in _data fills a table, and Qt Test runs the slot of the
// same name once per row. The reply tests decode JSON with reply(), so models see numbers and
// flags as text, while the group tests build their operations with pending() and involve no JSON.
class TestOperationRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void historyOperation_data()
    {
        // Column names and types must match the QFETCH lines in the test slot, and the columns
        // have to be added before the first row.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("expected");

        // The numeric ids 77 and 1 are expected as the texts "77" and "1", because the decoder
        // passes numbers on as text.
        QTest::newRow("every key") << QByteArray(
            R"({"id": 77, "operation": {"id": "12", "name": "Transferência para Ana"},
                             "state": {"id": 1, "description": "Executada"},
                             "channel": {"id": "2", "description": "Mobile"},
                             "startDate": "2024-05-06T16:40:00.000Z", "endDate": "2024-05-07T08:00:00.000Z",
                             "hasReceipt": true})")
                                   << QStringList{"identifier=77",
                                                  "operationType=12/12",
                                                  "operationDescription=Transferência para Ana",
                                                  "stateId=1",
                                                  "stateDescription=Executada",
                                                  "channel=Mobile",
                                                  "startDate=2024-05-06",
                                                  "endDate=2024-05-07",
                                                  "hasReceipt=true"};
        // Without "state" both state fields stay null, and without "channel" there is no channel
        // object at all. "ABC" is kept as the identifier, but its number is 0 as it cannot be
        // converted. A missing "hasReceipt" counts as false.
        QTest::newRow("no state, no channel, no dates")
            << QByteArray(R"({"id": "O1", "operation": {"id": "ABC", "name": "Outra"}})")
            << QStringList{"identifier=O1",    "operationType=ABC/0",     "operationDescription=Outra",
                           "stateId=(null)",   "stateDescription=(null)", "channel=(none)",
                           "startDate=(none)", "endDate=(none)",          "hasReceipt=false"};
        // An operation given as plain text yields neither a type nor a description, because both
        // come from the nested object. The day/month/year date is not accepted and leaves
        // startDate invalid.
        QTest::newRow("operation as text, state without description, a date in another format")
            << QByteArray(R"({"operation": "TRANSFER", "state": {"id": "3"}, "startDate": "06/05/2024",
                             "hasReceipt": false})")
            << QStringList{"identifier=(null)", "operationType=(none)",    "operationDescription=(null)",
                           "stateId=3",         "stateDescription=(null)", "channel=(none)",
                           "startDate=(none)",  "endDate=(none)",          "hasReceipt=false"};
    }
    void historyOperation()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, expected);
        QCOMPARE(fields(parsed<OperationsWrapper>(json.constData())), expected);
    }

    void operationTypeNumber_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("typeId");
        // Text and number forms of an id must give the same kind of result. Zero stands for both
        // an absent id and one that is not a number, so typeId alone cannot tell these two cases
        // apart.
        QTest::newRow("text 12") << QByteArray(R"({"id": "12"})") << qint64(12);
        QTest::newRow("number 74") << QByteArray(R"({"id": 74})") << qint64(74);
        QTest::newRow("ABC") << QByteArray(R"({"id": "ABC"})") << qint64(0);
        QTest::newRow("absent") << QByteArray("{}") << qint64(0);
    }
    void operationTypeNumber()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, typeId);
        QCOMPARE(parsed<OperationTypeWrapper>(json.constData()).typeId, typeId);
    }

    void historyPage_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("hasMore");
        // "hasMore" is accepted as true or as the text "1", and its absence means there is no
        // further page.
        QTest::newRow("hasMore true") << QByteArray(R"({"customerOperations": [{"id": "1"}, {"id": "2"}],
                                                       "hasMore": true})")
                                      << 2 << true;
        QTest::newRow("hasMore \"1\"") << QByteArray(R"({"customerOperations": [{"id": "1"}], "hasMore": "1"})") << 1
                                       << true;
        QTest::newRow("hasMore false") << QByteArray(R"({"customerOperations": [], "hasMore": false})") << 0 << false;
        // The list has two entries but the count is 1: a null entry is skipped and does not become
        // an empty operation.
        QTest::newRow("hasMore absent") << QByteArray(R"({"customerOperations": [{"id": "1"}, null]})") << 1 << false;
    }
    void historyPage()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, count);
        QFETCH(bool, hasMore);
        const auto page = parsed<OperationResponse>(json.constData());
        QCOMPARE(page.operations.size(), count);
        QCOMPARE(page.hasMore(), hasMore);
    }

    void status()
    {
        // The id is sent as the number 2 and compared as text, since the identifier field is a
        // string.
        const auto status =
            parsed<OperationStatusWrapper>(R"({"id": 2, "name": "PENDING", "description": "Pendente"})");
        QCOMPARE(status.identifier, u"2"_s);
        QCOMPARE(status.name, u"PENDING"_s);
        QCOMPARE(status.statusDescription, u"Pendente"_s);
    }

    void pendingOperationReadsEveryKey()
    {
        using Texts = ModelFixture::TextFields<PendingOperationWrapper>;
        // Several keys and fields have different names: the "originAccount" keys fill the
        // sourceAccount fields and balance, "errorMessage" fills motive, and "typeDescription"
        // fills operationTypeDescription. Keys that are nested, flags or read into two fields are
        // checked one by one further down.
        const Texts texts{{u"id"_s, &PendingOperationWrapper::operationId},
                          {u"channel"_s, &PendingOperationWrapper::channel},
                          {u"originAccountId"_s, &PendingOperationWrapper::sourceAccountId},
                          {u"originAccountNumber"_s, &PendingOperationWrapper::sourceAccountNumber},
                          {u"originAccountDescription"_s, &PendingOperationWrapper::sourceAccountDescription},
                          {u"originAccountBalance"_s, &PendingOperationWrapper::balance},
                          {u"destinationAccountDescription"_s, &PendingOperationWrapper::destinationTypeDescription},
                          {u"beneficiaryName"_s, &PendingOperationWrapper::beneficiaryName},
                          {u"operationDescription"_s, &PendingOperationWrapper::operationDescription},
                          {u"typeDescription"_s, &PendingOperationWrapper::operationTypeDescription},
                          {u"errorMessage"_s, &PendingOperationWrapper::motive}};
        const ModelFixture::DateFields<PendingOperationWrapper> dates{
            {u"createDate"_s, &PendingOperationWrapper::creationDate}};
        // This part goes through reply() so that its numbers and flags become text, as in a real
        // reply. fill() then adds the table's keys to the same object. The two sets of keys do not
        // overlap, so neither overwrites the other.
        QJsonObject object = reply(R"({"amount": {"amount": 10.5, "currency": "MZN"},
            "operationTypeId": "T1", "dependentOnMe": true, "dependentOnOthers": true, "bulkOperation": false,
            "signatureList": [{"name": "Ana"}, {"name": "Rui"}]})");
        ModelFixture::fill(object, texts, dates);
        PendingOperationWrapper operation;
        operation.parseObject(object);
        ModelFixture::verify(operation, texts, dates);
        QCOMPARE(operation.amount, u"10.50"_s); // the decoder writes 2 to 5 decimals
        QCOMPARE(operation.currency, u"MZN"_s);
        // The object has no "batchFileSubmission", so the batch pointer must stay null.
        QVERIFY(!operation.batchOperation);
        // A single key, "operationTypeId", feeds both destinationType and operationType.
        QCOMPARE(operation.destinationType, u"T1"_s);
        QCOMPARE(operation.operationType, u"T1"_s);
        QVERIFY(operation.needsOwnSignature);
        QVERIFY(operation.needsOtherSignatures);
        QVERIFY(!operation.bulkOperation);
        // Two signers go in and the last must be Rui, which checks the order of the list as well
        // as its size.
        QCOMPARE(operation.signatureList.size(), 2);
        QCOMPARE(operation.signatureList.last()->name, u"Rui"_s);
        // Neither selected nor schedulingType gets a value from this reply, so both must still
        // have their defaults.
        QVERIFY(!operation.selected);
        QCOMPARE(operation.schedulingType, 0u);
    }

    void pendingAmount_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("entryCount");
        // When a batch file is present its total replaces the operation's own amount: 900 wins
        // over 10. Whole numbers keep their form, so 10 stays "10", whereas 10.5 elsewhere becomes
        // "10.50".
        QTest::newRow("a batch file's total") << QByteArray(R"({"amount": {"amount": 10},
            "batchFileSubmission": {"totalAmount": 900, "entryCount": 42, "originalFileName": "salarios.csv"}})")
                                              << u"900"_s << u"42"_s;
        QTest::newRow("no batch file") << QByteArray(R"({"amount": {"amount": 10}})") << u"10"_s << QString();
        // A batch file without a total leaves the amount null. There is no fallback to the 10 in
        // "amount", although the entry count is still read.
        QTest::newRow("a batch file without a total") << QByteArray(R"({"amount": {"amount": 10},
            "batchFileSubmission": {"entryCount": 3}})")
                                                      << QString() << u"3"_s;
        // The amount is read from inside an object, so a bare "10" in its place gives null.
        QTest::newRow("amount as text") << QByteArray(R"({"amount": "10"})") << QString() << QString();
    }
    void pendingAmount()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, amount);
        QFETCH(QString, entryCount);
        const auto operation = parsed<PendingOperationWrapper>(json.constData());
        // Both sides pass through shown(), so an amount that is empty but not null fails where
        // null is expected.
        QCOMPARE(shown(operation.amount), shown(amount));
        // The batch pointer is null when the reply has no batch file, so it is tested before
        // entryCount is read, and an empty text stands in for the count.
        QCOMPARE(operation.batchOperation ? operation.batchOperation->entryCount : QString(), entryCount);
    }

    void signer_data()
    {
        // The weight is kept twice: weightDescription holds the text as it arrived and weight
        // holds the number converted from it. The rows check that the two agree, or that the
        // number is 0 when the text cannot be converted.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("weightDescription");
        QTest::addColumn<float>("weight");
        QTest::addColumn<bool>("isUser");
        QTest::addColumn<QString>("date");
        // The decoder writes the number 33.5 as "33.50", while the same value sent as text in the
        // next row stays "33.5". Both convert to the float 33.5. Without "me" the signer is not
        // the user.
        QTest::newRow("33.5 as a number, no me")
            << QByteArray(R"({"name": "Ana", "weight": 33.5})") << u"33.50"_s << 33.5f << false << u"(none)"_s;
        QTest::newRow("33.5 as text") << QByteArray(R"({"weight": "33.5"})") << u"33.5"_s << 33.5f << false
                                      << u"(none)"_s;
        QTest::newRow("me, signed") << QByteArray(R"({"weight": "50", "me": true,
                                                     "signDate": "2024-05-09T10:00:00.000Z"})")
                                    << u"50"_s << 50.0f << true << u"2024-05-09"_s;
        QTest::newRow("weight 0") << QByteArray(R"({"weight": 0, "me": false})") << u"0"_s << 0.0f << false
                                  << u"(none)"_s;
        // The unreadable text survives in weightDescription while weight becomes 0, the same
        // number that a real weight of 0 gives.
        QTest::newRow("weight not a number")
            << QByteArray(R"({"weight": "muito"})") << u"muito"_s << 0.0f << false << u"(none)"_s;
    }
    void signer()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, weightDescription);
        QFETCH(float, weight);
        QFETCH(bool, isUser);
        QFETCH(QString, date);
        const auto member = parsed<OperationSigningMemberWrapper>(json.constData());
        QCOMPARE(member.weightDescription, weightDescription);
        QCOMPARE(member.weight, weight);
        QCOMPARE(member.isUser(), isUser);
        QCOMPARE(shown(member.date), date);
    }

    void signingResult_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("signedOnes");
        QTest::addColumn<QStringList>("failed");
        // Each list is wrapped twice: the operations sit in "signedOperationView" inside
        // "successfulList" or "failedList". Failed ones are written as id:message, so the row also
        // checks that the error text reaches motive.
        QTest::newRow("both lists") << QByteArray(R"({"successfulList": {"signedOperationView": [{"id": "O1"}]},
            "failedList": {"signedOperationView": [{"id": "O2", "errorMessage": "Saldo insuficiente"}]}})")
                                    << QStringList{"O1"} << QStringList{"O2:Saldo insuficiente"};
        // A missing list means no operations of that kind and must not disturb the other list,
        // whose order O1, O3 is kept.
        QTest::newRow("failedList absent") << QByteArray(R"({"successfulList": {"signedOperationView": [{"id": "O1"},
            {"id": "O3"}]}})") << QStringList{"O1", "O3"}
                                           << QStringList{};
        QTest::newRow("nothing") << QByteArray("{}") << QStringList{} << QStringList{};
    }
    void signingResult()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, signedOnes);
        QFETCH(QStringList, failed);
        const auto result = parsed<OperationSigningResultWrapper>(json.constData());
        QStringList signedIds;
        for (const auto &operation : result.sucessfulItems)
            signedIds.append(operation->operationId);
        // The failed list is flattened separately, with the reason joined to the id, so an
        // operation landing in the wrong list shows up in one of the two comparisons.
        QStringList failedIds;
        for (const auto &operation : result.failedItems)
            failedIds.append(operation->operationId + u':' + operation->motive);
        QCOMPARE(signedIds, signedOnes);
        QCOMPARE(failedIds, failed);
    }

    void pendingList()
    {
        // The weight reaches the model as the text "50" and must come out as the integer 50. The
        // reply also has a key literally named "data.list" with an empty array, which must not
        // replace the two entries of "list".
        const auto response = parsed<PendingOperationResponse>(
            R"({"defaultAccountWeight": 50, "list": [{"id": "O1"}, {"id": "O2"}], "data.list": []})");
        QCOMPARE(response.defaultAccountWeight, 50);
        QCOMPARE(response.list.size(), 2);
        // An empty reply gives an empty list.
        QCOMPARE(parsed<PendingOperationResponse>("{}").list.size(), 0);
    }

    void groupStartsFromItsFirstOperation()
    {
        auto first = pending(u"O1"_s);
        first->sourceAccountId = u"A1"_s;
        first->sourceAccountNumber = u"0001"_s;
        first->sourceAccountDescription = u"Conta"_s;
        first->balance = u"100.00"_s;
        first->currency = u"MZN"_s;
        // The constructor copies the account fields, balance and currency from the operation it is
        // given and also puts that operation in the list, which is why O1 comes first in the check
        // below.
        PendingOperationGroupWrapper group(first);
        QCOMPARE(group.sourceAccountId, u"A1"_s);
        QCOMPARE(group.sourceAccountNumber, u"0001"_s);
        QCOMPARE(group.sourceAccountDescription, u"Conta"_s);
        QCOMPARE(group.balance, u"100.00"_s);
        QCOMPARE(group.currency, u"MZN"_s);
        // The account state does not come from the operation and starts at 0.
        QCOMPARE(group.accountStateAfterOperation, 0u);
        // Adding O2 as selected makes the list "O1", "O2*", so the selected count is 1 out of two
        // operations.
        group.addOperation(pending(u"O2"_s, true));
        QCOMPARE(idsOf(group), (QStringList{"O1", "O2*"}));
        QCOMPARE(group.selectedOperationCount(), 1);

        // A group can also start empty and be filled through addOperation(). The operation O1 now
        // belongs to both groups, which shared ownership permits.
        PendingOperationGroupWrapper empty;
        empty.addOperation(first);
        QCOMPARE(idsOf(empty), QStringList{"O1"});
    }

    void groupRemovesByIdentifier_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QStringList>("left");
        // The group holds "first" (O1), O2, "later" (another O1), O3 and "later" once more.
        QTest::newRow("unknown id") << u"O9"_s << false << QStringList{"first", "O2", "later", "O3", "later"};
        // Two different objects carry O1, and the second of them is in the group twice. Removing
        // O1 picks that later object and drops both of its entries, leaving "first" in place even
        // though its id matches.
        QTest::newRow("a shared id: the later one goes, every entry of it")
            << u"O1"_s << true << QStringList{"first", "O2", "O3"};
        QTest::newRow("a single id") << u"O2"_s << true << QStringList{"first", "later", "O3", "later"};
    }
    void groupRemovesByIdentifier()
    {
        QFETCH(QString, id);
        QFETCH(bool, removed);
        QFETCH(QStringList, left);
        // The labels are needed because ids cannot separate "first" from "later": both are O1.
        // Each label is tied to one object, and the check below finds it by pointer.
        const QList<std::pair<QString, std::shared_ptr<PendingOperationWrapper>>> named{{u"first"_s, pending(u"O1"_s)},
                                                                                        {u"O2"_s, pending(u"O2"_s)},
                                                                                        {u"later"_s, pending(u"O1"_s)},
                                                                                        {u"O3"_s, pending(u"O3"_s)}};
        PendingOperationGroupWrapper group(named[0].second);
        // Index 2 appears twice on purpose. With the constructor's operation in front, the group
        // holds first, O2, later, O3, later, where both "later" entries are the same object.
        for (int i : {1, 2, 3, 2})
            group.addOperation(named[i].second);
        QCOMPARE(group.removeOperationWithId(id), removed);
        QStringList names;
        // Turns what is left back into labels by comparing pointers, not ids. std::as_const makes
        // the loop use const iterators, so a shared Qt list is not detached just by being read.
        for (const auto &operation : std::as_const(group.operations)) {
            for (const auto &[name, object] : named) {
                if (object == operation)
                    names.append(name);
            }
        }
        QCOMPARE(names, left);
    }

    void selectionIcon_data()
    {
        QTest::addColumn<QList<bool>>("selection");
        QTest::addColumn<QString>("icon");
        QTest::newRow("none of three") << QList<bool>{false, false, false} << u"icon-sign-selection-none"_s;
        QTest::newRow("two of three") << QList<bool>{true, false, true} << u"icon-sign-selection-partial"_s;
        QTest::newRow("all of three") << QList<bool>{true, true, true} << u"icon-sign-selection-full"_s;
        // With no operations, none and all are selected at the same time. The expected icon is
        // "none", so the zero case has to take precedence over the full one.
        QTest::newRow("an empty list") << QList<bool>{} << u"icon-sign-selection-none"_s;
    }
    void selectionIcon()
    {
        QFETCH(QList<bool>, selection);
        QFETCH(QString, icon);
        PendingOperationGroupWrapper group;
        // Every operation gets the same id, as only the selection flags matter for the icon.
        for (bool selected : selection)
            group.addOperation(pending(u"O"_s, selected));
        QCOMPARE(group.iconForSelectionState(), icon);
    }

    void accountState_data()
    {
        QTest::addColumn<quint64>("state");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("key");
        // Writing 2.0f / 3 forces a float division. With two integers the result would be 0 and
        // the expected grey would turn black.
        QTest::newRow("none") << quint64(0) << QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3)
                              << u"Aprovals.AccountState.None"_s;
        QTest::newRow("OK") << quint64(1) << QColor::fromRgbF(0, 0.66f, 0.26f) << u"Aprovals.AccountState.OK"_s;
        QTest::newRow("critical") << quint64(2) << QColor::fromRgbF(1, 0.64f, 0.24f)
                                  << u"Aprovals.AccountState.Critical"_s;
        QTest::newRow("negative") << quint64(3) << QColor::fromRgbF(1, 0, 0.1f) << u"Aprovals.AccountState.Negative"_s;
        // A state outside 0 to 3 must get the same grey and the same text as state 0.
        QTest::newRow("state 7") << quint64(7) << QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3)
                                 << u"Aprovals.AccountState.None"_s;
    }
    void accountState()
    {
        QFETCH(quint64, state);
        QFETCH(QColor, color);
        QFETCH(QString, key);
        PendingOperationGroupWrapper group;
        // The state is set directly on an empty group, so colour and text are shown to depend on
        // this field without any operations.
        group.accountStateAfterOperation = state;
        QCOMPARE(group.colorForAccountState(), color);
        QVERIFY(NVLocalized(key) != key); // the table has the text
        QCOMPARE(group.stringForAccountState(), NVLocalized(key));
    }

    void sampleFactories()
    {
        const auto sample = PendingOperationWrapper::dummyWrapper();
        bool number = false;
        // toInt() returns 0 for text that is not a number, and 0 lies inside the accepted range.
        // The flag is therefore needed to tell a real 0 from a failed conversion. The id is
        // checked by range only, with no exact value expected.
        const int id = sample->operationId.toInt(&number);
        QVERIFY(number && id >= 0 && id <= 9999);
        QCOMPARE(sample->sourceAccountNumber, u"1234123412341234"_s);
        QCOMPARE(sample->amount, u"5.55"_s);
        QCOMPARE(sample->balance, u"12.17"_s);
        // The plain sample has its signature flags set but an empty signer list. Signers are
        // expected from dummyDetails() below.
        QVERIFY(sample->needsOwnSignature && sample->needsOtherSignatures && sample->bulkOperation);
        QVERIFY(sample->signatureList.isEmpty());

        const auto details = PendingOperationWrapper::dummyDetails();
        QCOMPARE(details->transferType, u"Transferencia intrabancaria"_s);
        QCOMPARE(details->transferFrequency, u"Mensal"_s);
        QCOMPARE(details->alertType, u"SMS"_s);
        QCOMPARE(details->signatureList.size(), 5);
        // The first of the five sample signers must have a matching pair of number and text, 20
        // and "20", as a parsed signer would, along with a valid date.
        QCOMPARE(details->signatureList.first()->weight, 20.0f);
        QCOMPARE(details->signatureList.first()->weightDescription, u"20"_s);
        QVERIFY(details->signatureList.first()->date.isValid());
    }
};

// As the class name is unqualified, this line belongs inside the namespace, and the moc include
// has to follow the class definition.
NORVIK_TEST_MAIN(TestOperationRecords)
} // namespace TestOperationRecordsScope
#include "TestOperationRecords.moc"
