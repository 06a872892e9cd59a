#include "client/models/payments/IBMChoicePackageWrapper.h"
#include "client/models/payments/IBRechargeWrapper.h"
#include "features/payments/PaymentParameterKey.h"
#include "features/payments/cells/ItemDescriptionCell.h"
#include "features/payments/cells/PackageDescriptionCell.h"
#include "features/payments/cells/PaymentParameterCellDelegate.h"
#include "features/payments/cells/RechargeDescriptionCell.h"
#include "features/payments/cells/TextParameterCell.h"
#include "features/payments/cells/ValidateButtonCell.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/views/View.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/MoneyFormatter.h"
#include "ui/format/NumberFormatterNorvik.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace TestPaymentParameterCellsScope {

// The payment screen as the cells see it: it accepts every value and counts the changes.
class FormScreen : public QWidget, public PaymentParameterCellDelegate
{
public:
    // Accepting everything leaves the cells' own limits as the only ones at work: a key or paste
    // refused below was refused by the cell.
    bool parameterCellValidateValue(PaymentParameterCell *, const QVariant &, const QString &) override { return true; }
    void parameterCellValueChanged(PaymentParameterCell *, const QVariant &value, const QString &key) override
    {
        changes.append(key + u'=' + value.toString());
    }

    // One "key=value" entry for each reported change, the newest last.
    QStringList changes;
    // The cells are given this same map, so what a cell stores can be read here without asking the
    // cell.
    PaymentParameters values = std::make_shared<QVariantMap>();
    // The screen is the one that keeps this set alive: when it lets go, a cell finds no errors any
    // more, as the end of errorLookComesAndGoes shows.
    InvalidParameters invalid = std::make_shared<QHash<QString, QString>>();
};

QString money(const char *amount)
{
    // Uses the app's own formatter, so a test can compare a field with it exactly, spacing
    // included.
    return NumberFormatterNorvik::NVNumberFormatterForCurrentThread().stringFromNumber(
        Decimal::fromString(QString::fromLatin1(amount)));
}

// The payment form cells as a customer meets them: typing into the field, what is stored, the error look and
// the description rows and heights.
class TestPaymentParameterCells : public QObject
{
    Q_OBJECT

    std::unique_ptr<FormScreen> m_screen;

    // A text cell in the screen, configured as the payment screens do: look first, then the binding.
    TextParameterCell *textCell(const QString &key, qint64 requiredLength, bool currency, bool editable = true)
    {
        // The screen is the cell's parent and deletes it, so callers do not.
        auto *cell = new TextParameterCell(m_screen.get());
        cell->setGeometry(0, 0, 375, 88);
        cell->setTitle(QStringLiteral("Referência"));
        cell->setRequiredLength(requiredLength);
        cell->setIsCurrency(currency);
        cell->setEditable(editable);
        cell->setParameterValues(m_screen->values);
        cell->setInvalidParameters(m_screen->invalid);
        cell->setKey(key);
        // The delegate comes last, so nothing that happens while the cell is set up is reported to
        // the screen as a change.
        cell->setDelegate(m_screen.get());
        cell->show();
        return cell;
    }

    static void type(TextParameterCell *cell, const QString &keys)
    {
        // A click gives the field its focus, as for a customer; a read-only field takes none,
        // which readOnlyCellCannotBeEdited relies on.
        QTest::mouseClick(cell->textField(), Qt::LeftButton);
        // Three characters stand for actions, so they cannot be typed as themselves. "123*^" types
        // 1, 2 and 3, selects all of it and pastes the clipboard over it.
        for (const QChar key : keys) {
            if (key == u'<')
                QTest::keyClick(cell->textField(), Qt::Key_Backspace);
            else if (key == u'*')
                cell->textField()->selectAll();
            else if (key == u'^')
                QTest::keySequence(cell->textField(), QKeySequence::Paste);
            else
                QTest::keyClick(cell->textField(), key.toLatin1());
        }
    }

private Q_SLOTS:
    void init()
    {
        m_screen = std::make_unique<FormScreen>();
        m_screen->resize(375, 667);
        m_screen->show();
        // Waits until the window is really on screen, because focus, clicks and keys are not
        // dependable before that.
        QVERIFY(QTest::qWaitForWindowExposed(m_screen.get()));
    }
    // The cells go with their parent, so no value, error or recorded change reaches the next test.
    void cleanup() { m_screen.reset(); }

    // Amounts are typed from the cents up: 1, 2, 3 show 0,01, then 0,12, then 1,23. The shown text
    // uses a decimal comma and grouping points; the stored text is plain, with a decimal point and
    // no grouping.
    void typing_data()
    {
        QTest::addColumn<bool>("currency");
        QTest::addColumn<qint64>("requiredLength");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");

        QTest::newRow("amount 1 2 3") << true << qint64(0) << "123"
                                      << "1,23"
                                      << "1.23";
        // Deleting takes the last digit away and the rest move down one place, so 1,23 becomes
        // 0,12.
        QTest::newRow("amount 1 2 3 then delete") << true << qint64(0) << "123<"
                                                  << "0,12"
                                                  << "0.12";
        // "*" selects everything, "^" pastes "1.000,50".
        QTest::newRow("amount typed over a selection") << true << qint64(0) << "123*5"
                                                       << "0,05"
                                                       << "0.05";
        // Nothing is selected here, yet the paste replaces the 1,23 as a whole and is not added to
        // its digits. The stored form drops the last zero: 1.000,50 becomes 1000.5.
        QTest::newRow("amount pasted as written") << true << qint64(0) << "123^"
                                                  << "1.000,50"
                                                  << "1000.5";
        // A typed comma turns the digits so far into whole units: 1234 stood for 12,34 until the
        // comma made it 1.234, and the 5 is then the first decimal.
        QTest::newRow("amount with a comma") << true << qint64(0) << "1234,5"
                                             << "1.234,5"
                                             << "1234.5";
        // Fourteen digits are twelve whole ones and two decimals, the longest amount accepted.
        QTest::newRow("amount of 14 digits") << true << qint64(0) << "12345678901234"
                                             << "123.456.789.012,34"
                                             << "123456789012.34";
        // A fifteenth digit would push a thirteenth into the whole part. It is refused, and both
        // the shown and the stored amount stay as they were.
        QTest::newRow("the 13th whole digit refused") << true << qint64(0) << "123456789012345"
                                                      << "123.456.789.012,34"
                                                      << "123456789012.34";
        // A required length is also the most a plain text may hold: with 9, the tenth character is
        // dropped.
        QTest::newRow("length 9: the tenth refused") << false << qint64(9) << "1234567890"
                                                     << "123456789"
                                                     << "123456789";
        QTest::newRow("length 0: no limit") << false << qint64(0) << "123456789012"
                                            << "123456789012"
                                            << "123456789012";
        QTest::newRow("text deleted") << false << qint64(9) << "12<"
                                      << "1"
                                      << "1";
    }
    void typing()
    {
        QFETCH(bool, currency);
        QFETCH(qint64, requiredLength);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        TextParameterCell *cell = textCell(PaymentParameterKey::reference, requiredLength, currency);
        // Filled for every row, although just the one with "^" pastes, so that row does not depend
        // on what the clipboard held before.
        QGuiApplication::clipboard()->setText(QStringLiteral("1.000,50"));
        type(cell, keys);
        // No-break spaces are taken out first, so the rows can be written without them.
        QCOMPARE(cell->textField()->text().remove(QChar(0x00A0)), shown);
        QCOMPARE(m_screen->values->value(PaymentParameterKey::reference).toString(), stored);
        // The last report must match the stored value, also in the rows where the final key was
        // refused.
        QCOMPARE(m_screen->changes.constLast(), PaymentParameterKey::reference + u'=' + stored);
        // True even for the row "text deleted", where one character stands in a field of nine:
        // length is judged by the form's validation, not here.
        QVERIFY(cell->validData());
    }

    // Over the amount 1,23, all of it selected: a paste is the amount as written, or refused when reading it would
    // take a guess.
    void aPasteIsTheAmountAsWrittenOrRefused_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        // With one digit after it the point can only mean decimals, so 50.5 is read as 50,50
        // although the field itself shows a comma.
        QTest::newRow("decimals after a point") << "50.5"
                                                << "50,50"
                                                << "50.5";
        QTest::newRow("one unit and decimals after a point") << "2.5"
                                                             << "2,50"
                                                             << "2.5";
        // Pasted digits are whole units, unlike typed ones: typing 2, 5, 0 would give 2,50.
        QTest::newRow("digits alone are units") << "250"
                                                << "250,00"
                                                << "250";
        QTest::newRow("a sign") << "-50"
                                << "1,23"
                                << "1.23";
        // A third decimal has no place in an amount, so the paste is refused and not rounded.
        QTest::newRow("three decimals") << "0,005"
                                        << "1,23"
                                        << "1.23";
        // This could be one thousand five hundred or one and a half, so it is refused. In 1.000,50
        // of the typing rows the comma settles what the point means.
        QTest::newRow("a lone point before three digits") << "1.500"
                                                          << "1,23"
                                                          << "1.23";
    }
    void aPasteIsTheAmountAsWrittenOrRefused()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        TextParameterCell *cell = textCell(PaymentParameterKey::amount, 0, true);
        QGuiApplication::clipboard()->setText(pasted);
        // Types 1,23, selects it and pastes; a refused paste must leave that 1,23 both shown and
        // stored.
        type(cell, QStringLiteral("123*^"));
        QCOMPARE(cell->textField()->text(), shown);
        QCOMPARE(m_screen->values->value(PaymentParameterKey::amount).toString(), stored);
    }

    void storedAmountIsDrawnAsMoney()
    {
        // Stored before the cell exists, so the text must come from binding the cell and not from
        // typing.
        m_screen->values->insert(PaymentParameterKey::amount, QStringLiteral("1500"));
        TextParameterCell *cell = textCell(PaymentParameterKey::amount, 0, true);
        QCOMPARE(cell->textField()->text(), money("1500"));
        QCOMPARE(cell->textField()->text().remove(QChar(0x00A0)), QStringLiteral("1.500,00"));
        // Typing goes on from the drawn amount.
        type(cell, QStringLiteral("1"));
        // The drawn 1.500,00 counts as the digits 150000; adding a 1 gives 1500001, which is
        // 15000.01.
        QCOMPARE(m_screen->values->value(PaymentParameterKey::amount).toString(), QStringLiteral("15000.01"));
    }

    void readOnlyCellCannotBeEdited()
    {
        m_screen->values->insert(PaymentParameterKey::entity, QStringLiteral("10001"));
        // The last argument makes the cell read-only; the 9 typed next must reach neither the
        // field nor the screen.
        TextParameterCell *cell = textCell(PaymentParameterKey::entity, 5, false, false);
        type(cell, QStringLiteral("9"));
        QCOMPARE(cell->textField()->text(), QStringLiteral("10001"));
        QVERIFY(!cell->textField()->hasFocus());
        QCOMPARE(cell->textField()->padding(), 0);
        QVERIFY(m_screen->changes.isEmpty());
    }

    void bindingRedrawsOnceBothAreSet()
    {
        m_screen->values->insert(PaymentParameterKey::reference, QStringLiteral("123"));
        auto *cell = new TextParameterCell(m_screen.get());
        // The key alone has no map to look in, so the field stays empty until the values arrive.
        // The recharge test below binds in the other order, values first.
        cell->setKey(PaymentParameterKey::reference);
        QCOMPARE(cell->textField()->text(), QString());
        cell->setParameterValues(m_screen->values);
        QCOMPARE(cell->textField()->text(), QStringLiteral("123"));
    }

    void errorLookComesAndGoes()
    {
        // Set before the cell is made, so the error has to appear through the binding alone.
        m_screen->invalid->insert(PaymentParameterKey::reference, QStringLiteral("Campo obrigatório"));
        TextParameterCell *cell = textCell(PaymentParameterKey::reference, 9, false);
        auto *error = qobject_cast<QLabel *>(View::viewWithTag(cell, TextParameterCell::errorTag));
        QVERIFY(error);
        QCOMPARE(error->text(), QStringLiteral("Campo obrigatório"));
        QCOMPARE(cell->viewSeparator()->palette().color(QPalette::Window), QColor(Qt::red));

        // Typing answers it: the error goes until the next validation.
        type(cell, QStringLiteral("1"));
        QVERIFY(!cell->errorLabel());
        // Typing removes the text from the shared set as well as the label, so a later redraw does
        // not bring the error back.
        QVERIFY(!m_screen->invalid->contains(PaymentParameterKey::reference));
        // Puts the error look back by hand, so the reload below has something to remove.
        cell->setupErrorlayoutwithMessage(QStringLiteral("Campo obrigatório"));

        // The next validation passes with a new dictionary: the reload removes the error.
        m_screen->invalid = std::make_shared<QHash<QString, QString>>();
        // The cell still points to the set from before, so a new set has to be handed to it;
        // changing the screen's member is not enough.
        cell->setInvalidParameters(m_screen->invalid);
        QVERIFY(!cell->errorLabel());
        QVERIFY(cell->viewSeparator()->palette().color(QPalette::Window) != QColor(Qt::red));

        // A dictionary the screen has let go of shows nothing.
        m_screen->invalid->insert(PaymentParameterKey::reference, QStringLiteral("Deve ter 9 caracteres"));
        // Drops the last owner while the set still holds a text for this key. The cell must notice
        // that the set is gone and not read from it.
        m_screen->invalid.reset();
        cell->setup();
        QVERIFY(!cell->errorLabel());
    }

    void rechargeRowsByHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("nameTop");
        QTest::addColumn<int>("gap");
        // The rows move with the cell's height: at 80 the name starts at 13 with a gap of 8 before
        // the amount, at 75 it starts at 10 with no gap.
        QTest::newRow("80 high") << 80 << 13 << 8;
        QTest::newRow("75 high") << 75 << 10 << 0;
    }
    void rechargeRowsByHeight()
    {
        QFETCH(int, height);
        QFETCH(int, nameTop);
        QFETCH(int, gap);
        auto recharge = std::make_shared<IBRechargeWrapper>();
        recharge->voucherDescription = QStringLiteral("Credelec 500 MT");
        recharge->amount = QStringLiteral("500.00");
        m_screen->values->insert(PaymentParameterKey::recharge, QVariant::fromValue(recharge));
        auto *cell = new RechargeDescriptionCell(m_screen.get());
        cell->setGeometry(0, 0, 375, height);
        cell->setParameterValues(m_screen->values);
        cell->setKey(PaymentParameterKey::recharge);
        cell->show();
        QCOMPARE(cell->labelNameValue()->text(), QStringLiteral("Credelec 500 MT"));
        QCOMPARE(cell->labelAmountValue()->text(), CurrencyFormat::formatAsSignedWithCurrency("500.00", "MZN"));
        QCOMPARE(cell->labelName()->y(), nameTop);
        // QRect::bottom() is the last pixel inside the rectangle, so adding 1 gives the first one
        // below it; right() is used the same way for the value beside its title.
        QCOMPARE(cell->labelAmount()->y(), cell->labelNameValue()->geometry().bottom() + 1 + gap);
        QCOMPARE(cell->labelAmountValue()->x(), cell->labelAmount()->geometry().right() + 1);
    }

    void packageRows()
    {
        auto package = std::make_shared<IBMChoicePackageWrapper>();
        package->packageName = QStringLiteral("DStv Família");
        package->nrMonth = QStringLiteral("1");
        package->loadAmount = QStringLiteral("1250.00");
        auto *cell =
            new PackageDescriptionCell(QString::fromLatin1(PackageDescriptionCell::itemIdentifier), m_screen.get());
        cell->setGeometry(0, 0, 375, 97);
        cell->setItem(QVariant::fromValue(package));
        cell->setup();
        cell->show();
        QCOMPARE(cell->reuseIdentifier(), QStringLiteral("cell-item"));
        QCOMPARE(cell->labelNameValue()->text(), QStringLiteral("DStv Família"));
        QCOMPARE(cell->labelDurationValue()->text(), QStringLiteral("1"));
        QCOMPARE(cell->labelAmountValue()->text(), CurrencyFormat::formatAsSignedWithCurrency("1250.00", "MZN"));
        QCOMPARE(cell->labelDuration()->text(), NVLocalized("Payments.Recharge.Package.Duration"));
        // Three rows 24 apart: name at 10, duration at 34, amount at 58.
        QCOMPARE(cell->labelName()->y(), 10);
        QCOMPARE(cell->labelDuration()->y(), 34);
        QCOMPARE(cell->labelAmount()->y(), 58);
        // Nothing to show keeps the labels.
        cell->setItem(QVariant::fromValue(42));
        cell->setup();
        QCOMPARE(cell->labelNameValue()->text(), QStringLiteral("DStv Família"));
    }

    // Text that fits, an empty text and an invalid variant all give exactly the minimum height, so
    // a row never collapses when there is nothing to show.
    void heightMinima_data()
    {
        QTest::addColumn<QVariant>("item");
        QTest::newRow("short text") << QVariant(QStringLiteral("DSTV"));
        QTest::newRow("empty text") << QVariant(QString());
        QTest::newRow("nothing") << QVariant();
    }
    void heightMinima()
    {
        QFETCH(QVariant, item);
        QCOMPARE(ItemDescriptionCell::expectedHeightForItem(item, 375), ItemDescriptionCell::minimumHeight);
        QCOMPARE(PackageDescriptionCell::expectedHeightForItem(item, 375), PackageDescriptionCell::minimumHeight);
        QCOMPARE(RechargeDescriptionCell::expectedHeightForItem(item, 375), RechargeDescriptionCell::minimumHeight);
    }

    void longTextsGrowTheHeight()
    {
        // At a width of 200 this text needs more than one line, which is what lifts the height
        // above the minimum.
        const QVariant item(QStringLiteral("Um nome de pacote muito comprido que não cabe numa só linha do ecrã"));
        QVERIFY(ItemDescriptionCell::expectedHeightForItem(item, 200) > ItemDescriptionCell::minimumHeight);
        QVERIFY(PackageDescriptionCell::expectedHeightForItem(item, 200) > PackageDescriptionCell::minimumHeight);
    }

    void modelItemsShowTheirName()
    {
        auto recharge = std::make_shared<IBRechargeWrapper>();
        recharge->voucherDescription = QStringLiteral("Credelec 500 MT");
        auto package = std::make_shared<IBMChoicePackageWrapper>();
        package->packageName = QStringLiteral("Um nome de pacote muito comprido que não cabe numa só linha do ecrã");
        QCOMPARE(ItemDescriptionCell::descriptionOf(QVariant::fromValue(recharge)), recharge->voucherDescription);
        QCOMPARE(ItemDescriptionCell::descriptionOf(QVariant::fromValue(package)), package->packageName);
        // A variant can hold a model pointer that is null; the description is then a null text and
        // the pointer is not followed.
        QVERIFY(ItemDescriptionCell::descriptionOf(QVariant::fromValue(std::shared_ptr<IBRechargeWrapper>())).isNull());

        // A chosen package bound to its key shows its name, and a long one grows its row.
        m_screen->values->insert(PaymentParameterKey::package, QVariant::fromValue(package));
        // This cell takes its item from the bound values by key, while the package cell in
        // packageRows was given its item directly.
        auto *cell = new ItemDescriptionCell(m_screen.get());
        cell->setParameterValues(m_screen->values);
        cell->setKey(PaymentParameterKey::package);
        QCOMPARE(cell->label()->text(), package->packageName);
        // The height is worked out from the package's name, so a model item grows its row just as
        // a plain text does.
        QVERIFY(PackageDescriptionCell::expectedHeightForItem(QVariant::fromValue(package), 200)
                > PackageDescriptionCell::minimumHeight);
    }

    void validateButtonReadsTheCheckAndReportsClicks()
    {
        auto *cell = new ValidateButtonCell(m_screen.get());
        cell->setGeometry(0, 0, 375, ValidateButtonCell::rowHeight);
        cell->show();
        // The button keeps 25 free on each side: 25 + 325 + 25 makes the cell's width of 375.
        QCOMPARE(cell->button()->geometry(), QRect(25, 8, 325, 44));
        QCOMPARE(cell->button()->text(), NVLocalized("Payments.MultiChoice.CardNumber.Validate"));
        // Once the check has passed, the same button offers to edit the number again.
        cell->setChecked(true);
        QCOMPARE(cell->button()->text(), NVLocalized("Payments.MultiChoice.CardNumber.Edit"));
        // The spy has to exist before the click, or the signal would go unrecorded. The click
        // comes while the cell is checked, so the button still reports in that state.
        QSignalSpy pressed(cell, &ValidateButtonCell::validatePressed);
        QTest::mouseClick(cell->button(), Qt::LeftButton);
        QCOMPARE(pressed.count(), 1);
    }
};

NORVIK_TEST_MAIN(TestPaymentParameterCells)
} // namespace TestPaymentParameterCellsScope
#include "TestPaymentParameterCells.moc"
