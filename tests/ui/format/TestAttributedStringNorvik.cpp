/*
 * Builds the coloured texts for amounts, balances and account details and compares them in two
 * steps: first the plain string, then the runs that carry a colour. In an amount just the sign is
 * coloured, green for plus and red for minus. Details that are absent show as "-". The last test
 * writes the runs into a QTextDocument to see that neither colour nor markup spreads.
 */
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/views/AttributedString.h"
#include "support/TestRegistry.h"
#include "ui/format/AttributedStringNorvik.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace TestAttributedStringNorvikScope {

using namespace Qt::StringLiterals;
using namespace AttributedStringNorvik;

// The same colour that the expected runs spell as "#267228".
const QColor green(0x26, 0x72, 0x28);

// The coloured runs as "text=#rrggbb", which is what the labels show in colour.
QStringList colouredRuns(const AttributedString &text)
{
    // Runs without a colour are skipped, so an empty list means that the whole text takes the
    // label's colour.
    QStringList runs;
    for (const AttributedString::Run &run : text.runs()) {
        if (run.color)
            runs << run.text + u'=' + run.color->name();
    }
    return runs;
}

// Sets the balance alone. It is text, so rows can also hold a missing or unreadable one.
BankAccountWrapper accountWithBalance(const QString &balance)
{
    BankAccountWrapper account;
    account.balance = balance;
    return account;
}

class TestAttributedStringNorvik : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signedAmounts_data();
    void signedAmounts();
    void balanceOfAccount_data();
    void balanceOfAccount();
    void managerAndDependency();
    void accountDescription();
    void insertedAsPlainRuns();
};

void TestAttributedStringNorvik::signedAmounts_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("coloured");

    // The sign is a run of its own, followed by a plain blank. A no-break space ties the currency
    // to the digits.
    QTest::newRow("positive") << "12.5"
                              << "MZN" << u"+ 12,50\u00A0MZN"_s << QStringList{"+=#267228"};
    QTest::newRow("negative") << "-12.5"
                              << "MZN" << u"- 12,50\u00A0MZN"_s << QStringList{"-=#ff0000"};
    QTest::newRow("zero has no sign") << "0"
                                      << "MZN" << u"0,00\u00A0MZN"_s << QStringList();
    // The sign is chosen after rounding: -0.004 becomes 0,00 and must not show as a red "- 0,00".
    QTest::newRow("rounding to zero has no sign") << "-0.004"
                                                  << "MZN" << u"0,00\u00A0MZN"_s << QStringList();
    // Without a currency the text ends at the digits, with no trailing no-break space; a null and
    // an empty string act alike.
    QTest::newRow("no currency") << "1234.5" << QString() << u"+ 1.234,50"_s << QStringList{"+=#267228"};
    QTest::newRow("empty currency") << "-1234.5"
                                    << "" << u"- 1.234,50"_s << QStringList{"-=#ff0000"};
    QTest::newRow("16 digits") << "-1234567890123456" << QString() << u"- 1.234.567.890.123.456,00"_s
                               << QStringList{"-=#ff0000"};
    // This "-" stands for no value and is not a minus sign: it has no colour and no currency after
    // it.
    QTest::newRow("not a number") << "abc"
                                  << "MZN"
                                  << "-" << QStringList();
}

void TestAttributedStringNorvik::signedAmounts()
{
    QFETCH(QString, value);
    QFETCH(QString, currency);
    QFETCH(QString, text);
    QFETCH(QStringList, coloured);
    const AttributedString amount = formatValueString(Decimal::fromString(value), currency);
    QCOMPARE(amount.string(), text);
    QCOMPARE(colouredRuns(amount), coloured);
}

void TestAttributedStringNorvik::balanceOfAccount_data()
{
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("coloured");

    QTest::newRow("positive") << "1234.5" << u"+ 1.234,50"_s << QStringList{"+=#267228"};
    QTest::newRow("negative") << "-0.5" << u"- 0,50"_s << QStringList{"-=#ff0000"};
    QTest::newRow("zero has no sign") << "0.00" << u"0,00"_s << QStringList();
    // A missing balance must stay distinct from a zero one, which shows 0,00.
    QTest::newRow("missing") << QString() << "-" << QStringList();
    QTest::newRow("not a number") << "n/a"
                                  << "-" << QStringList();
}

void TestAttributedStringNorvik::balanceOfAccount()
{
    QFETCH(QString, balance);
    QFETCH(QString, text);
    QFETCH(QStringList, coloured);
    const AttributedString amount = formatBalanceFromAccount(accountWithBalance(balance));
    QCOMPARE(amount.string(), text);
    QCOMPARE(colouredRuns(amount), coloured);
}

void TestAttributedStringNorvik::managerAndDependency()
{
    BankAccountWrapper account;
    // The account has no branch yet, so the builder has to cope with a null pointer and show "-".
    AttributedString manager = buildAttribStringForManagerOfAccount(account);
    QCOMPARE(manager.string(), NVLocalized("ACCOUNT.MANAGER.PLACEHOLDER") + u"\n-"_s);
    // The text has three runs: caption, line break and value. The line break has no colour and so
    // is not in this list.
    QCOMPARE(colouredRuns(manager),
             QStringList({NVLocalized("ACCOUNT.MANAGER.PLACEHOLDER") + u"=#808080"_s, u"-=#267228"_s}));
    // The caption carries its own font, which is read here without a check.
    QCOMPARE(manager.runs().first().font->pixelSize(), 10);
    // The line break and the value take the label's own font.
    QVERIFY(!manager.runs().at(1).font && !manager.runs().at(2).font);

    account.branch = std::make_shared<BankBranchWrapper>();
    account.branch->managerName = u"Ana Mondlane"_s;
    account.branch->shortName = u"Baixa"_s;
    manager = buildAttribStringForManagerOfAccount(account);
    QCOMPARE(manager.string(), NVLocalized("ACCOUNT.MANAGER.PLACEHOLDER") + u"\nAna Mondlane"_s);
    const AttributedString dependency = buildAttribStringForDependencyOfAccount(account);
    QCOMPARE(dependency.string(), u"Balcão\nBaixa"_s);
    // The value comes last, after the caption.
    QCOMPARE(colouredRuns(dependency).last(), u"Baixa=#267228"_s);

    // An empty name falls back to "-", just as a missing branch does.
    account.branch->shortName.clear();
    QCOMPARE(buildAttribStringForDependencyOfAccount(account).string(), u"Balcão\n-"_s);
}

void TestAttributedStringNorvik::accountDescription()
{
    BankAccountWrapper account;
    account.accountDescription = u"Conta à ordem"_s;
    account.accountNumber = u"000123456789"_s;
    account.currency = u"MZN"_s;
    AttributedString description = buildAttribStringForAccountDescription(account);
    QCOMPARE(description.string(), u"Conta à ordem\n000123456789 (MZN)"_s);
    // The number and the currency in brackets form one green run; the line break between the two
    // runs is uncoloured.
    QCOMPARE(colouredRuns(description), QStringList({u"Conta à ordem=#000000"_s, u"000123456789 (MZN)=#267228"_s}));

    // In an empty account just the currency gets the "-"; description and number stay blank, while
    // line break, blank and brackets remain.
    description = buildAttribStringForAccountDescription(BankAccountWrapper());
    QCOMPARE(description.string(), u"\n (-)"_s);
}

void TestAttributedStringNorvik::insertedAsPlainRuns()
{
    // The currency has a blank and tags of its own. Both must arrive unchanged after the no-break
    // space.
    AttributedString text = formatValueString(Decimal::fromString(u"12.5"), u" <b>MZN</b>"_s);
    QTextDocument document;
    QTextCursor cursor(&document);
    text.insertInto(cursor);
    // Server text stays as it is: no markup is read.
    QCOMPARE(document.toRawText(), u"+ 12,50\u00A0 <b>MZN</b>"_s);

    QTextCursor probe(&document);
    probe.setPosition(1); // the format of the character before the position
    QCOMPARE(probe.charFormat().foreground().color(), green);
    // The character before position 3 is the "1" of "12,50". It must have no colour set, or the
    // green of the sign would have run on into the digits.
    probe.setPosition(3);
    QVERIFY(!probe.charFormat().hasProperty(QTextFormat::ForegroundBrush));
}

NORVIK_TEST_MAIN(TestAttributedStringNorvik)
} // namespace TestAttributedStringNorvikScope
#include "TestAttributedStringNorvik.moc"
