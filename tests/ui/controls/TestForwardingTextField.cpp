#include "ui/controls/NVTextField.h"
#include "ui/format/CurrencyFormat.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

namespace {

// A form that refuses every edit.
class RefusingForm : public TextFieldEditDelegate
{
public:
    int asked = 0;
    bool shouldChangeCharactersInRange(QLineEdit *, int, int, const QString &) override
    {
        ++asked;
        return false;
    }
};

// A form whose amount is typed from the right in cents, as the transfer form's: a deletion anywhere takes the
// last digit, digits typed anywhere come in at the right.
class MoneyForm : public TextFieldEditDelegate
{
public:
    bool shouldChangeCharactersInRange(QLineEdit *field, int, int, const QString &replacement) override
    {
        field->setText(CurrencyFormat::currencyStringByReplacingCharactersInRange(field->text(), replacement));
        return false;
    }
};

const QString amount = CurrencyFormat::currencyStringByReplacingCharactersInRange(QString(), QStringLiteral("150000"));

QString money(const QString &digits)
{
    return CurrencyFormat::currencyStringByReplacingCharactersInRange(QString(), digits);
}

// The field with the amount, the caret at its place (-1: the end) and, when selected, everything selected.
void prepare(QLineEdit &field, int caret, bool selected)
{
    field.setText(amount);
    field.setCursorPosition(caret < 0 ? int(field.text().size()) : caret);
    if (selected)
        field.selectAll();
}

// Whether the keys change the text of a plain line edit in the same state: keys the platform does not bind to
// an edit change nothing, asked or not.
bool editsHere(const QKeySequence &keys, int caret, bool selected)
{
    QLineEdit plain;
    prepare(plain, caret, selected);
    QTest::keySequence(&plain, keys);
    return plain.text() != amount;
}

} // namespace

class TestForwardingTextField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyEditingKeyAsksTheForm_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("money"); // what the money form shows after the keys

        const QString lessADigit = money(QStringLiteral("15000"));
        QTest::newRow("Backspace") << QKeySequence(Qt::Key_Backspace) << -1 << false << lessADigit;
        QTest::newRow("Shift+Backspace") << QKeySequence(Qt::SHIFT | Qt::Key_Backspace) << -1 << false << lessADigit;
        QTest::newRow("Ctrl+Backspace") << QKeySequence(Qt::CTRL | Qt::Key_Backspace) << -1 << false << lessADigit;
        QTest::newRow("Ctrl+Shift+Backspace")
            << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backspace) << -1 << false << lessADigit;
        QTest::newRow("Delete") << QKeySequence(Qt::Key_Delete) << 0 << false << lessADigit;
        QTest::newRow("Ctrl+Delete") << QKeySequence(Qt::CTRL | Qt::Key_Delete) << 0 << false << lessADigit;
        QTest::newRow("Ctrl+K") << QKeySequence(Qt::CTRL | Qt::Key_K) << 0 << false << lessADigit;
        QTest::newRow("Ctrl+U") << QKeySequence(Qt::CTRL | Qt::Key_U) << 3 << false << lessADigit;
        QTest::newRow("cut") << QKeySequence(QKeySequence::Cut) << -1 << true << lessADigit;
        QTest::newRow("Shift+Delete") << QKeySequence(Qt::SHIFT | Qt::Key_Delete) << -1 << true << lessADigit;
        QTest::newRow("typed over a selection") << QKeySequence(Qt::Key_5) << -1 << true << money("1500005");
        QTest::newRow("paste") << QKeySequence(QKeySequence::Paste) << 2 << false << money("1500007");
        QTest::newRow("Shift+Insert") << QKeySequence(Qt::SHIFT | Qt::Key_Insert) << -1 << false << money("1500007");
        QTest::newRow("undo") << QKeySequence(QKeySequence::Undo) << -1 << false << amount;
        QTest::newRow("redo") << QKeySequence(QKeySequence::Redo) << -1 << false << amount;
        QTest::newRow("Ctrl+Shift+Z") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << -1 << false << amount;
    }

    void everyEditingKeyAsksTheForm()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(int, caret);
        QFETCH(bool, selected);
        QFETCH(QString, money);
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        const bool edits = editsHere(keys, caret, selected);
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));

        // Refused: the text stays, and the field was asked whenever the keys edit.
        NVTextField field;
        RefusingForm refusing;
        field.setDelegate(&refusing);
        prepare(field, caret, selected);
        QTest::keySequence(&field, keys);
        QCOMPARE(field.text(), amount);
        if (edits)
            QVERIFY(refusing.asked > 0);
        // A refused cut copies nothing.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("7"));

        // The money form: the text is what the form answered.
        MoneyForm moneyForm;
        field.setDelegate(&moneyForm);
        prepare(field, caret, selected);
        QTest::keySequence(&field, keys);
        QCOMPARE(field.text(), edits ? money : amount);
    }

    void withoutAFormEveryEditHappensButUndo()
    {
        NVTextField field;
        field.setText(QStringLiteral("pagar 123"));
        QTest::keySequence(&field, QKeySequence(Qt::CTRL | Qt::Key_Backspace));
        QCOMPARE(field.text(), QStringLiteral("pagar "));
        QTest::keyClicks(&field, "456");
        QCOMPARE(field.text(), QStringLiteral("pagar 456"));
        // The field's own history would bring back texts no form answered for.
        QTest::keySequence(&field, QKeySequence::Undo);
        QCOMPARE(field.text(), QStringLiteral("pagar 456"));
    }
};

QTEST_MAIN(TestForwardingTextField)
#include "TestForwardingTextField.moc"
