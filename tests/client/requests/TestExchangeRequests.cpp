/*
 * Sends currency, branch and cheque-book requests to a sandbox bank and compares what comes back
 * with fixed expectations. A test builds a request, callThrough runs it, and the assertions read
 * counts, model or server code from the resulting CallOutcome. Slots with a partner ending in
 * _data run once per row of that partner. Two kinds of refusal are kept apart: input the client
 * stops itself, seen as MissingRequiredValue with an empty server journal, and input the bank
 * turns down, seen as a server code. The expectations rest on the login done in initTest and on
 * the sandbox's own rates, branches and accounts.
 */
#include "CatalogueRows.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "client/models/exchange/BankCheckTypeWrapper.h"
#include "client/models/exchange/ForexResponseWrapper.h"
#include "client/models/exchange/ForexTableWrapper.h"
#include "client/models/exchange/ForexViewWrapper.h"
#include "client/models/exchange/ForexWrapper.h"
#include "client/requests/exchange/BranchListService.h"
#include "client/requests/exchange/ForexRequestService.h"
#include "client/requests/exchange/ForexTableService.h"
#include "client/requests/exchange/ForexValidateService.h"
#include "client/requests/exchange/IssueBankCheckService.h"
#include "client/requests/exchange/ListBankCheckTypesService.h"
#include "client/requests/exchange/SendMailBankCheckService.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestExchangeRequestsScope {

using CatalogueRows::make;

const QString mzn = QStringLiteral("MZN");
const QString usd = QStringLiteral("USD");
// Cheque orders charge this account in most rows. It takes book type "1" but not type "3", which
// the rows below use to tell a mismatched currency from a bad type.
const QString checking = QStringLiteral("A1001");
const QString nampula = QStringLiteral("0801");

// The "message" of the reply handed over whole, or of the failure's body.
QString messageOf(const CallOutcome &outcome)
{
    // Success and failure keep the reply in different places, so the choice is made here and
    // callers can compare accepted and refused rows with one assertion. A reply that is no object,
    // or has no textual "message", gives a null string.
    const std::optional<QJsonObject> reply =
        RestService::dictionary(outcome.successes() ? outcome.result() : outcome.error().responseObject());
    return reply ? reply->value(u"message").toString() : QString();
}

QStringList branchNames(const CallOutcome &outcome)
{
    // The order of the reply is kept, because the paging rows check which branch comes first.
    QStringList names;
    for (const auto &branch : listOf<BankBranchWrapper>(outcome))
        names.append(branch->name);
    return names;
}

// Exchange rates, branches and cheque books over pinned HTTPS, against the stand-in bank, after a real login.
class TestExchangeRequests : public SandboxTestCase
{
    Q_OBJECT

protected:
    // The accounts used below are judged from this customer's side: A1001 and A1003 are accepted
    // for her orders, while A2001 is answered with not_found.
    void initTest() override { QVERIFY(SandboxFixture::logIn(DemoCustomers::maria, DemoCustomers::mariaPassword)); }

private Q_SLOTS:
    void table_data()
    {
        // The column is a QVariant so that one type can carry no date at all, a real QDateTime, or
        // the malformed text that tableRefused passes.
        QTest::addColumn<QVariant>("date");
        QTest::newRow("today") << QVariant();
        QTest::newRow("a quotation date") << QVariant(QDateTime(QDate(2024, 5, 9), QTime(8, 0), Qt::LocalTime));
    }
    void table()
    {
        QFETCH(QVariant, date);
        const auto table = callThrough(std::make_shared<ForexTableService>(mzn, date)).model<ForexTableWrapper>();
        // Qt Test leaves the function when a check fails, so this one has to come before the
        // pointer is used.
        QVERIFY(table);
        QCOMPARE(table->originCurrency, mzn);
        QVERIFY(table->lastUpdateDate.isValid());
        QStringList typeOne;
        QStringList typeTwo;
        // The rows are split by type with their order kept, so the comparisons below pin both
        // which currencies are listed and their sequence.
        for (const auto &row : table->items)
            (row->type == u"1" ? typeOne : typeTwo).append(row->currency);
        // The extra parentheses stop the preprocessor from taking the commas inside the braces as
        // separators between macro arguments.
        QCOMPARE(typeOne, (QStringList{usd, u"EUR"_qs, u"ZAR"_qs, u"GBP"_qs}));
        // One rate per currency: the banknote rows are only those of currencies the table does not list.
        QCOMPARE(typeTwo, (QStringList{u"CNY"_qs}));

        // The comparisons above have already shown that the table is not empty, so first() and
        // last() have a row to return. The dollar is expected first and the yuan last.
        const ForexWrapper &dollar = *table->items.first();
        // The listed value is text and keeps its four decimals; the unit price is a number and
        // drops the trailing zeros, 64.2500 becoming 64.25.
        QCOMPARE(dollar.sellValue, QStringLiteral("64.2500"));
        QCOMPARE(dollar.sellSingleUnitPrice().toString(), QStringLiteral("64.25"));
        // The expected digits are 1 / 63.25 rounded at the 38th decimal. A double holds only about
        // 17 significant digits, so computing this price in floating point would fail here.
        QCOMPARE(dollar.buySingleUnitPrice().toString(), QStringLiteral("0.01581027667984189723320158102766798419"));
        // The bank does not buy yuan: no price, and no division by its zero.
        QCOMPARE(table->items.last()->buySingleUnitPrice().toString(), QStringLiteral("0"));
    }

    void tableRefused_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QVariant>("date");
        QTest::newRow("unknown currency") << "XXX" << QVariant();
        // The date goes in as plain text, so it reaches the request as it stands instead of being
        // a QDateTime that could be formatted properly.
        QTest::newRow("a date not in the service format") << mzn << QVariant(u"09/05/2024"_qs);
    }
    void tableRefused()
    {
        QFETCH(QString, currency);
        QFETCH(QVariant, date);
        const CallOutcome outcome = callThrough(std::make_shared<ForexTableService>(currency, date));
        // Exactly one failure is expected: a second report for the same call would fail the test
        // just as a missing one would.
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("invalid_request"));
    }

    // Amounts worked out exactly: value times the selling value the table lists to the cent, a 1.5% commission
    // to the cent, and their sum.
    void simulation_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("converted");
        QTest::addColumn<QString>("commission");
        QTest::addColumn<QString>("total");
        // 1234.56 x 64.25 = 79320.48 exactly; 1.5% of that is 1189.8072, rounded to 1189.81, and
        // the sum is 80510.29.
        QTest::newRow("dollars") << usd << "1234.56"
                                 << "79320.48"
                                 << "1189.81"
                                 << "80510.29";
        // This row fixes the order of rounding. 250.50 x 69.87 = 17502.435 becomes 17502.44, its
        // commission 262.5366 becomes 262.54, and the two add up to 17764.98. Rounding only once
        // at the end would give 17764.97. It also shows that a decimal comma is accepted.
        QTest::newRow("euros, a comma") << "EUR"
                                        << "250,50"
                                        << "17502.44"
                                        << "262.54"
                                        << "17764.98";
        QTest::newRow("rand") << "ZAR"
                              << "1000"
                              << "3500.00"
                              << "52.50"
                              << "3552.50";
    }
    void simulation()
    {
        QFETCH(QString, currency);
        QFETCH(QString, value);
        QFETCH(QString, converted);
        QFETCH(QString, commission);
        QFETCH(QString, total);
        const auto simulation =
            callThrough(std::make_shared<ForexValidateService>(mzn, currency, value)).model<ForexResponseWrapper>();
        QVERIFY(simulation);
        // The figures are text, so the trailing zeros count as well: "3500" would not match
        // "3500.00".
        QCOMPARE(simulation->buyBanknoteExchangeView->convertedValue, converted);
        QCOMPARE(simulation->comission, commission);
        QCOMPARE(simulation->totalOperationValue, total);
        QCOMPARE(simulation->destinationCurrency, currency);
        // The converted amount is read from the banknote purchase view alone; the other three
        // views only have to be present.
        QVERIFY(simulation->sellCurrencyExchangeView && simulation->buyCurrencyExchangeView
                && simulation->sellBanknoteExchangeView);
    }

    void simulationRefused_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("value");
        QTest::newRow("unknown currency") << "XXX"
                                          << "100";
        // Zero and 0.001 are well-formed numbers, so they pass the client's check on typed text
        // and it is the bank that refuses them, unlike the rows of typedAmountNotSent.
        QTest::newRow("zero") << usd << "0";
        QTest::newRow("below a cent") << usd << "0.001";
    }
    void simulationRefused()
    {
        QFETCH(QString, currency);
        QFETCH(QString, value);
        const CallOutcome outcome = callThrough(std::make_shared<ForexValidateService>(mzn, currency, value));
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("invalid_request"));
    }

    // A typed text that is not wholly one number is no amount: the call fails before anything is sent.
    void typedAmountNotSent_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("a word") << "cem";
        QTest::newRow("trailing letters") << "100abc";
        // Many number parsers would accept an exponent, a leading plus, "5." or ",5". The rows
        // hold the client to digits with, at most, one separator that has digits on both sides.
        QTest::newRow("exponent") << "1e30";
        QTest::newRow("empty") << "";
        QTest::newRow("space") << " ";
        QTest::newRow("two signs") << "+-1";
        QTest::newRow("two separators") << "1.2.3";
        QTest::newRow("a plus sign") << "+7";
        QTest::newRow("a separator without decimals") << "5.";
        QTest::newRow("decimals without units") << ",5";
    }
    void typedAmountNotSent()
    {
        QFETCH(QString, value);
        // Traffic from before this point, the login included, must not count, or the empty-journal
        // check at the end would say nothing about these two calls.
        m_sandbox->server().clearJournal();
        const CallOutcome simulation = callThrough(std::make_shared<ForexValidateService>(mzn, usd, value));
        const CallOutcome order = callThrough(std::make_shared<ForexRequestService>(mzn, usd, value, nampula));
        // The simulation and the order take the same typed value and must reject it alike. The
        // list holds pointers, so the outcomes are not copied.
        for (const CallOutcome *outcome : {&simulation, &order}) {
            QCOMPARE(outcome->failures(), 1);
            QCOMPARE(outcome->error().code(), qint64(RestService::MissingRequiredValue));
        }
        // The error code alone would not show that the request stayed on this side; the empty
        // journal does.
        QVERIFY(m_sandbox->server().journal().isEmpty());
    }

    // These rows feed currencyRequest, which stands after the next test. Qt Test pairs the two by
    // name, so their distance does not matter, but renaming one without the other would break the
    // link.
    void currencyRequest_data()
    {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::newRow("an existing branch") << nampula << true
                                            << "O pedido de 100,00 USD foi registado. Pode levantá-lo na Agência "
                                               "Nampula Muahivire.";
        QTest::newRow("an unknown branch") << "9999" << false << "A agência indicada não existe.";
        // A null branch is answered with the same text as the unknown code 9999.
        QTest::newRow("no branch") << QString() << false << "A agência indicada não existe.";
    }

    // Typed values are sent as typed; the bank bounds them.
    void currencyRequestValueIsBounded_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("accepted");
        // The limit lies between this row and the last one: 999999999999,99 is accepted, and one
        // cent more, 1000000000000, is refused.
        QTest::newRow("twelve digits") << "999999999999,99" << true;
        // 10^20 is beyond the range of a 64-bit integer, whose unsigned maximum is about 1.8 x
        // 10^19, so it must be refused and not wrap round to an acceptable amount.
        QTest::newRow("10^20") << "100000000000000000000" << false;
        QTest::newRow("thirteen digits") << "1000000000000" << false;
    }
    void currencyRequestValueIsBounded()
    {
        QFETCH(QString, value);
        QFETCH(bool, accepted);
        const CallOutcome outcome = callThrough(std::make_shared<ForexRequestService>(mzn, usd, value, nampula));
        QCOMPARE(outcome.calls(), 1);
        // The flag doubles as the expected count: true asks for one success, false for none.
        QCOMPARE(outcome.successes(), int(accepted));
        if (!accepted)
            QCOMPARE(outcome.serverCode(), QStringLiteral("invalid_request"));
    }
    void currencyRequest()
    {
        QFETCH(QString, branch);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        // The amount is typed as "100", while the accepted row expects "100,00 USD" in the answer,
        // so the wording comes from the reply and not from an echo of the input.
        const CallOutcome outcome = callThrough(std::make_shared<ForexRequestService>(mzn, usd, u"100"_qs, branch));
        QCOMPARE(outcome.successes(), int(accepted));
        QCOMPARE(messageOf(outcome), message);
    }

    void branches_data()
    {
        // The column holds a factory, not a request. Qt Test fills the rows before it runs the
        // test itself, so the request is only built when the test calls make().
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::newRow("all") << make<BranchListService>() << 13 << "Agência Maputo Baixa";
        // The arguments are the page size and the page number, counted from 1. Thirteen branches
        // in pages of five give 5, 5 and 3, so page 3 is the last one and page 4 is an empty list,
        // not an error.
        QTest::newRow("first page") << make<BranchListService>(5, 1) << 5 << "Agência Maputo Baixa";
        QTest::newRow("last page") << make<BranchListService>(5, 3) << 3 << "Agência Gurúè";
        QTest::newRow("past the end") << make<BranchListService>(5, 4) << 0 << QString();
    }
    void branches()
    {
        // The local make hides the function template of the same name for the rest of this
        // function.
        QFETCH(MakeRequest, make);
        QFETCH(int, count);
        QFETCH(QString, first);
        const QStringList names = branchNames(callThrough(make()));
        QCOMPARE(names.size(), count);
        // value(0) gives a null string for an empty list, which is what the row past the end
        // expects; first() must not be called on one.
        QCOMPARE(names.value(0), first);
    }

    void branchesCarryAccents()
    {
        const QStringList names = branchNames(callThrough(std::make_shared<BranchListService>()));
        // Only presence is checked, not position. On failure the whole list is printed, which
        // shows how a garbled accent arrived.
        for (const QString &name : {u"Agência Chókwè"_qs, u"Agência Beira Ponta Gêa"_qs, u"Agência Gurúè"_qs})
            QVERIFY2(names.contains(name), qPrintable(names.join(u", ")));
    }

    void pageOutOfBounds()
    {
        // A negative page is an error, whereas a page past the end is merely empty.
        const CallOutcome outcome = callThrough(std::make_shared<BranchListService>(5, -1));
        QCOMPARE(outcome.serverCode(), QStringLiteral("invalid_request"));
    }

    void chequeTypes()
    {
        const auto types = listOf<BankCheckTypeWrapper>(callThrough(std::make_shared<ListBankCheckTypesService>()));
        QCOMPARE(types.size(), 3);
        QCOMPARE(types.first()->identifier, QStringLiteral("1"));
        QCOMPARE(types.first()->checkTypeDescription, QStringLiteral("Livro de 25 cheques"));
        QCOMPARE(types.first()->quantityBatch, QStringLiteral("25"));
    }

    void chequeOrders_data()
    {
        // "ok" is this table's own marker for an accepted order; other values are compared with
        // the bank's error code as they are.
        QTest::addColumn<MakeRequest>("make");
        QTest::addColumn<QString>("code");
        const QString one = QStringLiteral("1");
        QTest::newRow("by e-mail") << make<SendMailBankCheckService>(checking, one, nampula, u"2"_qs, QString(), mzn)
                                   << "ok";
        // Type "3" is accepted for A1003 here and refused for A1001 two rows down, so the book
        // must fit the account and not just exist.
        QTest::newRow("issued") << make<IssueBankCheckService>(u"A1003"_qs, u"3"_qs, nampula, u"1"_qs, u"Urgente"_qs)
                                << "ok";
        // Ten books are the most one order may hold; the row with 11 marks the other side of that
        // limit.
        QTest::newRow("the most books of one order")
            << make<SendMailBankCheckService>(checking, one, nampula, u"10"_qs, QString(), mzn) << "ok";
        QTest::newRow("a USD book on an MZN account")
            << make<IssueBankCheckService>(checking, u"3"_qs, nampula, u"1"_qs, QString()) << "invalid_request";
        QTest::newRow("more books than one order takes")
            << make<SendMailBankCheckService>(checking, one, nampula, u"11"_qs, QString(), mzn) << "invalid_request";
        // 2147483647 is 2^31 - 1. Multiplied by the 25 cheques of a book it no longer fits in 32
        // bits, so the quantity has to be bounded before such a sum is done.
        QTest::newRow("the largest int") << make<IssueBankCheckService>(checking, one, nampula, u"2147483647"_qs,
                                                                        QString())
                                         << "invalid_request";
        QTest::newRow("a quantity after a space")
            << make<IssueBankCheckService>(checking, one, nampula, u" 2"_qs, QString()) << "invalid_request";
        // The NUL is appended as a character, so the string really has two. Code that read it as a
        // C string would stop at the "2" and accept the order.
        QTest::newRow("a quantity before a NUL")
            << make<IssueBankCheckService>(checking, one, nampula, QStringLiteral("2") + QChar(0), QString())
            << "invalid_request";
        // An account of someone else gives not_found, where bad input gives invalid_request; the
        // two codes must not be merged.
        QTest::newRow("another customer's account")
            << make<SendMailBankCheckService>(u"A2001"_qs, one, nampula, u"2"_qs, QString(), mzn) << "not_found";
        QTest::newRow("issued from another customer's account")
            << make<IssueBankCheckService>(u"A2001"_qs, one, nampula, u"2"_qs, QString()) << "not_found";
        QTest::newRow("no quantity") << make<SendMailBankCheckService>(checking, one, nampula, u"0"_qs, QString(), mzn)
                                     << "invalid_request";
        QTest::newRow("a quantity that is no number")
            << make<IssueBankCheckService>(checking, one, nampula, u"dois"_qs, QString()) << "invalid_request";
        QTest::newRow("a negative quantity")
            << make<SendMailBankCheckService>(checking, one, nampula, u"-2"_qs, QString(), mzn) << "invalid_request";
        QTest::newRow("an unknown type") << make<SendMailBankCheckService>(checking, u"9"_qs, nampula, u"2"_qs,
                                                                           QString(), mzn)
                                         << "invalid_request";
        QTest::newRow("an unknown branch")
            << make<IssueBankCheckService>(checking, one, u"9999"_qs, u"2"_qs, QString()) << "invalid_request";
    }
    void chequeOrders()
    {
        QFETCH(MakeRequest, make);
        QFETCH(QString, code);
        const CallOutcome outcome = callThrough(make());
        QCOMPARE(outcome.calls(), 1);
        if (code == u"ok") {
            QCOMPARE(outcome.successes(), 1);
            // The actual text is passed along so that a failure shows what the bank answered
            // instead.
            QVERIFY2(messageOf(outcome).contains(u"cheques foi registado"), qPrintable(messageOf(outcome)));
        } else {
            QCOMPARE(outcome.serverCode(), code);
        }
    }
};

// The class has Q_OBJECT and lives in a .cpp file, so moc's output must be included after it. The
// include stays outside the namespace because that output qualifies the class name itself.
NORVIK_TEST_MAIN(TestExchangeRequests)
} // namespace TestExchangeRequestsScope
#include "TestExchangeRequests.moc"
