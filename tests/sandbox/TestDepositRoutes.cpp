// A deposit's interest is worked out exactly and each payout rounded down to the cent: the bank keeps the
// fraction, so that an amount mobilised in parts never earns more than the same amount mobilised whole.
#include "SandboxHttpsBank.h"
#include "sandbox/SandboxBank.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestDepositRoutesScope {

using namespace Qt::StringLiterals;

using namespace DemoCustomers;

class TestDepositRoutes : public QObject
{
    Q_OBJECT

    SandboxHttpsBank m_stand;

    Decimal currentBalance() { return m_stand.bank().ledger().account(maria, u"A1001"_s)->balance; }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_stand.listen()); }

    void init() { m_stand.reset(maria); }

    // The demo deposit A1002 held its money a year at 11,75% and has matured: 0,1175 of interest per unit, with
    // no penalty. 0,05 earns 0,005875, nothing once rounded down; 10,00 earns 1,175, paid 1,17.
    void splittingEarnsNoMoreThanTakingWhole_data()
    {
        QTest::addColumn<int>("parts");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("interest");
        QTest::newRow("10,00 whole") << 1 << u"10.00"_s << u"1.17"_s;
        QTest::newRow("10,00 in two") << 2 << u"5.00"_s << u"1.16"_s;
        QTest::newRow("10,00 in 200") << 200 << u"0.05"_s << u"0.00"_s;
        QTest::newRow("100,00 whole, exact cents") << 1 << u"100.00"_s << u"11.75"_s;
        QTest::newRow("100,00 in four") << 4 << u"25.00"_s << u"11.72"_s;
    }
    void splittingEarnsNoMoreThanTakingWhole()
    {
        QFETCH(int, parts);
        QFETCH(QString, part);
        QFETCH(QString, interest);
        const Decimal before = currentBalance();
        Decimal paid;
        for (int each = 0; each < parts; ++each) {
            const SandboxHttps::Answer answer = m_stand.call(
                "POST", u"terms/mobdp"_s,
                {{u"originAccountId"_s, u"A1002"_s}, {u"destinationAccountId"_s, u"A1001"_s}, {u"amount"_s, part}});
            QCOMPARE(answer.status, 200);
            QCOMPARE(answer.data().value(u"penaltyRate"_s).toString(), u"0.00"_s);
            paid = paid + Decimal::strictFromString(answer.data().value(u"netInterestAmount"_s).toString());
        }
        QCOMPARE(SandboxLedger::amountText(paid), interest);
        const Decimal mobilised = Decimal::strictFromString(part) * Decimal(parts);
        QCOMPARE(SandboxLedger::amountText(currentBalance() - before), SandboxLedger::amountText(mobilised + paid));
    }
};

NORVIK_TEST_MAIN(TestDepositRoutes)
} // namespace TestDepositRoutesScope
#include "TestDepositRoutes.moc"
