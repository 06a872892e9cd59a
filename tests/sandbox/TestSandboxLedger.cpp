// Money moves through the ledger only: every way the routes move it keeps the sum of all balances per currency
// (less what leaves the bank, plus a deposit's interest), each move takes money only from the account types and
// brings it only to the ends and currencies its rule allows (a NIB or IBAN of this bank to its account, a payee in
// its own currency), and a bill or a contribution is paid once, at its amount, while a recharge may be paid
// again.
#include "SandboxHttpsBank.h"
#include "sandbox/SandboxBank.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"

#include <QJsonArray>
#include <QTest>

namespace TestSandboxLedgerScope {

using namespace Qt::StringLiterals;

using namespace DemoCustomers;
// Begins with 1234 where this bank's NIBs in these tests begin with 0008. An inter-bank transfer
// (type 2) to it succeeds and its money leaves the holdings; an intra-bank one (type 1) to it is
// refused.
const QString otherBankNib = u"123456789012345678968"_s;
// Ana's account A4001, and a NIB of this bank's that names no account.
const QString anaNib = u"000800002005770001917"_s;
// MZ59 followed by the 21 digits of anaNib, so both texts must lead to the same account.
const QString anaIban = u"MZ59000800002005770001917"_s;
// Begins with 0008 like Ana's NIB, so the refusal expected for it, under type 1 and type 2 alike,
// is that no account has it, not that it belongs to another bank.
const QString unknownNib = u"000800009999999999973"_s;
const QString alreadyPaid = u"O pagamento desta referência já foi efectuado."_s;
// One answer for three cases below: a reference that is not known, a known one asked for at the
// wrong entity, and one made of path steps.
const QString unknownReference = u"A referência não existe para esta entidade."_s;
// Expected for 0.001, "5.", "1e2" and " 5". A missing amount and a zero have messages of their
// own, so the rows below also hold these three kinds of error apart.
const QString malformedAmount = u"O montante não está bem escrito: até 12 algarismos, e até duas casas decimais "
                                u"depois de uma vírgula ou de um ponto (por exemplo 1250,50)."_s;
// The NIB of João's A2002, in IBANs of other countries whose check digits hold.
const QString portugueseIban = u"PT50000800004567890124193"_s;
// The 21 digits after GB88 are the same as those after PT50 above. Only the country code tells
// them from an account of this bank, so a lookup by digits alone would wrongly credit João.
const QString britishIbanOfANib = u"GB88000800004567890124193"_s;

// Money per currency.
using Holdings = QMap<QString, Decimal>;

// One call that moves money (or must be refused), and what of it leaves the bank.
struct Move
{
    // Handed to m_stand.call as it stands, always with POST; it is also printed when the move's
    // status is not the expected one.
    QString path;
    QJsonObject body;
    // Empty when the money stays in the bank or the move is refused; leaves is then not counted at
    // all.
    QString currency = {};
    Decimal leaves = {};
    // The status the answer must have. A row that expects a refusal gives 400 and leaves the two
    // fields before it empty, as nothing may have moved.
    int status = 200;
};

// Type 1 is the intra-bank transfer and type 2 the inter-bank one. The destination may be an
// account number, a NIB or an IBAN, and the amount goes out exactly as given, so that badly
// written amounts can be sent too.
QJsonObject transfer(int type, const QString &origin, const QString &destination, const QString &amount)
{
    return {
        {u"type"_s, type}, {u"originAccount"_s, origin}, {u"genericDestination"_s, destination}, {u"amount"_s, amount}};
}

// The product code is the first three characters of the sub-product: DPC90 gives DPC and DPD180
// gives DPD. A sub-product that breaks this pattern would need its product code passed in.
QJsonObject deposit(const QString &account, const QString &subProduct, const QString &amount, int days)
{
    return {{u"accountId"_s, account},
            {u"amount"_s, amount},
            {u"duration"_s, days},
            {u"productCode"_s, subProduct.left(3)},
            {u"subProductCode"_s, subProduct}};
}

// Here the deposit is the destination and the paying account the origin, the reverse of
// mobilisation() below.
QJsonObject reinforcement(const QString &origin, const QString &depositId, const QString &subProduct,
                          const QString &currency, const QString &amount)
{
    // The balance is sent as 0.00 and the days as 90 whatever the deposit really holds: the one
    // opened with 10000.00 is reinforced with this same body. The tests therefore compare the
    // ledger's own sums and take nothing from these two fields.
    return {{u"originAccountId"_s, origin},
            {u"amount"_s, amount},
            {u"destinationAccountId"_s, depositId},
            {u"balance"_s, u"0.00"_s},
            {u"productCode"_s, subProduct.left(3)},
            {u"subProductCode"_s, subProduct},
            {u"currency"_s, currency},
            {u"numberOfDays"_s, 90}};
}

// Takes money out of a deposit, so the deposit's identifier goes in originAccountId. The
// destination is an account identifier such as A1001, not an account number as in transfer().
QJsonObject mobilisation(const QString &depositId, const QString &destination, const QString &amount)
{
    return {{u"originAccountId"_s, depositId}, {u"destinationAccountId"_s, destination}, {u"amount"_s, amount}};
}

// The card is not in the body; it is named in the path, as in cards/C1003/topup.
QJsonObject topUp(const QString &origin, const QString &amount)
{
    return {{u"originAccount"_s, origin}, {u"amount"_s, amount}};
}

// The routes don't agree on the name of the paying account's field: the sysapp ones are sent
// accountId and the others originAccount, hence accountField. The payer is A1001, so rows that pay
// from another account write out their body by hand.
QJsonObject payment(const QString &operatorId, const QString &accountField, const QString &amount,
                    const QJsonObject &more = {})
{
    QJsonObject body{{u"operatorId"_s, operatorId}, {accountField, u"A1001"_s}, {u"amount"_s, amount}};
    // insert() replaces a key that is already there, so an entry in more wins over the three
    // fields set above.
    for (auto it = more.begin(); it != more.end(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

// Requests go through m_stand.call, while balances are read straight from the bank's ledger and
// cards, so a test compares what a route answers with what really moved. The stand is shared by
// all tests; init() resets it, which keeps one test's payments from showing up in the next.
class TestSandboxLedger : public QObject
{
    Q_OBJECT

    SandboxHttpsBank m_stand;

    // Every account of every customer and every prepaid card, summed per currency.
    Holdings holdings()
    {
        // value() gives a default Decimal for a currency not met yet, so the first account of a
        // currency starts its sum. All groups are walked, not just the signed-in customer's,
        // because a transfer to João or Ana must not look like money lost.
        Holdings sums;
        for (const SandboxAccessGroup &group : m_stand.bank().ledger().groups()) {
            for (const SandboxAccount &account : group.accounts)
                sums[account.currency] = sums.value(account.currency) + account.balance;
        }
        // A prepaid card holds money outside the accounts, in its record's balance. Without this
        // pass a top-up of 100.00 would look like 100.00 gone from the bank. Other cards are
        // skipped, as they are no separate store of money here.
        for (const SandboxAccessGroup &group : m_stand.bank().ledger().groups()) {
            for (const SandboxCard *card : m_stand.bank().cards().cardsOf(group.id)) {
                if (!card->isPrepaid())
                    continue;
                const QString currency = card->record.value(u"currency").toString();
                sums[currency] = sums.value(currency) + Decimal::strictFromString(card->record[u"balance"].toString());
            }
        }
        return sums;
    }

    // A QMap is walked in key order, so equal holdings give equal text however they were filled,
    // and a failed QCOMPARE prints both sides in full. A currency present on one side only makes
    // the texts differ, even at zero.
    static QString text(const Holdings &holdings)
    {
        QStringList parts;
        for (auto it = holdings.cbegin(); it != holdings.cend(); ++it)
            parts.append(it.key() + u' ' + SandboxLedger::amountText(it.value()));
        return parts.join(u", ");
    }

    // Opens a deposit and answers its account's identifier; empty when refused.
    QString open(const QString &account, const QString &subProduct, const QString &amount, int days)
    {
        // A missing id reads as an undefined value, whose toString() is empty; that is the sign of
        // refusal the callers check before they use the identifier.
        return m_stand.call("POST", u"terms/createDp"_s, deposit(account, subProduct, amount, days))
            .data()
            .value(u"id"_s)
            .toString();
    }

private Q_SLOTS:
    // Runs once, before the first test. When it fails, Qt Test runs none of the test functions, so
    // none of them meets a stand that does not listen.
    void initTestCase() { QVERIFY(m_stand.listen()); }

    // Qt Test calls this before every test function and before every data row. The rows rely on
    // it: several use the same reference, such as 210000000001, which must be unpaid again each
    // time.
    void init()
    {
        m_stand.reset(maria);
        // Set far above the largest single amount sent here, 60000.00, so that moves are expected
        // to complete in the one call each test makes.
        m_stand.bank().setDebitChallengeThreshold(Decimal(100000000));
    }

    // Transfers within the customer's accounts, to another customer, into a deposit and out to another bank, in
    // meticais and dollars; payments; card top-ups (one across currencies, refused); deposits opened, reinforced
    // and mobilised.
    void moneyIsKeptEveryWayTheRoutesMoveIt()
    {
        // Taken before the two deposits are opened, so that opening them is checked as well:
        // 10000.00 MZN and 500.00 USD must turn up in the new accounts exactly as they left A1001
        // and A1003.
        const Holdings before = holdings();
        const QString opened = open(u"A1001"_s, u"DPC90"_s, u"10000.00"_s, 90);
        QVERIFY(!opened.isEmpty());
        const QString dollars = open(u"A1003"_s, u"DPD180"_s, u"500.00"_s, 180);
        QVERIFY(!dollars.isEmpty());
        // Four rows take money out of the bank: 250, 500 and 1500 MZN, which make 2250, and 50
        // USD. The inter-bank transfers to Ana's NIB and IBAN name no currency because that money
        // stays here. The row that expects 400 tops up a card in meticais from dollars and must
        // move nothing.
        const QList<Move> moves{
            {u"transfers"_s, transfer(1, u"A1001"_s, u"00012345619001"_s, u"1000.00"_s)},
            {u"transfers"_s, transfer(1, u"A1001"_s, u"00045678901234"_s, u"500.00"_s)},
            {u"transfers"_s, transfer(1, u"A1001"_s, u"00012345678902"_s, u"300.00"_s)},
            {u"transfers"_s, transfer(2, u"A1001"_s, otherBankNib, u"250.00"_s), u"MZN"_s, Decimal(250)},
            {u"transfers"_s, transfer(2, u"A1001"_s, anaNib, u"100.00"_s)},
            {u"transfers"_s, transfer(2, u"A1001"_s, anaIban, u"50.00"_s)},
            {u"transfers"_s, transfer(1, u"A1003"_s, u"00078901234568"_s, u"100.00"_s)},
            {u"transfers"_s, transfer(2, u"A1003"_s, otherBankNib, u"50.00"_s), u"USD"_s, Decimal(50)},
            {u"payments/interbancos/recharge/CR500/entity/10002/pay"_s,
             payment(u"OP-EDM-CREDELEC"_s, u"originAccount"_s, u"500.00"_s), u"MZN"_s, Decimal(500)},
            {u"payments/interbancos/references/123456789/entity/10001/pay"_s,
             payment(u"OP-EDM-FACTURA"_s, u"originAccount"_s, u"1500.00"_s), u"MZN"_s, Decimal(1500)},
            {u"cards/C1003/topup"_s, topUp(u"A1001"_s, u"100.00"_s)},
            {u"cards/C1003/topup"_s, topUp(u"A1003"_s, u"100.00"_s), {}, {}, 400},
            {u"terms/chargedp"_s, reinforcement(u"A1001"_s, opened, u"DPC90"_s, u"MZN"_s, u"5000.00"_s)},
            {u"terms/mobdp"_s, mobilisation(u"A1002"_s, u"A1001"_s, u"1000.00"_s)},
        };
        // Net money that left, per currency. Interest is entered as a negative amount, so an entry
        // may go below what the moves took out.
        Holdings left;
        for (const Move &move : moves) {
            const SandboxHttps::Answer answer = m_stand.call("POST", move.path, move.body);
            // Prints the path and the bank's message, since a bare status would not tell which of
            // the moves in the loop failed.
            QVERIFY2(answer.status == move.status, qPrintable(move.path + u": "_s + answer.message()));
            if (!move.currency.isEmpty())
                left[move.currency] = left.value(move.currency) + move.leaves;
            // A deposit's interest is the one money that enters.
            const QString interest = answer.data().value(u"netInterestAmount"_s).toString();
            // Any answer that carries net interest counts, and it is booked as MZN. That fits the
            // deposit mobilised above; a row that earns interest in another currency would need
            // that currency here.
            if (!interest.isEmpty())
                left[u"MZN"_s] = left.value(u"MZN"_s) - Decimal::strictFromString(interest);
        }
        // Subtracting a negative entry adds it back: MZN must end at its old sum less 2250 plus
        // the net interest, and USD at its old sum less 50.
        Holdings expected = before;
        for (auto it = left.cbegin(); it != left.cend(); ++it)
            expected[it.key()] = expected.value(it.key()) - it.value();
        QCOMPARE(text(holdings()), text(expected));
    }

    // After transfers, an account's detail shows the ledger's balance, as the account list does: the account they
    // took from and those they brought to, one of which has no layout of its own.
    void theAccountDetailShowsTheLedgersBalances_data()
    {
        QTest::addColumn<QString>("accountId");
        // The label of the detail line that holds the balance. It depends on the account: the
        // savings account shows it as Capital, the other two as Saldo contabilístico.
        QTest::addColumn<QString>("balanceLabel");
        QTest::newRow("the debited current account") << u"A1001"_s << u"Saldo contabilístico"_s;
        QTest::newRow("the credited savings account") << u"A1002"_s << u"Capital"_s;
        QTest::newRow("the credited salary account, without a layout of its own")
            << u"A1006"_s << u"Saldo contabilístico"_s;
    }
    void theAccountDetailShowsTheLedgersBalances()
    {
        QFETCH(QString, accountId);
        QFETCH(QString, balanceLabel);
        // A reference, not a copy: it is taken before the transfers but read after them, so
        // account.balance below is the balance they left behind. A copy would hold the old one and
        // fail the comparison.
        const SandboxAccount &account = *m_stand.bank().ledger().account(maria, accountId);
        const QString salary = m_stand.bank().ledger().account(maria, u"A1006"_s)->accountNumber;
        // A1001 pays both, 61000.00 in all, and 1000.00 of it goes to A1006, whose number is read
        // from the ledger. Each data row repeats both transfers and then looks at one of the three
        // accounts.
        for (const QJsonObject &move : {transfer(1, u"A1001"_s, u"00012345678902"_s, u"60000.00"_s),
                                        transfer(1, u"A1001"_s, salary, u"1000.00"_s)})
            QCOMPARE(m_stand.call("POST", u"transfers"_s, move).code(), u"ok"_s);
        // Matches are gathered in an array rather than taken at the first hit, so that an account
        // listed twice fails the size check, and one not listed fails there before first() is
        // called.
        QJsonArray listed;
        for (const QJsonValue &entry :
             m_stand.call("GET", u"accounts?showAll=true"_s).data().value(u"bankAccountView"_s).toArray()) {
            if (entry[u"id"_s] == accountId)
                listed.append(entry);
        }
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first()[u"balance"_s].toString(), SandboxLedger::amountText(account.balance));

        const SandboxHttps::Answer detail = m_stand.call("GET", u"accounts/%1/generic"_s.arg(accountId));
        QCOMPARE(detail.status, 200);
        QJsonObject balance;
        QJsonObject holder;
        // The lines sit one level down, inside groups whose order and titles are not assumed. A
        // label that is not found leaves its object empty, and the comparisons below then fail
        // against an empty text.
        for (const QJsonValue &group : detail.data().value(u"lineGroups"_s).toArray()) {
            for (const QJsonValue &line : group[u"lines"_s].toArray()) {
                if (line[u"lineLabel"_s] == balanceLabel)
                    balance = line.toObject();
                if (line[u"lineLabel"_s] == u"Titular"_s)
                    holder = line.toObject();
            }
        }
        // The list was compared with the ledger above, so agreeing with the list here means that
        // detail, list and ledger all give the same balance.
        QCOMPARE(balance.value(u"lineDecimal"_s).toString(), listed.first()[u"balance"_s].toString());
        QCOMPARE(balance.value(u"lineCurrency"_s).toString(), account.currency);
        QCOMPARE(holder.value(u"lineValue"_s).toString(), account.name);
    }

    // An account of the customer's other company is refused, in the detail as in the movements, until the session
    // acts for that company.
    void anotherCompanysAccountIsNotFound_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("the detail") << u"accounts/A2101/generic"_s;
        QTest::newRow("the movements") << u"accounts/A2101/movements"_s;
    }
    void anotherCompanysAccountIsNotFound()
    {
        QFETCH(QString, path);
        // Replaces the customer that init() chose. The threshold is not set again, which does no
        // harm as this test moves no money.
        m_stand.reset(joao);
        QCOMPARE(m_stand.call("GET", path).status, 404);
        // The same path is asked for before and after this call, so the group the session acts for
        // is the one thing that changes between the 404 and the 200.
        QCOMPARE(m_stand.call("POST", u"authentication/setSessionContractAccountGroup"_s, {{u"groupId"_s, u"G2002"_s}})
                     .code(),
                 u"ok"_s);
        QCOMPARE(m_stand.call("GET", path).status, 200);
    }

    // Each row breaks a rule and gives the exact message expected. The message matters as much as
    // the refusal: it shows that the move was stopped by the rule the row is about and not by
    // another one.
    void aRefusedMoveChangesNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("message");
        // Shared by every way of taking money from deposit A1002 other than mobilisation: top-up,
        // both types of transfer, payment and the opening of another deposit.
        const QString fromDeposit = u"O dinheiro de um depósito a prazo só sai por mobilização."_s;
        const QString notASource = u"Esta conta não pode ser a origem desta operação."_s;
        // The same card takes 100.00 from A1001 in the test of all moves, so the currency of A1003
        // is what gets this one refused.
        QTest::newRow("top-up of a card in meticais from dollars")
            << u"cards/C1003/topup"_s << topUp(u"A1003"_s, u"100.00"_s)
            << u"O cartão não é da moeda da conta de origem."_s;
        QTest::newRow("top-up of a debit card")
            << u"cards/C1001/topup"_s << topUp(u"A1001"_s, u"100.00"_s) << u"Este cartão não aceita carregamentos."_s;
        QTest::newRow("top-up from a deposit")
            << u"cards/C1003/topup"_s << topUp(u"A1002"_s, u"100.00"_s) << fromDeposit;
        QTest::newRow("transfer from a deposit")
            << u"transfers"_s << transfer(1, u"A1002"_s, u"00012345678901"_s, u"1000.00"_s) << fromDeposit;
        QTest::newRow("transfer from a deposit to another bank")
            << u"transfers"_s << transfer(2, u"A1002"_s, otherBankNib, u"1000.00"_s) << fromDeposit;
        QTest::newRow("transfer from a credit account")
            << u"transfers"_s << transfer(1, u"A1004"_s, u"00012345678901"_s, u"1000.00"_s) << notASource;
        QTest::newRow("transfer into a credit account")
            << u"transfers"_s << transfer(1, u"A1001"_s, u"00012345678904"_s, u"1000.00"_s)
            << u"A conta de destino não pode receber esta operação."_s;
        QTest::newRow("transfer from meticais to dollars")
            << u"transfers"_s << transfer(1, u"A1001"_s, u"00012345678903"_s, u"10.00"_s)
            << u"A conta de destino não é da moeda da conta de origem."_s;
        QTest::newRow("transfer to a NIB of this bank that names no account")
            << u"transfers"_s << transfer(2, u"A1001"_s, unknownNib, u"100.00"_s)
            << u"O NIB ou IBAN de destino não é de nenhuma conta deste banco."_s;
        // The NIB holds the account number of the row for a credit account above, 00012345678904,
        // between 00080 and the last two digits. Naming the account this way must not get round
        // the rule on its type.
        QTest::newRow("transfer by NIB into a credit account")
            << u"transfers"_s << transfer(2, u"A1001"_s, u"000800001234567890413"_s, u"100.00"_s)
            << u"A conta de destino não pode receber esta operação."_s;
        // The IBAN's digits hold 00012345678901, the source's own number. It has to be resolved to
        // an account before the two are compared, as the texts A1001 and MZ59... never match.
        QTest::newRow("transfer by IBAN to the source itself")
            << u"transfers"_s << transfer(2, u"A1001"_s, u"MZ59000800001234567890122"_s, u"100.00"_s)
            << u"A conta de destino tem de ser diferente da conta de origem."_s;
        // Holds 00012345678903, the dollar account refused by number above; the currency rule must
        // apply after a NIB is resolved too.
        QTest::newRow("transfer by NIB from meticais to dollars")
            << u"transfers"_s << transfer(2, u"A1001"_s, u"000800001234567890316"_s, u"10.00"_s)
            << u"A conta de destino não é da moeda da conta de origem."_s;
        const QString payeeInMeticais =
            u"O pagamento é em MZN e a conta de origem em USD: pague de uma conta em MZN."_s;
        // The body is written out because payment() pays from A1001 and this row needs the dollar
        // account A1003.
        QTest::newRow("Credelec voucher of 500 MT from dollars")
            << u"payments/interbancos/recharge/CR500/entity/10002/pay"_s
            << QJsonObject{{u"operatorId"_s, u"OP-EDM-CREDELEC"_s},
                           {u"originAccount"_s, u"A1003"_s},
                           {u"amount"_s, u"500.00"_s}}
            << payeeInMeticais;
        QTest::newRow("Vodacom voucher of 250,00 MT from dollars")
            << u"payments/emis/vouchers/entity/30001/code/VD1GB/pay"_s
            << QJsonObject{{u"operatorId"_s, u"OP-VODACOM-VOUCHER"_s},
                           {u"originAccount"_s, u"A1003"_s},
                           {u"amount"_s, u"250.00"_s}}
            << payeeInMeticais;
        QTest::newRow("payment from a deposit") << u"payments/interbancos/recharge/CR500/entity/10002/pay"_s
                                                << QJsonObject{{u"operatorId"_s, u"OP-EDM-CREDELEC"_s},
                                                               {u"originAccount"_s, u"A1002"_s},
                                                               {u"amount"_s, u"500.00"_s}}
                                                << fromDeposit;
        QTest::newRow("deposit in meticais from dollars")
            << u"terms/createDp"_s << deposit(u"A1003"_s, u"DPC90"_s, u"10000.00"_s, 90)
            << u"O depósito não é da moeda da conta de origem."_s;
        QTest::newRow("deposit opened from a deposit")
            << u"terms/createDp"_s << deposit(u"A1002"_s, u"DPC90"_s, u"10000.00"_s, 90) << fromDeposit;
        // A1002 is in meticais and A1003 in dollars. The currency rule is checked on the way into
        // a deposit here, and on the way out in the next row.
        QTest::newRow("deposit in meticais reinforced from dollars")
            << u"terms/chargedp"_s << reinforcement(u"A1003"_s, u"A1002"_s, u"DPCR"_s, u"MZN"_s, u"100.00"_s)
            << u"O depósito não é da moeda da conta de origem."_s;
        QTest::newRow("deposit in meticais mobilised to dollars")
            << u"terms/mobdp"_s << mobilisation(u"A1002"_s, u"A1003"_s, u"100.00"_s)
            << u"A conta de destino não é da moeda do depósito."_s;

        // An intra-bank transfer takes this bank's accounts only.
        const QString notOfThisBank =
            u"O destino não é uma conta deste banco: para outro banco, faça uma transferência interbancária."_s;
        // The same IBAN is accepted as an inter-bank destination further down, so it is the
        // transfer type that is refused here, not the IBAN.
        QTest::newRow("intra-bank transfer to another country's IBAN")
            << u"transfers"_s << transfer(1, u"A1001"_s, portugueseIban, u"100.00"_s) << notOfThisBank;
        QTest::newRow("intra-bank transfer to another bank's NIB")
            << u"transfers"_s << transfer(1, u"A1001"_s, otherBankNib, u"100.00"_s) << notOfThisBank;
        // Recognised as this bank's by its digits, so the answer is that no account has it, not
        // the advice to make an inter-bank transfer.
        QTest::newRow("intra-bank transfer to a NIB of this bank that names no account")
            << u"transfers"_s << transfer(1, u"A1001"_s, unknownNib, u"100.00"_s)
            << u"O NIB ou IBAN de destino não é de nenhuma conta deste banco."_s;
        // Differs only in its last digit from GB82WEST12345698765432, which a later test sends
        // with success, so nothing but the check digits can refuse it.
        QTest::newRow("inter-bank transfer to a foreign IBAN whose check digits fail")
            << u"transfers"_s << transfer(2, u"A1001"_s, u"GB82WEST12345698765433"_s, u"100.00"_s)
            << u"O NIB ou IBAN de destino não é válido."_s;

        // A FIPAG invoice is one the network knows, at its amount.
        const QJsonObject fipag = payment(u"OP-FIPAG-FACTURA"_s, u"originAccount"_s, u"980.00"_s);
        QTest::newRow("FIPAG reference the network does not know")
            << u"payments/emis/reference/555555555/entity/20001/pay"_s << fipag << unknownReference;
        // 300123456 is a real invoice at entity 20001, where a later test pays it. A reference
        // counts only together with its entity.
        QTest::newRow("FIPAG reference at another entity")
            << u"payments/emis/reference/300123456/entity/30001/pay"_s << fipag << unknownReference;
        // %2f is an encoded slash, so the reference decodes to ../../x. It must be taken as one
        // unknown reference and not as steps to another path.
        QTest::newRow("FIPAG reference that climbs the path")
            << u"payments/emis/reference/..%2f..%2fx/entity/20001/pay"_s << fipag << unknownReference;
        // One cent over the 980.00 due. The message writes the amount with a comma, while the
        // request writes it with a point.
        QTest::newRow("FIPAG reference at another amount")
            << u"payments/emis/reference/300123456/entity/20001/pay"_s
            << payment(u"OP-FIPAG-FACTURA"_s, u"originAccount"_s, u"980.01"_s)
            << u"O montante tem de ser o valor a pagar: 980,00."_s;

        // An amount not written as one is told so; zero is told as zero.
        QTest::newRow("transfer of a tenth of a cent")
            << u"transfers"_s << transfer(1, u"A1001"_s, u"00012345678902"_s, u"0.001"_s) << malformedAmount;
        QTest::newRow("transfer with a separator and no decimals")
            << u"transfers"_s << transfer(1, u"A1001"_s, u"00012345678902"_s, u"5."_s) << malformedAmount;
        // Read as a number, 1e2 would be 100. It must be refused for its form, before the amount
        // is compared with the 1500.00 the invoice costs.
        QTest::newRow("payment in exponent form")
            << u"payments/interbancos/references/123456789/entity/10001/pay"_s
            << payment(u"OP-EDM-FACTURA"_s, u"originAccount"_s, u"1e2"_s) << malformedAmount;
        QTest::newRow("card top-up after a blank")
            << u"cards/C1003/topup"_s << topUp(u"A1001"_s, u" 5"_s) << malformedAmount;
        // Written by hand because transfer() always puts an amount in the body, and an empty text
        // is not the same case as a missing field.
        QTest::newRow("transfer of no amount") << u"transfers"_s
                                               << QJsonObject{{u"type"_s, 1},
                                                              {u"originAccount"_s, u"A1001"_s},
                                                              {u"genericDestination"_s, u"00012345678902"_s}}
                                               << u"Indique o montante."_s;
        // Well formed, so it passes the check of the writing and is stopped by the one on the
        // value.
        QTest::newRow("transfer of zero") << u"transfers"_s << transfer(1, u"A1001"_s, u"00012345678902"_s, u"0"_s)
                                          << u"O montante tem de ser maior do que zero."_s;
    }
    void aRefusedMoveChangesNothing()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(QString, message);
        // Summed over all customers and cards, so money that a refused move took from one place
        // without bringing it to another would show here.
        const Holdings before = holdings();
        const SandboxHttps::Answer refused = m_stand.call("POST", path, body);
        QCOMPARE(refused.status, 400);
        QCOMPARE(refused.message(), message);
        QCOMPARE(text(holdings()), text(before));
    }

    // A deposit in dollars may not be mobilised; no other route takes its money either.
    void aDepositThatRefusesMobilisationKeepsItsMoney()
    {
        const QString opened = open(u"A1003"_s, u"DPD180"_s, u"600.00"_s, 180);
        QVERIFY(!opened.isEmpty());
        // Sent back to A1003, which is in dollars like the deposit, so the currency rule cannot be
        // the cause of the refusal.
        QCOMPARE(m_stand.call("POST", u"terms/mobdp"_s, mobilisation(opened, u"A1003"_s, u"600.00"_s)).code(),
                 u"deposit_not_mobilizable"_s);
        // One transfer within the bank and one to another bank, both from the deposit by its
        // identifier, for the deposit's full 600.00.
        for (const QJsonObject &body :
             {transfer(1, opened, u"00012345678903"_s, u"600.00"_s), transfer(2, opened, otherBankNib, u"600.00"_s)}) {
            const SandboxHttps::Answer refused = m_stand.call("POST", u"transfers"_s, body);
            QCOMPARE(refused.status, 400);
            QCOMPARE(refused.message(), u"O dinheiro de um depósito a prazo só sai por mobilização."_s);
        }
        // Decimal's own toString() drops the trailing zeros, hence 600 and not the 600.00 that was
        // sent.
        QCOMPARE(m_stand.bank().ledger().account(maria, opened)->balance.toString(), u"600"_s);
    }

    // Money into a deposit reinforces it: a deposit whose product takes no reinforcement takes no transfer
    // either, by account number or by NIB.
    void aDepositThatRefusesReinforcementTakesNoTransfer()
    {
        const QString opened = open(u"A1003"_s, u"DPD180"_s, u"600.00"_s, 180);
        QVERIFY(!opened.isEmpty());
        const SandboxAccount &deposit = *m_stand.bank().ledger().account(maria, opened);
        // Taken after the opening, so that only the two transfers lie between the two sums.
        const Holdings before = holdings();
        // Source and deposit are both in dollars and the deposit's number and NIB come from the
        // ledger, which leaves the product's refusal of reinforcements as the only rule broken.
        for (const QJsonObject &body : {transfer(1, u"A1003"_s, deposit.accountNumber, u"100.00"_s),
                                        transfer(2, u"A1003"_s, deposit.nib, u"100.00"_s)}) {
            const SandboxHttps::Answer refused = m_stand.call("POST", u"transfers"_s, body);
            QCOMPARE(refused.status, 400);
            QCOMPARE(refused.code(), u"deposit_not_increasable"_s);
            QCOMPARE(refused.message(), u"Este depósito não admite reforços."_s);
        }
        QCOMPARE(text(holdings()), text(before));
    }

    // An INSS contribution is paid at the amount due, and nothing else.
    void aContributionIsPaidAtItsAmountDue_data()
    {
        // The amount due is 3000.00: the rows try a token payment and one cent to either side, so
        // a check that allowed part payments, overpayment or rounding would fail.
        QTest::addColumn<QString>("amount");
        QTest::newRow("a cent") << u"0.01"_s;
        QTest::newRow("a cent short") << u"2999.99"_s;
        QTest::newRow("a cent over") << u"3000.01"_s;
    }
    void aContributionIsPaidAtItsAmountDue()
    {
        QFETCH(QString, amount);
        const Holdings before = holdings();
        const SandboxHttps::Answer refused =
            m_stand.call("POST", u"payments/sysapp/inss/pay"_s,
                         payment(u"OP-INSS"_s, u"accountId"_s, amount, {{u"referencia"_s, u"210000000001"_s}}));
        QCOMPARE(refused.code(), u"invalid_amount"_s);
        QCOMPARE(refused.message(), u"O montante tem de ser o valor a pagar: 3.000,00."_s);
        QCOMPARE(text(holdings()), text(before));
    }

    // The contribution's check says what is due, as the payment takes it.
    void contributionCheckGivesTheAmountDue()
    {
        // The same reference and amount that the INSS row of aBillIsPaidOnce pays. A bill's check
        // and its payment must not disagree on what is due.
        const SandboxHttps::Answer check = m_stand.call("GET", u"payments/sysapp/inss/validate/210000000001"_s);
        QCOMPARE(check.status, 200);
        QCOMPARE(check.data().value(u"valorContribuicao"_s).toString(), u"3000.00"_s);
    }

    // A NIB or IBAN of this bank is its account in the intra-bank and the inter-bank transfer alike; another
    // country's IBAN is another bank's, whose money leaves this one.
    void aDestinationIsResolvedByItsCountryAndBank_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("toAna"); // Ana's A4001 credited; otherwise the money leaves the bank
        QTest::newRow("intra-bank to a NIB of this bank") << 1 << anaNib << true;
        QTest::newRow("intra-bank to an IBAN of this bank") << 1 << anaIban << true;
        QTest::newRow("inter-bank to a NIB of this bank") << 2 << anaNib << true;
        QTest::newRow("inter-bank to an IBAN of this bank") << 2 << anaIban << true;
        QTest::newRow("inter-bank to a Portuguese IBAN") << 2 << portugueseIban << false;
        // Carries the digits of João's NIB under another country's code, as the Portuguese one
        // does. Neither may credit him.
        QTest::newRow("inter-bank to a British IBAN of the same digits") << 2 << britishIbanOfANib << false;
        QTest::newRow("inter-bank to a British IBAN") << 2 << u"GB82WEST12345698765432"_s << false;
    }
    void aDestinationIsResolvedByItsCountryAndBank()
    {
        QFETCH(int, type);
        QFETCH(QString, destination);
        QFETCH(bool, toAna);
        SandboxLedger &ledger = m_stand.bank().ledger();
        const Holdings before = holdings();
        // The balance of the account whose NIB the two foreign IBANs copy. It must stay as it is
        // in every row, also in those that credit Ana.
        const Decimal joaos = ledger.account(joao, u"A2002"_s)->balance;
        const Decimal anas = ledger.account(ana, u"A4001"_s)->balance;
        const SandboxHttps::Answer sent =
            m_stand.call("POST", u"transfers"_s, transfer(type, u"A1001"_s, destination, u"20.00"_s));
        QVERIFY2(sent.status == 200, qPrintable(sent.message()));
        Holdings expected = before;
        // Only a destination outside the bank lowers the sum: MZN must fall by the 20.00 sent.
        if (!toAna)
            expected[u"MZN"_s] = expected.value(u"MZN"_s) - Decimal(20);
        QCOMPARE(text(holdings()), text(expected));
        QCOMPARE(ledger.account(joao, u"A2002"_s)->balance, joaos);
        // The sum alone would not show who received the money, so Ana's account is checked on its
        // own: 20 more when she is the destination, otherwise unchanged.
        QCOMPARE(ledger.account(ana, u"A4001"_s)->balance, toAna ? anas + Decimal(20) : anas);
    }

    void aBillIsPaidOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<QString>("lookup"); // empty for a bill the app pays without looking it up
        // Each lookup tells it in its own way: JUE changes a status text, DLI brings the amount
        // due from 15750.00 to 0.00, and INSS stops giving its valid field.
        QTest::addColumn<QString>("unpaid"); // the lookup's field that tells, and its value before and after
        QTest::addColumn<QJsonValue>("before");
        QTest::addColumn<QJsonValue>("after");
        QTest::newRow("EDM invoice") << u"payments/interbancos/references/987654321/entity/10001/pay"_s
                                     << payment(u"OP-EDM-FACTURA"_s, u"originAccount"_s, u"1500.00"_s) << QString()
                                     << QString() << QJsonValue() << QJsonValue();
        QTest::newRow("JUE") << u"payments/sysapp/jue/pay"_s
                             << payment(u"OP-JUE"_s, u"accountId"_s, u"2500.00"_s,
                                        {{u"referenciaJUE"_s, u"202400000001"_s}})
                             << u"payments/sysapp/jue/validate/202400000001"_s << u"descricaoStatusPagamento"_s
                             << QJsonValue(u"PaymentNotDone"_s) << QJsonValue(u"PaymentRegistered"_s);
        QTest::newRow("DLI") << u"payments/minfin/dli/10020030040/pay"_s
                             << payment(u"OP-MINFIN-DLI"_s, u"originAccount"_s, u"15750.00"_s)
                             << u"payments/minfin/dli/10020030040"_s << u"amount"_s << QJsonValue(u"15750.00"_s)
                             << QJsonValue(u"0.00"_s);
        QTest::newRow("FIPAG invoice") << u"payments/emis/reference/300123456/entity/20001/pay"_s
                                       << payment(u"OP-FIPAG-FACTURA"_s, u"originAccount"_s, u"980.00"_s) << QString()
                                       << QString() << QJsonValue() << QJsonValue();
        // After payment the field is expected to be missing, not false: value() on a missing key
        // gives Undefined, which is what the last column holds.
        QTest::newRow("INSS contribution")
            << u"payments/sysapp/inss/pay"_s
            << payment(u"OP-INSS"_s, u"accountId"_s, u"3000.00"_s, {{u"referencia"_s, u"210000000001"_s}})
            << u"payments/sysapp/inss/validate/210000000001"_s << u"valid"_s << QJsonValue(true)
            << QJsonValue(QJsonValue::Undefined);
    }
    // Paid, then paid again from a fresh form: refused, and the lookup tells it is paid.
    void aBillIsPaidOnce()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        QFETCH(QString, lookup);
        QFETCH(QString, unpaid);
        QFETCH(QJsonValue, before);
        QFETCH(QJsonValue, after);
        // Asked before paying, so that the changed answer at the end is known to come from the
        // payment. Rows without a lookup rest on the refusal and the balance alone.
        if (!lookup.isEmpty())
            QCOMPARE(m_stand.call("GET", lookup).data().value(unpaid), before);
        QCOMPARE(m_stand.call("POST", path, body).status, 200);
        // Read after the first payment and compared after the second, so a refusal that still
        // debited A1001 would be caught.
        const Decimal balance = m_stand.bank().ledger().account(maria, u"A1001"_s)->balance;
        const SandboxHttps::Answer again = m_stand.call("POST", path, body);
        QCOMPARE(again.code(), u"reference_already_paid"_s);
        QCOMPARE(again.message(), alreadyPaid);
        QCOMPARE(m_stand.bank().ledger().account(maria, u"A1001"_s)->balance, balance);
        if (!lookup.isEmpty())
            QCOMPARE(m_stand.call("GET", lookup).data().value(unpaid), after);
    }

    // The counterpart of aBillIsPaidOnce: these paths name a product or package, not a debt, so an
    // identical second request is a new purchase and must not get reference_already_paid.
    void aRechargeIsPaidAgain_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("Credelec recharge") << u"payments/interbancos/recharge/CR500/entity/10002/pay"_s
                                           << payment(u"OP-EDM-CREDELEC"_s, u"originAccount"_s, u"500.00"_s);
        QTest::newRow("DStv package") << u"payments/interbancos/multichoice/DSTV-FAMILIA-1/entity/40001/pay"_s
                                      << payment(u"OP-MULTICHOICE"_s, u"originAccount"_s, u"1250.00"_s,
                                                 {{u"multichoiceBusinessUnit"_s, u"DSTV"_s},
                                                  {u"multichoiceCustomerNumber"_s, u"1234567890"_s},
                                                  {u"customerReferenceNumber"_s, u"1234567890"_s}});
        QTest::newRow("Vodacom refill") << u"payments/emis/refills/entity/30001/code/RF100/pay"_s
                                        << payment(u"OP-VODACOM-RECARGA"_s, u"originAccount"_s, u"100.00"_s,
                                                   {{u"reference"_s, u"841234567"_s}});
    }
    void aRechargeIsPaidAgain()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        // Path and body are the same both times, and a failure prints the bank's message. Two
        // rounds are enough, as the second is the one that a paid-once rule would stop.
        for (int time = 0; time < 2; ++time) {
            const SandboxHttps::Answer paid = m_stand.call("POST", path, body);
            QVERIFY2(paid.status == 200, qPrintable(paid.message()));
        }
    }
};

// Placed inside the namespace so that it finds the class by its bare name. The .moc include after
// it brings in the meta-object code, which Qt needs in this form when a Q_OBJECT class is declared
// in a .cpp file.
NORVIK_TEST_MAIN(TestSandboxLedger)
} // namespace TestSandboxLedgerScope
#include "TestSandboxLedger.moc"
