#include "client/models/accounts/BankAccountWrapper.h"
#include "features/accounts/OperationAccPickerCell.h"
#include "platform/views/AttributedLabel.h"
#include "support/TestRegistry.h"
#include "ui/format/AttributedStringNorvik.h"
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
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("signColor");

    QTest::newRow("positive") << "MZN"
                              << "1250.5"
                              << "Saldo actual (MZN)" << BrandPalette::brandGreen();
    QTest::newRow("negative") << "USD"
                              << "-40"
                              << "Saldo actual (USD)" << QColor(Qt::red);
    QTest::newRow("no currency") << ""
                                 << "0"
                                 << "Saldo actual (-)" << QColor();
}

void TestOperationAccPickerCell::fillsTheCard()
{
    QFETCH(QString, currency);
    QFETCH(QString, balance);
    QFETCH(QString, caption);
    QFETCH(QColor, signColor);

    auto account = std::make_shared<BankAccountWrapper>();
    account->accountDescription = QStringLiteral("<b>Conta</b> & Cia");
    account->accountNumber = QStringLiteral("0001234567");
    account->currency = currency;
    account->balance = balance;

    OperationAccPickerCell cell;
    cell.setAccount(account);

    QCOMPARE(cell.account(), account);
    QCOMPARE(cell.accountOrderLabel()->text(), account->accountDescription);
    QCOMPARE(cell.accountOrderLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(cell.accountNumberLabel()->text(), account->accountNumber);
    QCOMPARE(cell.currentBalanceTopLabel()->text(), caption);
    QCOMPARE(cell.currentBalanceLabel()->text(), AttributedStringNorvik::formatBalanceFromAccount(*account).string());
    if (signColor.isValid())
        QCOMPARE(cell.currentBalanceLabel()->attributedText().runs().first().color, std::optional<QColor>(signColor));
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
    cell.setAccount(std::make_shared<BankAccountWrapper>());

    QCOMPARE(cell.accountOrderLabel()->text(), QString());
    QCOMPARE(cell.accountNumberLabel()->text(), QString());
    QCOMPARE(cell.currentBalanceTopLabel()->text(), QStringLiteral("Saldo actual (-)"));
    QCOMPARE(cell.currentBalanceLabel()->text(), QStringLiteral("-"));
}

NORVIK_TEST_MAIN(TestOperationAccPickerCell)
} // namespace TestOperationAccPickerCellScope
#include "TestOperationAccPickerCell.moc"
