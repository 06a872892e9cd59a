/*
 * Checks the account card of the operation picker: a BankAccountWrapper goes in through setAccount
 * and the texts, text format and sign colour of the labels come out. A data table drives one test
 * through a positive, a negative and a zero available balance. The other test sets two accounts on
 * the same cell to show that nothing of the first one stays behind.
 */
#include "client/models/accounts/BankAccountWrapper.h"
#include "features/accounts/OperationAccPickerCell.h"
#include "platform/views/AttributedLabel.h"
#include "support/TestRegistry.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QtTest>

namespace TestOperationAccPickerCellScope {

class TestOperationAccPickerCell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fillsTheCard_data();
    void fillsTheCard();
    void anotherAccountReplacesEveryLabel();
};

void TestOperationAccPickerCell::fillsTheCard_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("available");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    // An invalid QColor in this column stands for no colour at all; the last check of the test
    // turns it into nullopt.
    QTest::addColumn<QColor>("signColor");

    // The ledger balance is always 125430.50: the card shows the one the bank checks a debit against.
    QTest::newRow("positive") << "MZN"
                              << "120430.50"
                              << "Saldo disponível (MZN)"
                              << "+ 120.430,50" << BrandPalette::brandGreen();
    // The sign is set apart from the digits by a space and two decimals are filled in, so "-40"
    // reads "- 40,00".
    QTest::newRow("negative") << "USD"
                              << "-40"
                              << "Saldo disponível (USD)"
                              << "- 40,00" << QColor(Qt::red);
    // Zero carries neither sign nor colour, and an empty currency leaves a dash between the
    // brackets.
    QTest::newRow("zero, no currency") << ""
                                       << "0"
                                       << "Saldo disponível (-)"
                                       << "0,00" << QColor();
}

void TestOperationAccPickerCell::fillsTheCard()
{
    QFETCH(QString, currency);
    QFETCH(QString, available);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QFETCH(QColor, signColor);

    auto account = std::make_shared<BankAccountWrapper>();
    // Markup in the description must come out letter for letter, which is why the label's format
    // is compared with Qt::PlainText as well as its text.
    account->accountDescription = QStringLiteral("<b>Conta</b> & Cia");
    account->accountNumber = QStringLiteral("0001234567");
    account->currency = currency;
    account->balance = QStringLiteral("125430.50");
    account->availableBalance = available;

    OperationAccPickerCell cell;
    cell.setAccount(account);

    QCOMPARE(cell.account(), account);
    QCOMPARE(cell.accountOrderLabel()->text(), account->accountDescription);
    QCOMPARE(cell.accountOrderLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(cell.accountNumberLabel()->text(), account->accountNumber);
    QCOMPARE(cell.availableBalanceTopLabel()->text(), caption);
    QCOMPARE(cell.availableBalanceLabel()->text(), shown);
    const auto runs = cell.availableBalanceLabel()->attributedText().runs();
    // The first run of the text holds the sign, so its colour is the one that tells money from
    // debt.
    QCOMPARE(runs.first().color, signColor.isValid() ? std::optional<QColor>(signColor) : std::nullopt);
}

void TestOperationAccPickerCell::anotherAccountReplacesEveryLabel()
{
    auto first = std::make_shared<BankAccountWrapper>();
    first->accountDescription = QStringLiteral("Ordenado");
    first->accountNumber = QStringLiteral("111");
    first->currency = QStringLiteral("MZN");
    first->balance = QStringLiteral("10");

    OperationAccPickerCell cell;
    cell.setAccount(first);
    // A blank account on the same cell: a label that setAccount skipped for empty values would
    // still show "Ordenado" or "111".
    cell.setAccount(std::make_shared<BankAccountWrapper>());

    QCOMPARE(cell.accountOrderLabel()->text(), QString());
    QCOMPARE(cell.accountNumberLabel()->text(), QString());
    QCOMPARE(cell.availableBalanceTopLabel()->text(), QStringLiteral("Saldo disponível (-)"));
    // An empty balance reads as a dash, unlike a balance of "0", which reads "0,00".
    QCOMPARE(cell.availableBalanceLabel()->text(), QStringLiteral("-"));
}

NORVIK_TEST_MAIN(TestOperationAccPickerCell)
} // namespace TestOperationAccPickerCellScope
#include "TestOperationAccPickerCell.moc"
