#include "platform/Decimal.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/views/View.h"
#include "support/TestRegistry.h"
#include "ui/controls/MovControl.h"
#include "ui/controls/NVBadgeView.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/VQCurrencyTextField.h"
#include "ui/controls/ZELButtonWithTableViewDelegate.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/controls/ZELUIButtonWIthTableView.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/views/TintedImageView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace TestControlsScope {

class Choices : public ZELButtonWithTableViewDelegate
{
public:
    QStringList chosen;
    void didSelectData(ZELUIButtonWIthTableView *, const QString &data) override { chosen.append(data); }
};

// Refuses every edit, and keeps the last one it was asked about.
class Refusing : public TextFieldEditDelegate
{
public:
    int asked = 0;
    std::tuple<int, int, QString> last;
    bool shouldChangeCharactersInRange(QLineEdit *, int start, int length, const QString &replacement) override
    {
        ++asked;
        last = {start, length, replacement};
        return false;
    }
};

// A form whose amount is typed from the right in cents, as the transfer form's: a deletion takes the digits it
// covers, digits typed at the caret come in at the right, typed over a selection they replace it.
class MoneyForm : public TextFieldEditDelegate
{
public:
    bool shouldChangeCharactersInRange(QLineEdit *field, int start, int length, const QString &replacement) override
    {
        field->setText(
            CurrencyFormat::currencyStringByReplacingCharactersInRange(field->text(), start, length, replacement));
        return false;
    }
};

// The digits typed one by one.
QString money(const QString &digits)
{
    QString text;
    for (QChar digit : digits)
        text = CurrencyFormat::currencyStringByReplacingCharactersInRange(text, int(text.size()), 0, digit);
    return text;
}

const QString amount = money(QStringLiteral("150000"));

// The field with the amount, the caret at its place (-1: the end) and, when selected, everything selected.
void prepare(QLineEdit &field, int caret, bool selected)
{
    field.setText(amount);
    field.setCursorPosition(caret < 0 ? int(field.text().size()) : caret);
    if (selected)
        field.selectAll();
}

// What the keys leave in a plain line edit in the same state: keys the platform does not bind to an edit change
// nothing, asked or not.
QString plainEdit(const QKeySequence &keys, int caret, bool selected)
{
    QLineEdit plain;
    prepare(plain, caret, selected);
    QTest::keySequence(&plain, keys);
    return plain.text();
}

QColor pixel(QWidget *widget, QPoint point)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(point * image.devicePixelRatio());
}

class TestControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonShowsTheColoursOfItsState()
    {
        QWidget host;
        View::setBackgroundColor(&host, Qt::white);
        host.resize(120, 40);
        ZELUIButton button("Continuar", &host);
        button.resize(120, 40);
        button.setNormalBackgroundColor(QColor("#267228"));
        button.setNormalBorderColor(QColor("#4E9147"));
        button.setNormalTintColor(QColor("#F2F9ED"));
        QCOMPARE(pixel(&host, QPoint(5, 20)), QColor("#267228"));
        QCOMPARE(pixel(&host, QPoint(0, 20)), QColor("#4E9147"));
        // Pressed with no highlighted colours set: no background and no border.
        QTest::mousePress(&button, Qt::LeftButton);
        QVERIFY(button.isHighlighted());
        QVERIFY(!button.backgroundColor().isValid());
        QVERIFY(!button.borderColor().isValid());
        QCOMPARE(pixel(&host, QPoint(5, 20)), QColor(Qt::white));
        QCOMPARE(pixel(&host, QPoint(0, 20)), QColor(Qt::white));
        // Released: the normal colours come back.
        QTest::mouseRelease(&button, Qt::LeftButton);
        QVERIFY(!button.isHighlighted());
        QCOMPARE(button.backgroundColor(), QColor("#267228"));
        QCOMPARE(button.tintColor(), QColor("#F2F9ED"));
        button.setHighlitedBackgroundColor(QColor("#AED581"));
        QTest::mousePress(&button, Qt::LeftButton);
        QCOMPARE(pixel(&host, QPoint(5, 20)), QColor("#AED581"));
        QTest::mouseRelease(&button, Qt::LeftButton);
    }

    void textFieldInsetsItsTextAndColoursItsPlaceholder()
    {
        NVTextField field;
        field.setPadding(12);
        QCOMPARE(field.padding(), 12);
        QCOMPARE(field.palette().color(QPalette::PlaceholderText), NVTextField::lightGray());
        field.setPlaceholderColor(QColor("#798594"));
        QCOMPARE(field.palette().color(QPalette::PlaceholderText), QColor("#798594"));
        field.setPlaceholderColor(QColor());
        QCOMPARE(field.palette().color(QPalette::PlaceholderText), NVTextField::lightGray());
    }

    void badgeCountsAndHidesBelowOne()
    {
        QWidget host;
        host.resize(200, 100);
        auto *badge = new NVBadgeView(&host);
        host.show();
        QVERIFY(badge->isHidden());
        badge->setBadgeValue(0);
        badge->setBadgeValue(-3);
        QCOMPARE(badge->badgeValue(), 0);
        QVERIFY(badge->isHidden());

        badge->setTopOffset(10);
        badge->setRightOffset(10);
        badge->setBadgeValue(7);
        QVERIFY(badge->isVisible());
        QCOMPARE(badge->valueLabel()->text(), "7");
        QCOMPARE(badge->valueLabel()->textFormat(), Qt::PlainText);
        // A short count is a circle of 20 centred 10 left of the right edge and 10 below the top.
        QCOMPARE(badge->geometry(), QRect(180, 0, 20, 20));
        // A long one is a pill as wide as its label and 10.
        badge->setBadgeValue(1234567);
        QCOMPARE(badge->valueLabel()->text(), "1,234,567");
        QCOMPARE(badge->width(), badge->valueLabel()->width() + 10);
        QCOMPARE(badge->geometry().center().x(), 190 - (badge->width() % 2 == 0 ? 1 : 0));
        // It follows its parent's width.
        host.resize(300, 100);
        QCOMPARE(badge->geometry().right() + 1 - badge->width() / 2, 290);

        badge->setBadgeValue(5);
        badge->setBadgeValue(0);
        QVERIFY(badge->isHidden());
        QCOMPARE(badge->badgeValue(), 0);
        QCOMPARE(badge->valueLabel()->text(), "5");
        badge->increment();
        QVERIFY(badge->isVisible());
        QCOMPARE(badge->valueLabel()->text(), "1");
        badge->decrement();
        QVERIFY(badge->isHidden());
    }

    void dropDownButtonOpensItsListAndTakesTheChoice()
    {
        QWidget host;
        host.resize(375, 400);
        auto *button = new ZELUIButtonWIthTableView(&host);
        button->setGeometry(100, 50, 120, 30);
        Choices choices;
        button->setDelegate(&choices);
        button->setTableData({"MZN", "USD", "EUR"});
        QCOMPARE(button->text(), "MZN");
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        QTest::mouseClick(button, Qt::LeftButton);
        TableView *list = button->tableView();
        QVERIFY(list);
        QCOMPARE(list->parentWidget(), &host);
        QCOMPARE(View::tag(list), 27);
        QCOMPARE(list->geometry(), QRect(100, 50 + 30 + 15, 120, 3 * 40));
        QCOMPARE(list->cellForRowAtIndexPath(IndexPath(0, 1))->textLabel()->text(), "USD");
        // A second press closes it; a third opens one list again.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->tableView(), nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        list = button->tableView();
        QVERIFY(list);

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(60, 2 * 40 + 20));
        QCOMPARE(button->text(), "EUR");
        QCOMPARE(choices.chosen, QStringList{"EUR"});
        QCOMPARE(button->tableView(), nullptr);
        QTRY_COMPARE(host.findChildren<TableView *>().size(), 0);

        button->setTableData({});
        QCOMPARE(button->text(), "EUR");
    }

    void dropDownListFollowsItsButtonAndItsChoices()
    {
        QWidget host;
        host.resize(375, 400);
        auto *area = new QScrollArea(&host);
        area->setGeometry(0, 0, 375, 200);
        auto *content = new QWidget;
        content->resize(355, 1000);
        auto *button = new ZELUIButtonWIthTableView(content);
        button->setGeometry(100, 50, 120, 30);
        area->setWidget(content);
        button->setTableData({"MZN", "USD", "EUR"});
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTest::mouseClick(button, Qt::LeftButton);
        TableView *list = button->tableView();
        QVERIFY(list);
        const QPoint opened = list->pos();

        // New choices: the open list takes their number; the same choices again change nothing.
        button->setTableData({"MZN", "USD"});
        QCOMPARE(list->height(), 2 * 40);
        QCOMPARE(list->cellForRowAtIndexPath(IndexPath(0, 1))->textLabel()->text(), "USD");
        button->setTableData({"MZN", "USD"});
        QCOMPARE(button->tableView(), list);

        // Scrolled: the list goes along; scrolled out of sight: it closes.
        area->verticalScrollBar()->setValue(30);
        QCOMPARE(list->pos(), opened - QPoint(0, 30));
        area->verticalScrollBar()->setValue(300);
        QCOMPARE(button->tableView(), nullptr);

        // No choices left: an open list closes and the title stays.
        area->verticalScrollBar()->setValue(0);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->tableView());
        button->setTableData({});
        QCOMPARE(button->tableView(), nullptr);
        QCOMPARE(button->text(), "MZN");
    }

    void movControlTintsItsImagesWhileTouched()
    {
        MovControl control;
        control.resize(60, 60);
        QImage arrow(10, 10, QImage::Format_ARGB32);
        arrow.fill(Qt::gray);
        auto *image = new TintedImageView(arrow, &control);
        auto *nested = new TintedImageView(arrow, new QWidget(&control));
        QSignalSpy taps(&control, &MovControl::tapped);
        QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(image->tintColor(), QColor("#267228"));
        QVERIFY(!nested->tintColor().isValid()); // only direct children
        QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(image->tintColor(), QColor(Qt::black));
        QCOMPARE(taps.size(), 1);
        image->resize(10, 10);
        QCOMPARE(image->grab().toImage().pixelColor(5, 5), QColor(Qt::black));
    }

    void amountFieldIsTypedFromTheRight()
    {
        VQCurrencyTextField field;
        QSignalSpy edits(&field, &QLineEdit::textEdited);
        QTest::keyClick(&field, Qt::Key_1);
        QCOMPARE(field.text(), "0,01");
        QTest::keyClick(&field, Qt::Key_2);
        QCOMPARE(field.text(), "0,12");
        QTest::keyClick(&field, Qt::Key_3);
        QCOMPARE(field.text(), "1,23");
        QCOMPARE(field.numberValue(), std::optional(Decimal::fromString(u"1.23")));
        QCOMPARE(edits.size(), 3);
        QTest::keyClicks(&field, "4567");
        QCOMPARE(field.text(), "12.345,67");

        // Deleting at the end (over the trailing space and the group dot) takes the last digit.
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), "1.234,56");
        field.setNumberValue(Decimal::fromString(u"1.23"));
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), "0,12");
        field.setNumberValue(Decimal::fromString(u"0.01"));
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), QString());
        QCOMPARE(field.numberValue(), std::nullopt);

        // Removing every digit at once empties the field.
        field.setNumberValue(Decimal::fromString(u"9.87"));
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Delete);
        QCOMPARE(field.text(), QString());
        QCOMPARE(field.numberValue(), std::nullopt);
        // Letters are no digits: nothing changes.
        field.setNumberValue(Decimal::fromString(u"9.87"));
        field.end(false);
        QTest::keyClicks(&field, "ab");
        QCOMPARE(field.text(), "9,87");
    }

    // The field follows the forms' amount entry (TestAmountEntry has its rules); these rows are where the field
    // once had a rule of its own.
    void amountFieldFollowsTheAmountEntry_data()
    {
        QTest::addColumn<QString>("value"); // set before the keys; empty for none
        QTest::addColumn<int>("caret");     // where the keys are typed; -1 at the end
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("paste"); // pasted after the keys; empty for none
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("amount");

        QTest::newRow("a typed comma makes the units") << "" << -1 << "1234,5"
                                                       << ""
                                                       << "1.234,5"
                                                       << "1234.5";
        QTest::newRow("a sign is no digit") << "" << -1 << "-5"
                                            << ""
                                            << "0,05"
                                            << "0.05";
        QTest::newRow("a digit typed mid-amount enters at the end") << "12.34" << 2 << "9"
                                                                    << ""
                                                                    << "123,49"
                                                                    << "123.49";
        QTest::newRow("a pasted whole number is units") << "" << -1 << ""
                                                        << "1000"
                                                        << "1.000,00"
                                                        << "1000";
        QTest::newRow("a 13th unit is refused") << "" << -1 << ""
                                                << "1234567890123"
                                                << ""
                                                << "";
    }
    void amountFieldFollowsTheAmountEntry()
    {
        QFETCH(QString, value);
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QString, paste);
        QFETCH(QString, shown);
        QFETCH(QString, amount);
        VQCurrencyTextField field;
        if (!value.isEmpty())
            field.setNumberValue(Decimal::fromString(value));
        if (caret >= 0)
            field.setCursorPosition(caret);
        QTest::keyClicks(&field, keys);
        if (!paste.isEmpty()) {
            QGuiApplication::clipboard()->setText(paste);
            QTest::keySequence(&field, QKeySequence::Paste);
        }
        QCOMPARE(field.text(), shown);
        QCOMPARE(field.numberValue(), amount.isEmpty() ? std::nullopt : std::optional(Decimal::fromString(amount)));
    }

    void amountFieldShowsAValueTheScreenSets()
    {
        VQCurrencyTextField field;
        field.setNumberValue(Decimal::fromString(u"-1234.5"));
        QCOMPARE(field.text(), "-1.234,50");
        QCOMPARE(field.numberValue(), std::optional(Decimal::fromString(u"-1234.5")));
        field.setNumberValue(Decimal(0));
        QCOMPARE(field.text(), QString());
        field.setNumberValue(Decimal::nan());
        QCOMPARE(field.text(), QString());
        field.setText("abc");
        QCOMPARE(field.numberValue(), std::optional(Decimal(0)));
    }

    void amountFieldReadsAPasteAsAnAmount()
    {
        VQCurrencyTextField field;
        QSignalSpy edits(&field, &QLineEdit::textEdited);
        QGuiApplication::clipboard()->setText("1.234,56");
        QTest::keySequence(&field, QKeySequence::Paste);
        QCOMPARE(field.text(), "1.234,56");

        // A paste without a digit changes nothing, not even the caret.
        QGuiApplication::clipboard()->setText("a.b");
        field.setCursorPosition(2);
        edits.clear();
        QTest::keySequence(&field, QKeySequence::Paste);
        QCOMPARE(field.text(), "1.234,56");
        QCOMPARE(field.cursorPosition(), 2);
        QCOMPARE(edits.size(), 0);

        // A digit that the amount could not hold exactly is refused.
        field.setText(QString(38, u'1'));
        field.end(false);
        QTest::keyClick(&field, Qt::Key_1);
        QCOMPARE(field.text(), QString(38, u'1'));

        // An amount as the customer writes it, over what the field holds.
        QGuiApplication::clipboard()->setText("1000,5");
        QTest::keySequence(&field, QKeySequence::Paste);
        QCOMPARE(field.text(), "1.000,50");
    }

    void amountFieldAsksItsUserDelegateFirst()
    {
        VQCurrencyTextField field;
        Refusing refusing;
        field.setDelegate(&refusing);
        QTest::keyClicks(&field, "12");
        QCOMPARE(field.text(), QString());
        QCOMPARE(refusing.asked, 2);
        field.setDelegate(nullptr);
        QTest::keyClicks(&field, "12");
        QCOMPARE(field.text(), "0,12");
    }

    void everyEditingKeyAsksTheForm_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("selected");
        // What the money form shows after the keys; null for a deletion: the amount of the digits it leaves, empty
        // for none or zero.
        QTest::addColumn<QString>("money");

        const QString left;
        QTest::newRow("Backspace") << QKeySequence(Qt::Key_Backspace) << -1 << false << money("15000");
        QTest::newRow("Shift+Backspace") << QKeySequence(Qt::SHIFT | Qt::Key_Backspace) << -1 << false << left;
        QTest::newRow("Ctrl+Backspace") << QKeySequence(Qt::CTRL | Qt::Key_Backspace) << -1 << false << left;
        QTest::newRow("Ctrl+Shift+Backspace")
            << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backspace) << -1 << false << left;
        QTest::newRow("Delete") << QKeySequence(Qt::Key_Delete) << 0 << false << money("50000");
        QTest::newRow("Ctrl+Delete") << QKeySequence(Qt::CTRL | Qt::Key_Delete) << 0 << false << left;
        QTest::newRow("Ctrl+K") << QKeySequence(Qt::CTRL | Qt::Key_K) << 0 << false << left;
        QTest::newRow("Ctrl+U") << QKeySequence(Qt::CTRL | Qt::Key_U) << 3 << false << left;
        QTest::newRow("cut") << QKeySequence(QKeySequence::Cut) << -1 << true << QString("");
        QTest::newRow("Shift+Delete") << QKeySequence(Qt::SHIFT | Qt::Key_Delete) << -1 << true << QString("");
        QTest::newRow("typed over a selection") << QKeySequence(Qt::Key_5) << -1 << true << money("5");
        QTest::newRow("1 typed over a selection") << QKeySequence(Qt::Key_1) << -1 << true << money("1");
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
        const QString plain = plainEdit(keys, caret, selected);
        const bool edits = plain != amount;
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        if (money.isNull()) {
            QString digits = plain;
            digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            // Down to zero, the field shows its hint.
            const Decimal left = Decimal::fromString(digits).divide(100);
            money = digits.isEmpty() || left.isZero() ? QString("") : CurrencyFormat::money(left);
        }

        // Refused: the text stays, and the field was asked whenever the keys edit.
        NVTextField field;
        Refusing refusing;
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

    void whatReplacesASelectionIsAskedWhole_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("replacement");
        // Text that starts or ends like the selection it replaces is still all of what comes in.
        QTest::newRow("typed") << QKeySequence(Qt::Key_1) << QString() << "1";
        QTest::newRow("pasted") << QKeySequence(QKeySequence::Paste) << "1000,57"
                                << "1000,57";
        QTest::newRow("deleted") << QKeySequence(Qt::Key_Backspace) << QString() << "";
    }
    void whatReplacesASelectionIsAskedWhole()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, clipboard);
        QFETCH(QString, replacement);
        QGuiApplication::clipboard()->setText(clipboard);
        NVTextField field;
        Refusing refusing;
        field.setDelegate(&refusing);
        field.setText(QStringLiteral("12.569,87"));
        field.setSelection(3, 4);
        QTest::keySequence(&field, keys);
        QCOMPARE(refusing.last, std::make_tuple(3, 4, replacement));
        field.selectAll();
        QTest::keySequence(&field, keys);
        QCOMPARE(refusing.last, std::make_tuple(0, 9, replacement));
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

NORVIK_TEST_MAIN(TestControls)
} // namespace TestControlsScope
#include "TestControls.moc"
