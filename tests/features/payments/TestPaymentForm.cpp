/*
 * Drives the payment form's model directly and reads back its two shared collections: the values,
 * held by parameter key, and the error texts under the same keys. Validation starts by replacing
 * the error set and storing the account's ID among the values; the amount rule and the key check
 * then report what is wrong. A bank result overwrites or removes what was typed. Each test
 * function builds its own form, so nothing passes from one row to the next.
 */
#include "client/core/BaseWrapper.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "features/payments/models/PaymentForm.h"
#include "platform/NVLocalized.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestPaymentFormScope {

namespace K = PaymentParameterKey;

// A payment form's model without any widget: what validation starts from, the amount rule, the check's missing
// keys and the result's values. What runs, and the steps it holds, the payment screens' tests show.
class TestPaymentForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validationStartsWithTheAccountAndNoErrors_data()
    {
        QTest::addColumn<QString>("accountId"); // empty: no account
        QTest::newRow("an account") << QStringLiteral("ACC-1");
        QTest::newRow("no account") << QString();
    }
    void validationStartsWithTheAccountAndNoErrors()
    {
        QFETCH(QString, accountId);
        PaymentForm form;
        if (!accountId.isEmpty()) {
            auto account = std::make_shared<BankAccountWrapper>();
            account->accountId = accountId;
            form.setSourceAccount(account);
        }
        // Holding the old set keeps its address in use, so the pointer comparison below cannot
        // take a new set for the old one.
        const InvalidParameters old = form.invalid();
        old->insert(K::amount, QStringLiteral("old"));
        const InvalidParameters fresh = form.startValidation();
        // A new set: cells holding the old one show nothing of it.
        QVERIFY(fresh != old);
        QCOMPARE(form.invalid(), fresh);
        QVERIFY(fresh->isEmpty());
        // Without an account the text is empty, whether the key is missing or holds an empty
        // string.
        QCOMPARE(form.values()->value(K::sourceAccount).toString(), accountId);
    }

    // The whole text must read as a number: 12abc and 1,000 are refused outright and not read as
    // 12 or 1. A cent, 0.01, passes while 0 does not.
    void amountMustBeANumberAboveZero_data()
    {
        QTest::addColumn<QVariant>("amount"); // invalid: none stored
        QTest::addColumn<bool>("accepted");
        QTest::newRow("whole") << QVariant(QStringLiteral("1500")) << true;
        QTest::newRow("a cent") << QVariant(QStringLiteral("0.01")) << true;
        QTest::newRow("zero") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("negative") << QVariant(QStringLiteral("-5")) << false;
        QTest::newRow("not a number") << QVariant(QStringLiteral("12abc")) << false;
        QTest::newRow("grouped") << QVariant(QStringLiteral("1,000")) << false;
        QTest::newRow("empty") << QVariant(QString()) << false;
        QTest::newRow("none") << QVariant() << false;
    }
    void amountMustBeANumberAboveZero()
    {
        QFETCH(QVariant, amount);
        QFETCH(bool, accepted);
        PaymentForm form;
        // An empty string is still a valid QVariant, so the row "empty" stores a text while "none"
        // leaves the key out; both must be refused.
        if (amount.isValid())
            form.values()->insert(K::amount, amount);
        QHash<QString, QString> invalid;
        // The rule writes into the set it is given, so a set that is still empty means the amount
        // passed.
        form.requireAmountAboveZero(invalid);
        QCOMPARE(invalid.isEmpty(), accepted);
        // Zero, negative and unreadable amounts get the same text as an empty field.
        if (!accepted)
            QCOMPARE(invalid.value(K::amount), NVLocalized("Generic.Error.Empty"));
    }

    void aCheckNeedsItsKeys_data()
    {
        QTest::addColumn<QString>("ispType");
        QTest::addColumn<QString>("card");
        // Each row lists its keys in alphabetical order, because the keys found are sorted before
        // they are compared.
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("both") << QStringLiteral("DSTV") << QStringLiteral("123") << QStringList();
        QTest::newRow("no card") << QStringLiteral("DSTV") << QString() << QStringList{K::cardNumber};
        QTest::newRow("none") << QString() << QString() << QStringList{K::cardNumber, K::ispType};
    }
    void aCheckNeedsItsKeys()
    {
        QFETCH(QString, ispType);
        QFETCH(QString, card);
        QFETCH(QStringList, missing);
        PaymentForm form;
        form.setKeysToCheck({K::ispType, K::cardNumber});
        // Empty texts are stored as well, so the check has to count an empty value as missing and
        // not just an absent key.
        form.values()->insert(K::ispType, ispType);
        form.values()->insert(K::cardNumber, card);
        // Plays the text of an earlier validation: it survives a check that passes and is gone
        // after one that fails.
        form.invalid()->insert(K::amount, QStringLiteral("earlier"));
        QCOMPARE(form.requireKeysToCheck(), missing.isEmpty());
        if (missing.isEmpty()) {
            // Nothing to say: the earlier texts stay until the next validation.
            QCOMPARE(form.invalid()->value(K::amount), QStringLiteral("earlier"));
            return;
        }
        // QHash gives its keys in no fixed order, so they are sorted first.
        QStringList said = form.invalid()->keys();
        said.sort();
        // The exact match also proves that the earlier amount text was dropped: in the row "no
        // card" cardNumber is the only key left.
        QCOMPARE(said, missing);
        for (const QString &key : missing)
            QCOMPARE(form.invalid()->value(key), NVLocalized("Generic.Error.Empty"));
    }

    // An answer without an entity or a date takes the key out of the values. The date distantPast
    // counts as none, just as an invalid QDateTime does.
    void theResultFillsItsRows_data()
    {
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<bool>("dated");
        const QDateTime made(QDate(2026, 3, 4), QTime(10, 30));
        QTest::newRow("all") << QStringLiteral("10001") << made << true;
        QTest::newRow("no entity") << QString() << made << true;
        QTest::newRow("no date") << QStringLiteral("10001") << BaseWrapper::distantPast() << false;
        QTest::newRow("invalid date") << QStringLiteral("10001") << QDateTime() << false;
    }
    void theResultFillsItsRows()
    {
        QFETCH(QString, entity);
        QFETCH(QDateTime, date);
        QFETCH(bool, dated);
        PaymentForm form;
        // What was typed goes: the rows show what the bank answered.
        form.values()->insert(K::entity, QStringLiteral("typed"));
        form.values()->insert(K::date, QStringLiteral("typed"));
        PaymentOperationResultWrapper result;
        result.entityCode = entity;
        result.reference = QStringLiteral("123456789");
        result.creationDate = date;
        form.storeResult(result);
        QCOMPARE(form.values()->contains(K::entity), !entity.isEmpty());
        // For a removed key value() gives an empty text, which equals the empty entity of that
        // row.
        QCOMPARE(form.value(K::entity), entity);
        QCOMPARE(form.value(K::reference), QStringLiteral("123456789"));
        QCOMPARE(form.values()->contains(K::date), dated);
        // Day, month and two-digit year, without the time: 4 March 2026 at 10:30 becomes 04-03-26.
        if (dated)
            QCOMPARE(form.value(K::date), QStringLiteral("04-03-26"));
    }

    // A form whose currency is empty falls back to MZN in the title.
    void amountTitlesNameTheCurrency_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("title");
        QTest::newRow("none known") << QString() << QStringLiteral("Montante (MZN)");
        QTest::newRow("the check's") << QStringLiteral("USD") << QStringLiteral("Montante (USD)");
    }
    void amountTitlesNameTheCurrency()
    {
        QFETCH(QString, currency);
        QFETCH(QString, title);
        PaymentForm form;
        form.setCurrency(currency);
        QCOMPARE(form.amountTitle(), title);
    }
};

NORVIK_TEST_GUILESS_MAIN(TestPaymentForm)
} // namespace TestPaymentFormScope
#include "TestPaymentForm.moc"
