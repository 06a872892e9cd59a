/*
 * Checks how a single cell turns models of different kinds into texts, icons and visibility, and
 * what it tells its delegate when pressed. Small factories build the models and return them as the
 * shared base type, so the cell has to find out the kind by itself. No app or server is involved:
 * a test creates a cell, passes it a model with setMov and reads the labels back. Tests of clicks
 * and geometry also give the cell a size and show it first, since they depend on a finished
 * layout.
 */
#include "client/models/accounts/ExtractWrapper.h"
#include "client/models/accounts/MovementWrapper.h"
#include "client/models/cards/CardMovementWrapper.h"
#include "client/models/operations/OperationsWrapper.h"
#include "client/models/payments/PaymentHistoryItem.h"
#include "client/models/payments/PaymentOperatorWrapper.h"
#include "client/models/profile/ChannelWrapper.h"
#include "features/accounts/MovementCell.h"
#include "features/accounts/MovementCellDelegate.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/ElidingLabel.h"
#include "support/PinnedTimeZone.h"
#include "support/TestRegistry.h"
#include "ui/controls/MovControl.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QJsonObject>
#include <QLabel>
#include <QtTest>

using Model = std::shared_ptr<BaseWrapper>;

namespace TestMovementCellScope {

using namespace Qt::StringLiterals;

// Day and month are different single digits, so the expected "05-03-24" shows both the leading
// zeros and the order of day and month.
const QDateTime someDate(QDate(2024, 3, 5), QTime(14, 5));

// A card movement whose description contains tags on purpose: they must reach the label as literal
// text.
Model card(const QString &amount, const QDateTime &date = someDate)
{
    auto mov = std::make_shared<CardMovementWrapper>();
    mov->movementDescription = QStringLiteral("Compra <b>Shoprite</b>");
    mov->currency = QStringLiteral("MZN");
    mov->amount = amount;
    mov->requestDateTime = date;
    return mov;
}

// Currency and date sit in other fields than on a card movement, so this exercises a separate
// branch of the cell.
Model account(const QString &amount, const QDateTime &date = someDate)
{
    auto mov = std::make_shared<MovementWrapper>();
    mov->movementDescription = QStringLiteral("Levantamento ATM");
    mov->balanceCurrency = QStringLiteral("MZN");
    mov->amount = amount;
    mov->date = date;
    return mov;
}

// A statement has only a file name and a date, which is why its rows expect no amount, currency or
// icons.
Model extract(const QDateTime &date)
{
    auto mov = std::make_shared<ExtractWrapper>();
    mov->fileName = QStringLiteral("extracto_2024_03.pdf");
    mov->emissionDate = date;
    return mov;
}

// The state's text is built from its id, so "2" gives "Estado 2" and a mixed-up state shows in the
// comparison. The channel is an object of its own and must be created before its description is
// set.
Model operation(const QString &stateId, const QDateTime &date = someDate)
{
    auto mov = std::make_shared<OperationsWrapper>();
    mov->operationDescription = QStringLiteral("Transferência");
    mov->stateId = stateId;
    mov->stateDescription = QStringLiteral("Estado ") + stateId;
    mov->channel = std::make_shared<ChannelWrapper>();
    mov->channel->channelDescription = QStringLiteral("Internet");
    mov->startDate = date;
    return mov;
}

// The name belongs to the nested operator object. Amount, currency and name may be empty, which
// the table uses for its fallback cases.
Model payment(const QString &amount, const QString &currency, const QString &status, const QString &name,
              const QDateTime &date = someDate)
{
    auto mov = std::make_shared<PaymentHistoryItem>();
    mov->paymentOperator = std::make_shared<PaymentOperatorWrapper>();
    mov->paymentOperator->name = name;
    mov->amount = amount;
    mov->currency = currency;
    mov->status = status;
    mov->statusDescription = QStringLiteral("Estado");
    mov->creationDate = date;
    return mov;
}

// The date the reply parser gives a model whose reply left the date out.
template <class T>
QDateTime missingDate(QDateTime T::*field)
{
    // Parsing an empty object yields the very value a real reply without the field would leave, so
    // the tests needn't assume what that value is. T is deduced from the member pointer, as in
    // missingDate(&MovementWrapper::date).
    return (*BaseWrapper::parse<T>(QJsonObject())).*field;
}

// Plays the part of the list that owns the cell: it answers with a preset row rectangle and keeps
// what the cell reports.
class RecordingDelegate : public MovementCellDelegate
{
public:
    QRect rectForSelf(MovementCell *) override { return row; }
    void didPressMovement(const Model &mov, const QRect &rect) override
    {
        // Both lists grow together, so the entries at one index belong to the same press.
        pressed.append(mov);
        rects.append(rect);
    }

    // Set by the test before the click, since the cell asks for it when working out the reported
    // rectangle.
    QRect row;
    QList<Model> pressed;
    QList<QRect> rects;
};

class TestMovementCell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fillsEachKind_data();
    void fillsEachKind();
    void aReusedCellKeepsNothing();
    void anotherModelOnlyReplacesMov();
    void tapReportsTheRightPartInTheWindow();
    void aPaymentsOperatorTakesTheRowsFreeWidth_data();
    void aPaymentsOperatorTakesTheRowsFreeWidth();
};

void TestMovementCell::initTestCase()
{
    // Qt Test calls initTestCase once before the first test, so the dates and hours don't depend
    // on the machine's own time zone.
    pinTimeZone("Africa/Maputo");
}

// In the currency and value columns a null QString means that the label is hidden, whereas an
// empty one would mean visible without text. An invalid QColor means no tint.
void TestMovementCell::fillsEachKind_data()
{
    QTest::addColumn<Model>("mov");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("middle");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QColor>("rightTint");

    // Expected unchanged, tags included, because the name label must not interpret markup.
    const QString markup = QStringLiteral("Compra <b>Shoprite</b>");
    const QString none = QStringLiteral("-");
    const QString credit = QStringLiteral("icon_middle_credit");
    const QString debit = QStringLiteral("icon_middle_debit");
    const QString rightCredit = QStringLiteral("icon_right_credit");
    const QString rightDebit = QStringLiteral("icon_right_debit");

    // "1234.5" gains a grouping dot, a decimal comma and a second decimal. A positive card amount
    // gets no plus sign.
    QTest::newRow("card positive") << card("1234.5") << markup << "MZN"
                                   << "1.234,50"
                                   << "05-03-24"
                                   << "14:05" << credit << rightCredit << QColor();
    // The minus sign stands directly before the digits here, while an account movement puts a
    // space after it.
    QTest::newRow("card negative") << card("-20") << markup << "MZN"
                                   << "-20,00"
                                   << "05-03-24"
                                   << "14:05" << debit << rightDebit << QColor();
    // Zero has its own middle icon but shares the right icon with credits, so the gray tint is
    // what sets it apart there.
    QTest::newRow("card zero") << card("0.00") << markup << "MZN"
                               << "0,00"
                               << "05-03-24"
                               << "14:05"
                               << "icon_middle_zero" << rightCredit << BrandPalette::zeroMovementGray();
    // An amount that can't be read shows a dash and falls to the debit icons, not to those for
    // zero.
    QTest::newRow("card not a number") << card("abc") << markup << "MZN" << none << "05-03-24"
                                       << "14:05" << debit << rightDebit << QColor();
    // Without a date, the day and the hour each show a dash.
    QTest::newRow("card without date") << card("5", missingDate(&CardMovementWrapper::requestDateTime)) << markup
                                       << "MZN"
                                       << "5,00" << none << none << credit << rightCredit << QColor();

    // Account movements carry a sign followed by a space, "+ 250,00", and leave the hour empty
    // even though the model's date has a time.
    QTest::newRow("account positive") << account("250") << "Levantamento ATM"
                                      << "MZN"
                                      << "+ 250,00"
                                      << "05-03-24"
                                      << "" << credit << rightCredit << QColor();
    QTest::newRow("account negative") << account("-1500.75") << "Levantamento ATM"
                                      << "MZN"
                                      << "- 1.500,75"
                                      << "05-03-24"
                                      << "" << debit << rightDebit << QColor();
    // Zero takes neither sign, so the text is the bare "0,00".
    QTest::newRow("account zero moved nothing")
        << account("0") << "Levantamento ATM"
        << "MZN"
        << "0,00"
        << "05-03-24"
        << ""
        << "icon_middle_zero" << rightCredit << BrandPalette::zeroMovementGray();
    QTest::newRow("account not a number") << account("x") << "Levantamento ATM"
                                          << "MZN" << none << "05-03-24"
                                          << "" << debit << rightDebit << QColor();
    // Only the day turns into a dash. The hour stays empty, as on an account movement that has a
    // date.
    QTest::newRow("account without date") << account("1", missingDate(&MovementWrapper::date)) << "Levantamento ATM"
                                          << "MZN"
                                          << "+ 1,00" << none << "" << credit << rightCredit << QColor();

    // The null strings say that the currency and value labels are hidden, and the null icon names
    // that both images are empty.
    QTest::newRow("statement") << extract(someDate) << "extracto_2024_03.pdf" << QString() << QString() << "05-03-24"
                               << "14:05" << QString() << QString() << QColor();
    QTest::newRow("statement without date")
        << extract(missingDate(&ExtractWrapper::emissionDate)) << "extracto_2024_03.pdf" << QString() << QString()
        << none << none << QString() << QString() << QColor();

    // An operation has no amount to show, so the currency label carries the state and the value
    // label the channel. The icons follow the state id: 1 and 3 look like credits, 2 like a debit.
    QTest::newRow("operation state 1") << operation("1") << "Transferência"
                                       << "Estado 1"
                                       << "Internet"
                                       << "05-03-24"
                                       << "14:05" << credit << rightCredit << QColor();
    QTest::newRow("operation state 2") << operation("2") << "Transferência"
                                       << "Estado 2"
                                       << "Internet"
                                       << "05-03-24"
                                       << "14:05" << debit << rightDebit << QColor();
    QTest::newRow("operation state 3") << operation("3") << "Transferência"
                                       << "Estado 3"
                                       << "Internet"
                                       << "05-03-24"
                                       << "14:05" << credit << rightCredit << QColor();

    QTest::newRow("operation without date")
        << operation("1", missingDate(&OperationsWrapper::startDate)) << "Transferência"
        << "Estado 1"
        << "Internet" << none << none << credit << rightCredit << QColor();

    // A payment paid or under way is money out, signed and coloured as a movement; a failed one moved nothing.
    QTest::newRow("payment") << payment("1500", "MZN", "SUCCESS", "EDM") << "EDM"
                             << "Estado" << u"- 1.500,00\u00A0MZN"_s << "05-03-24"
                             << "14:05" << debit << QString() << QColor();
    // The no-break space keeps amount and currency together when the text is laid out. ACTIVE is
    // drawn just like SUCCESS.
    QTest::newRow("payment under way") << payment("3000", "MZN", "ACTIVE", "EDM") << "EDM"
                                       << "Estado" << u"- 3.000,00\u00A0MZN"_s << "05-03-24"
                                       << "14:05" << debit << QString() << QColor();
    // With no amount to read, the dash stands alone, without sign or currency, but the payment
    // keeps its debit icon.
    QTest::newRow("payment without amount") << payment("", "MZN", "ACTIVE", "EDM") << "EDM"
                                            << "Estado" << none << "05-03-24"
                                            << "14:05" << debit << QString() << QColor();
    // Three fallbacks in one row: an empty operator name shows a dash, an empty currency leaves no
    // trailing space after "12,50", and a failed payment has no sign and the zero icon.
    QTest::newRow("failed payment without currency") << payment("12.5", "", "FAILED", "") << none << "Estado"
                                                     << "12,50"
                                                     << "05-03-24"
                                                     << "14:05"
                                                     << "icon_middle_zero" << QString() << QColor();
    QTest::newRow("payment without date")
        << payment("12.5", "MZN", "SUCCESS", "EDM", missingDate(&PaymentHistoryItem::creationDate)) << "EDM"
        << "Estado" << u"- 12,50\u00A0MZN"_s << none << none << debit << QString() << QColor();
}

void TestMovementCell::fillsEachKind()
{
    QFETCH(Model, mov);
    QFETCH(QString, name);
    QFETCH(QString, currency);
    QFETCH(QString, value);
    QFETCH(QString, date);
    QFETCH(QString, hour);
    QFETCH(QString, middle);
    QFETCH(QString, right);
    QFETCH(QColor, rightTint);

    MovementCell cell;
    cell.setMov(mov);

    QCOMPARE(cell.mov(), mov);
    QCOMPARE(cell.movNameLabel()->text(), name);
    // Without plain text QLabel could detect the tags in the card's description and draw bold type
    // instead of showing them.
    QCOMPARE(cell.movNameLabel()->textFormat(), Qt::PlainText);
    // The cell is not shown in this test, so isVisible() would be false throughout. isVisibleTo
    // tells whether the label would appear once its cell does.
    QCOMPARE(cell.movCurrencyLabel()->isVisibleTo(&cell), !currency.isNull());
    QCOMPARE(cell.movValueLabel()->isVisibleTo(&cell), !value.isNull());
    // The text of a hidden label is left unchecked, since a reused cell may still hold an old one
    // there.
    if (!currency.isNull())
        QCOMPARE(cell.movCurrencyLabel()->text(), currency);
    if (!value.isNull())
        QCOMPARE(cell.movValueLabel()->text(), value);
    QCOMPARE(cell.movDateLabel()->text(), date);
    QCOMPARE(cell.movHoursLabel()->text(), hour);
    QCOMPARE(cell.middleImageName(), middle);
    QCOMPARE(cell.rightImageName(), right);
    // A name alone doesn't prove that there is a picture: this fails when a named icon can't be
    // loaded.
    QCOMPARE(cell.middleImageView()->image().isNull(), middle.isEmpty());
    QCOMPARE(cell.rightImageView()->image().isNull(), right.isEmpty());
    QCOMPARE(cell.rightImageView()->tintColor(), rightTint);
}

void TestMovementCell::aReusedCellKeepsNothing()
{
    MovementCell cell;
    // The zero card leaves a gray tint and an amount behind, then the statement hides the currency
    // and value labels. Each is something the next model has to undo.
    cell.setMov(card("0"));
    cell.setMov(extract(someDate));
    cell.prepareForReuse();
    // Only the state id is set, so name, channel and date are missing and the cell has to cope
    // with a null channel.
    auto bare = std::make_shared<OperationsWrapper>();
    bare->stateId = QStringLiteral("2");
    cell.setMov(bare);

    QCOMPARE(cell.movNameLabel()->text(), QString());
    // The statement had hidden this label: it must be back, but with no text from the card.
    QVERIFY(cell.movCurrencyLabel()->isVisibleTo(&cell));
    QCOMPARE(cell.movCurrencyLabel()->text(), QString());
    QVERIFY(cell.movValueLabel()->isVisibleTo(&cell));
    QCOMPARE(cell.movValueLabel()->text(), QString());
    QCOMPARE(cell.movDateLabel()->text(), QStringLiteral("-"));
    QCOMPARE(cell.movHoursLabel()->text(), QStringLiteral("-"));
    QCOMPARE(cell.middleImageName(), QStringLiteral("icon_middle_debit"));
    // An invalid colour shows that the gray from the zero card is gone.
    QCOMPARE(cell.rightImageView()->tintColor(), QColor());
}

void TestMovementCell::anotherModelOnlyReplacesMov()
{
    MovementCell cell;
    cell.setMov(account("-3"));
    // A channel is a valid model of the base type but not a kind the cell draws. The cell stores
    // it and leaves the labels and icons of the previous movement as they were.
    const auto other = std::make_shared<ChannelWrapper>();
    cell.setMov(other);

    // The comparison needs the same type on both sides, hence the conversion to the base pointer.
    QCOMPARE(cell.mov(), Model(other));
    QCOMPARE(cell.movNameLabel()->text(), QStringLiteral("Levantamento ATM"));
    QCOMPARE(cell.movValueLabel()->text(), QStringLiteral("- 3,00"));
    QCOMPARE(cell.middleImageName(), QStringLiteral("icon_middle_debit"));
}

void TestMovementCell::tapReportsTheRightPartInTheWindow()
{
    RecordingDelegate delegate;
    // A row 140 below the top, so that a rectangle reported in the cell's own coordinates would
    // not match the expected one.
    delegate.row = QRect(0, 140, 375, MovementCell::rowHeight);
    MovementCell cell;
    cell.resize(375, MovementCell::rowHeight);
    cell.setDelegate(&delegate);
    const Model mov = account("10");
    cell.setMov(mov);
    cell.show();
    // The click and the mapped positions below rely on a laid-out cell, so wait until it is on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(&cell));

    // Only the right part reacts. A press on the name must reach the delegate with nothing.
    QTest::mouseClick(cell.movNameLabel(), Qt::LeftButton);
    QVERIFY(delegate.pressed.isEmpty());

    QTest::mouseClick(cell.rightView(), Qt::LeftButton);
    QCOMPARE(delegate.pressed, QList<Model>{mov});
    const QPoint inCell = cell.rightView()->mapTo(&cell, QPoint(0, 0));
    // The row starts at x 0, so only y shifts: a right part at y 10 in the cell would be reported
    // at 150.
    const QRect expected(QPoint(inCell.x(), 140 + inCell.y()), cell.rightView()->size());
    QCOMPARE(delegate.rects, QList<QRect>{expected});
    QCOMPARE(cell.selectedRect(), expected);
    // QRect::right() is the last column inside, so 374 is the edge of a cell 375 wide. The right
    // part must reach it and not be empty.
    QVERIFY(expected.right() >= 374 && expected.width() > 0);
}

// The operators of the stand-in's payments, in a row as wide as the phone: the amount takes what it needs, the name
// the rest (a payment row has no right part, since it opens nothing), on up to two lines, cut only beyond them. A
// movement's description stays on one line beside its right part.
void TestMovementCell::aPaymentsOperatorTakesTheRowsFreeWidth_data()
{
    QTest::addColumn<Model>("mov");
    QTest::addColumn<QString>("shown"); // the name as drawn: whole, or cut on its second line

    QTest::newRow("short name") << payment("1250", "MZN", "SUCCESS", u"EDM Credelec"_s) << u"EDM Credelec"_s;
    // Wrapping alone doesn't count as a cut: the name fits on two lines, so the whole text is
    // expected without a line break in it.
    QTest::newRow("name on two lines") << payment("1250", "MZN", "FAILED", u"INSS Contribuições"_s)
                                       << u"INSS Contribuições"_s;
    // The line break marks where the first line ends, and the ellipsis shows that the second was
    // cut.
    QTest::newRow("name beyond two lines")
        << payment("1630.09", "MZN", "SUCCESS", u"Balcão de Atendimento Único (JUE)"_s)
        << u"Balcão de\nAtendimento \u2026"_s;
    // Beside a long amount and its right part, the description has one line only and loses its
    // second word.
    QTest::newRow("movement on one line") << account("-1500.75") << u"Levantamento\u2026"_s;
}

void TestMovementCell::aPaymentsOperatorTakesTheRowsFreeWidth()
{
    QFETCH(Model, mov);
    QFETCH(QString, shown);
    MovementCell cell;
    cell.resize(375, MovementCell::rowHeight);
    cell.setMov(mov);
    cell.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cell));

    const auto *name = qobject_cast<ElidingLabel *>(cell.movNameLabel());
    // The label must be the eliding kind, because only that one can tell the text as drawn from
    // the text it was given.
    QVERIFY(name);
    QCOMPARE(name->shownText(), shown);
    // When space is short the name gives way, so the amount must be drawn in full.
    QCOMPARE(cell.movValueLabel()->shownText(), cell.movValueLabel()->text());
    const bool isPayment = bool(std::dynamic_pointer_cast<PaymentHistoryItem>(mov));
    QCOMPARE(name->wordWrap(), isPayment);
    QCOMPARE(cell.rightView()->isVisible(), !isPayment);
    // Nothing but the row's spacing between the name and the amount, nor between the amount and what follows it.
    const QRect value = cell.movValueLabel()->geometry();
    // QRect::right() is left + width - 1, hence the extra 1: a name ending at column 149 and an
    // amount starting at 158 leave 8 free columns.
    QCOMPARE(value.left() - name->geometry().right() - 1, 8);
    // A payment's amount ends 12 before the edge of the content, as no right part follows. A
    // movement's amount ends 8 before its right part.
    QCOMPARE(isPayment ? cell.contentView()->width() - value.right() - 1 : cell.rightView()->x() - value.right() - 1,
             isPayment ? 12 : 8);
    // Every line drawn has its height in the row, above the state.
    QVERIFY(name->height() >= name->heightForWidth(name->width()));
    QVERIFY(name->geometry().top() >= 0);
    // Even a name on two lines must end above the state, or the two texts would overlap.
    QVERIFY(name->geometry().bottom() < cell.movCurrencyLabel()->geometry().top());
}

NORVIK_TEST_MAIN(TestMovementCell)
} // namespace TestMovementCellScope
#include "TestMovementCell.moc"
