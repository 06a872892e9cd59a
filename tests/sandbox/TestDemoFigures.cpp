/*
 * Fetches figures through the client as several demo customers and compares those that different
 * routes give for the same thing: home against the integrated position, a credit's detail against
 * its repayment plan, and an account's balance against its movements. Replies are unwrapped to
 * their data object, and amounts are read from text into decimals before any arithmetic. Some
 * expected figures are written out as well, so the demo data can't change them without these tests
 * changing too.
 */
#include "platform/Decimal.h"
#include "sandbox/SandboxLedger.h"
#include "support/DemoCustomers.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace TestDemoFiguresScope {

QJsonObject dataOf(const CallOutcome &outcome)
{
    // A reply that isn't an object, or has no data, ends as an empty object, so it is the caller's
    // comparison that fails.
    return RestService::dictionary(outcome.result()).value_or(QJsonObject()).value(QStringLiteral("data")).toObject();
}

Decimal amountOf(const QJsonValue &value)
{
    // Amounts travel as text and go straight to Decimal, so no binary rounding gets into the sums
    // and exact comparisons below.
    return Decimal::fromString(value.toString());
}

// The line of a detail document with that label.
QJsonObject lineOf(const QJsonObject &detail, QStringView label)
{
    // Groups are searched in order and the first line with the label wins, so a label used twice
    // would hide its later line.
    for (const QJsonValue &group : detail.value(u"lineGroups").toArray()) {
        for (const QJsonValue &line : group[u"lines"].toArray()) {
            if (line[u"lineLabel"].toString() == label)
                return line.toObject();
        }
    }
    // With no such line the result is an empty object, whose values read as undefined and convert
    // to empty text.
    return {};
}

// The demo figures a customer reads in more than one place agree, as the client fetches them.
class TestDemoFigures : public SandboxTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void homeTotalsAreThoseOfTheIntegratedPosition_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("assets");
        // Maria's USD account counts at the bank's buying value (63,25) beside her meticais.
        QTest::newRow("maria") << "maria.santos"
                               << "Norvik2024"
                               << "629785.44";
        // The same figure as the balance of Ana's account A4001 in the movements test below.
        QTest::newRow("ana") << "ana.cossa"
                             << "Perfil2024"
                             << "8420.75";
    }
    void homeTotalsAreThoseOfTheIntegratedPosition()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, assets);
        QVERIFY(SandboxFixture::logIn(username, password));
        const QJsonObject home = dataOf(SandboxFixture::call("GET", QStringLiteral("home")));
        const QJsonObject position = dataOf(SandboxFixture::call("GET", QStringLiteral("accounts/integratedPosition")));
        const QJsonObject shown = home.value(u"integratedPositionViews").toArray().first().toObject();
        QCOMPARE(shown.value(u"currency"), position.value(u"currency"));
        QCOMPARE(shown.value(u"totalAssets"), position.value(u"totalAssets"));
        QCOMPARE(shown.value(u"totalDebt"), position.value(u"totalDebt"));
        QCOMPARE(home.value(u"totalAssetsOnBaseCurrency").toArray().first(), position.value(u"totalAssets"));
        // The written figure anchors the comparisons above, which would also hold between two
        // values that are both absent.
        QCOMPARE(position[u"totalAssets"][u"amount"].toString(), assets);
    }

    // The plan tells the detail's story: its first repayment falls on the next instalment's day, every repayment
    // is the instalment, as many as are left, the last settling the capital owed; each reads as money owed, as
    // the detail writes it.
    void thePlanRepaysTheCreditsInstalment()
    {
        QVERIFY(SandboxFixture::logIn(DemoCustomers::maria, DemoCustomers::mariaPassword));
        const QJsonObject detail = dataOf(SandboxFixture::call("GET", QStringLiteral("accounts/A1004/generic")));
        const Decimal instalment = amountOf(lineOf(detail, u"Valor da prestação").value(u"lineDecimal"));
        // Pins the sign as well as the size: the instalment is negative, and the comparisons below
        // rely on that.
        QCOMPARE(SandboxLedger::amountText(instalment), QStringLiteral("-111060.99"));
        const QJsonArray plan =
            dataOf(SandboxFixture::call("GET", QStringLiteral("financial/plan"), {{"accountId", "A1004"}}))
                .value(u"financialPlan")
                .toArray();
        QJsonArray repayments;
        Decimal capital;
        for (const QJsonValue &entry : plan) {
            QCOMPARE(entry[u"situation"].toString(), QStringLiteral("PENDENTE"));
            // Every entry must be pending, but only those of type "R" count as repayments and add
            // to the capital.
            if (entry[u"recordType"].toString() == u"R") {
                repayments.append(entry);
                capital = capital + amountOf(entry[u"capitalValue"]);
            }
        }
        // The detail gives the number of instalments left as text, so the count is turned into
        // text to match.
        QCOMPARE(QString::number(repayments.size()), lineOf(detail, u"Prestações em falta").value(u"lineNumber"));
        QCOMPARE(repayments.first()[u"expirationInterest"], lineOf(detail, u"Próxima prestação").value(u"lineDate"));
        // Stops one short of the end, because the last repayment may differ from the instalment
        // and is checked on its own. Until then some capital must still be owed, which reads as a
        // negative amount.
        for (qsizetype i = 0; i + 1 < repayments.size(); ++i) {
            QCOMPARE(amountOf(repayments.at(i)[u"liquidRent"]), instalment);
            QVERIFY(amountOf(repayments.at(i)[u"capitalDebt"]).isNegative());
        }
        const QJsonValue last = repayments.last();
        // Both amounts are negative, so "greater or equal" means no larger a payment: -90000.00
        // would pass against -111060.99, and -120000.00 would not.
        QVERIFY(amountOf(last[u"liquidRent"]).isNegative() && amountOf(last[u"liquidRent"]) >= instalment);
        QCOMPARE(last[u"capitalDebt"].toString(), QStringLiteral("0.00"));
        // The capital parts are summed with their signs, so the total must match the detail's debt
        // in sign too.
        QCOMPARE(capital, amountOf(lineOf(detail, u"Capital em dívida").value(u"lineDecimal")));
    }

    void movementBalancesChainFromTheAccountsBalance_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("accountId");
        QTest::addColumn<QString>("balance");
        QTest::newRow("maria's current account") << "maria.santos"
                                                 << "Norvik2024"
                                                 << "A1001"
                                                 << "125430.50";
        QTest::newRow("joao's long history") << "joao.machava"
                                             << "Empresa2024"
                                             << "A2001"
                                             << "2450918.75";
        QTest::newRow("ana") << "ana.cossa"
                             << "Perfil2024"
                             << "A4001"
                             << "8420.75";
    }
    // Page after page, each row's balance after it is the newer row's less that row's amount, never below zero.
    void movementBalancesChainFromTheAccountsBalance()
    {
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, accountId);
        QFETCH(QString, balance);
        QVERIFY(SandboxFixture::logIn(username, password));
        const QString path = QStringLiteral("accounts/%1/movements").arg(accountId);
        // Set once, outside the page loop, so the step from one page's last row to the next page's
        // first is checked like any other.
        Decimal expected = Decimal::fromString(balance);
        // Empty for the first request, which therefore starts at the newest movement.
        QVariantMap cursor;
        int rows = 0;
        for (bool more = true; more;) {
            const QJsonObject page = dataOf(SandboxFixture::call("GET", path, cursor));
            for (const QJsonValue &row : page.value(u"movements").toArray()) {
                QCOMPARE(amountOf(row[u"balance"]), expected);
                QVERIFY2(!expected.isNegative(), qPrintable(row[u"balance"].toString()));
                // Rows run from newest to oldest, so undoing a row's amount gives the balance the
                // next one must show. From 125430.50, a debit of -430.50 would lead to 125861.00.
                expected = expected - amountOf(row[u"amount"]);
                ++rows;
            }
            more = page.value(u"hasMore").toBool();
            // The next page is asked for by the position this page reports; both parts are handed
            // back as received.
            cursor = {{"releaseDatePosition", page.value(u"releaseDatePosition").toString()},
                      {"orderNumberPosition", page.value(u"orderNumberPosition").toString()}};
        }
        // Without this, a reply with no movements would pass, as nothing would have been compared.
        QVERIFY(rows > 1);
    }
};

NORVIK_TEST_MAIN(TestDemoFigures)
} // namespace TestDemoFiguresScope
#include "TestDemoFigures.moc"
