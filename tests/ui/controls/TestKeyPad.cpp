/*
 * Drives the keypad through mouse and touch events aimed at key centres taken from keyRect, then
 * reads the outcome from a recording delegate, the highlighted keys, the rows and the drawn
 * images. The recorder can refuse chosen operations, which brings out what the keypad does when
 * its delegate does not take a press. Animations are made instant before the first test; the two
 * tests that need them running switch them on and set them back to instant at their end. The shape
 * tests compare path points and pixels with coordinates worked out by hand.
 */
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"
#include "ui/controls/Shapes.h"
#include "ui/controls/ZELKeyPad.h"
#include "ui/controls/ZELKeyPadDelegate.h"

#include <QPointingDevice>
#include <QtTest>
#include <memory>

namespace TestKeyPadScope {

// Records every press it takes; takes only the operations it is told to answer.
class Recorder : public ZELKeyPadDelegate
{
public:
    // The operations this delegate takes; the words must match those passed to take(). A test may
    // replace the list at any time, even between two taps.
    QStringList answers = {"key", "backspace", "clear", "proceed", "shift", "special"};
    // Accepted presses in order, each as "operation:argument", for example "key:7".
    QStringList presses;
    QList<QPair<QSizeF, QString>> iconsAsked;
    // Null until a test sets it, so by default the recorder has no icon to offer.
    QImage icon;

    // The result tells the keypad whether the press was taken. After a false from a named
    // operation such as backspace, the keypad turns to the special key operation.
    bool didPressKey(ZELKeyPad *, const QString &key) override { return take("key", key); }
    bool didPressBackSpaceKey(ZELKeyPad *, const QString &name) override { return take("backspace", name); }
    bool didPressClearKey(ZELKeyPad *, const QString &name) override { return take("clear", name); }
    bool didPressProceedKey(ZELKeyPad *, const QString &name) override { return take("proceed", name); }
    bool didPressShiftKey(ZELKeyPad *, const QString &name, quint64 mode) override
    {
        // The mode is joined to the name, so one entry holds both: "shift:imgDraw:shift 1".
        return take("shift", name + " " + QString::number(mode));
    }
    bool didPressSpecialKey(ZELKeyPad *, const QString &name) override { return take("special", name); }
    QImage keyPadIconWithSize(const QSizeF &size, const QString &name) override
    {
        iconsAsked.append({size, name});
        return icon;
    }

private:
    // A refused operation leaves no trace in presses, so a test sees only what was taken, not what
    // was tried first.
    bool take(const QString &operation, const QString &argument)
    {
        if (!answers.contains(operation))
            return false;
        presses.append(operation + ":" + argument);
        return true;
    }
};

// Where the keypad's running highlight animations go: the full scale while one grows, 0 while one shrinks.
QList<qreal> animationEnds(const ZELKeyPad &keyPad)
{
    // The animations are children of the keypad, which is how they are found. Only running ones
    // count, since a finished animation may still exist as a child.
    QList<qreal> ends;
    for (const QVariantAnimation *animation : keyPad.findChildren<QVariantAnimation *>()) {
        if (animation->state() == QAbstractAnimation::Running)
            ends.append(animation->endValue().toReal());
    }
    return ends;
}

// Flattens a path to its points, leaving out whether each one is a move or a line; a test that
// cares has to look at the element types itself.
QList<QPointF> pathPoints(const QPainterPath &path)
{
    QList<QPointF> points;
    for (int index = 0; index < path.elementCount(); ++index)
        points.append(QPointF(path.elementAt(index)));
    return points;
}

class TestKeyPad : public QObject
{
    Q_OBJECT

private:
    // The centre of the key at (column, row).
    static QPoint centre(const ZELKeyPad &keyPad, int column, int row)
    {
        // Keys are addressed as (column, row), while rows() is indexed by row first. The keypad
        // needs its size before this is called.
        return keyPad.keyRect(QPoint(column, row)).center().toPoint();
    }
    static void tap(ZELKeyPad &keyPad, int column, int row)
    {
        QTest::mouseClick(&keyPad, Qt::LeftButton, {}, centre(keyPad, column, row));
    }

private Q_SLOTS:
    // Runs once before the other tests, so highlights come and go at once unless a test turns
    // animations back on.
    void initTestCase() { AnimationStyle::setInstant(true); }

    void newKeyPadIsTheWhitePinPad()
    {
        ZELKeyPad keyPad;
        QCOMPARE(keyPad.type(), 0);
        QCOMPARE(
            keyPad.rows(),
            QList<QStringList>(
                {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"_imgDraw:arrow_left", "0", "_imgDraw:cross"}}));
        QCOMPARE(keyPad.keyColor(), QColor(Qt::white));
        QCOMPARE(keyPad.borderColor(), QColor(Qt::white));
        QCOMPARE(keyPad.selectedButtonColor(), QColor(Qt::white));
        QCOMPARE(keyPad.fontSize(), 17);
        QVERIFY(!keyPad.bordersEnabled());
    }

    void reportsPressesToTheOperationsTheDelegateAnswers_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QPoint>("key");
        QTest::addColumn<QStringList>("presses");
        // Taken from a fresh recorder, so the rows below follow its default list of operations.
        const QStringList all = Recorder().answers;
        QTest::newRow("digit") << all << QPoint(0, 2) << QStringList{"key:7"};
        QTest::newRow("zero") << all << QPoint(1, 3) << QStringList{"key:0"};
        // The key is "_imgDraw:arrow_left" in the rows; it is reported without the leading
        // underscore.
        QTest::newRow("arrow") << all << QPoint(0, 3) << QStringList{"backspace:imgDraw:arrow_left"};
        QTest::newRow("cross") << all << QPoint(2, 3) << QStringList{"clear:imgDraw:cross"};
        QTest::newRow("arrow, special only")
            << QStringList{"special"} << QPoint(0, 3) << QStringList{"special:imgDraw:arrow_left"};
        // Unlike the arrow, a digit that is refused is not offered as a special key, so nothing is
        // recorded.
        QTest::newRow("digit, special only") << QStringList{"special"} << QPoint(0, 0) << QStringList{};
        QTest::newRow("cross, nothing answered") << QStringList{} << QPoint(2, 3) << QStringList{};
    }
    void reportsPressesToTheOperationsTheDelegateAnswers()
    {
        QFETCH(QStringList, answers);
        QFETCH(QPoint, key);
        QFETCH(QStringList, presses);
        ZELKeyPad keyPad;
        // Three columns and four rows make keys of 100 x 60, so the 7 at (0, 2) is tapped at (50,
        // 150).
        keyPad.resize(300, 240);
        Recorder recorder;
        recorder.answers = answers;
        keyPad.setDelegate(&recorder);
        tap(keyPad, key.x(), key.y());
        QCOMPARE(recorder.presses, presses);
    }

    void reportsTheKeyUnderTheFingerWhenItLifts()
    {
        ZELKeyPad keyPad;
        keyPad.resize(300, 240);
        Recorder recorder;
        keyPad.setDelegate(&recorder);
        QTest::mousePress(&keyPad, Qt::LeftButton, {}, centre(keyPad, 0, 0));
        QCOMPARE(keyPad.highlightedKeys(), QList<QPoint>{QPoint(0, 0)});
        // The highlight follows the finger: the key left behind loses it at once because
        // animations are instant here.
        QTest::mouseMove(&keyPad, centre(keyPad, 1, 1));
        QCOMPARE(keyPad.highlightedKeys(), QList<QPoint>{QPoint(1, 1)});
        QTest::mouseMove(&keyPad, centre(keyPad, 2, 2));
        QTest::mouseRelease(&keyPad, Qt::LeftButton, {}, centre(keyPad, 2, 2));
        // One press only, for the key where the finger lifted; the 1 and the 5 it passed over are
        // not reported.
        QCOMPARE(recorder.presses, QStringList{"key:9"});
        QCOMPARE(keyPad.highlightedKeys(), QList<QPoint>());
        // Lifted outside, the nearest key by clamping: here the bottom-left arrow.
        QTest::mousePress(&keyPad, Qt::LeftButton, {}, centre(keyPad, 1, 1));
        // x = -40 clamps to column 0, and y = 400, below the four rows of 60, clamps to row 3.
        QTest::mouseRelease(&keyPad, Qt::LeftButton, {}, QPoint(-40, 400));
        QCOMPARE(recorder.presses.last(), "backspace:imgDraw:arrow_left");
    }

    void followsSeveralFingersAndEndsTheHighlightOfACancelledTouch()
    {
        // The test owns the device it makes; it outlives the keypad that saw its touches.
        const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        QPointingDevice *screen = device.get();
        ZELKeyPad keyPad;
        keyPad.resize(300, 240);
        keyPad.show();
        QVERIFY(QTest::qWaitForWindowExposed(&keyPad));
        Recorder recorder;
        keyPad.setDelegate(&recorder);
        // The touch sequence is a temporary that sends its points when it is destroyed at the end
        // of the statement, so the highlights can be checked on the next line.
        QTest::touchEvent(&keyPad, screen).press(1, centre(keyPad, 0, 0)).press(2, centre(keyPad, 2, 1));
        QCOMPARE(keyPad.highlightedKeys(), QList<QPoint>({QPoint(0, 0), QPoint(2, 1)}));
        // A touch event describes every finger on the screen, so the second one is listed as
        // stationary while the first lifts. Its highlight has to stay.
        QTest::touchEvent(&keyPad, screen).release(1, centre(keyPad, 0, 0)).stationary(2);
        QCOMPARE(recorder.presses, QStringList{"key:1"});
        QCOMPARE(keyPad.highlightedKeys(), QList<QPoint>{QPoint(2, 1)});
        // The second finger is cancelled: its highlight goes and nothing is pressed.
        QTouchEvent cancel(QEvent::TouchCancel, screen);
        // Sent straight to the keypad and handled before the call returns, so the checks can
        // follow directly.
        QApplication::sendEvent(&keyPad, &cancel);
        QCOMPARE(keyPad.highlightedKeys(), QList<QPoint>());
        QCOMPARE(recorder.presses, QStringList{"key:1"});
    }

    void highlightGrowsWhileHeldAndShrinksAway()
    {
        // This test watches the growing and shrinking themselves, which instant animations would
        // skip.
        AnimationStyle::setInstant(false);
        ZELKeyPad keyPad;
        keyPad.resize(300, 240);
        QTest::mousePress(&keyPad, Qt::LeftButton, {}, centre(keyPad, 1, 0));
        QVERIFY(!animationEnds(keyPad).isEmpty());
        // Grown, it stays while the key is held.
        QTRY_VERIFY(animationEnds(keyPad).isEmpty());
        QCOMPARE(keyPad.highlightedKeys(), QList<QPoint>{QPoint(1, 0)});
        QTest::mouseRelease(&keyPad, Qt::LeftButton, {}, centre(keyPad, 1, 0));
        // Right after the release the key is still listed: it leaves the highlighted keys only
        // when its highlight has shrunk away.
        QCOMPARE(keyPad.highlightedKeys(), QList<QPoint>{QPoint(1, 0)});
        QTRY_COMPARE_WITH_TIMEOUT(keyPad.highlightedKeys(), QList<QPoint>(), 1000);
        // A quick tap lets the highlight grow fully before it shrinks.
        QTest::mouseClick(&keyPad, Qt::LeftButton, {}, centre(keyPad, 2, 0));
        // The finger has already lifted, yet the one running animation still ends above 0, so it
        // is growing. The wait below lasts until the shrinking one, which ends at 0, has taken its
        // place.
        QCOMPARE(animationEnds(keyPad).size(), 1);
        QVERIFY(animationEnds(keyPad).constFirst() > 0);
        QTRY_COMPARE(animationEnds(keyPad), QList<qreal>{0});
        QCOMPARE(keyPad.highlightedKeys(), QList<QPoint>{QPoint(2, 0)});
        QTRY_COMPARE_WITH_TIMEOUT(keyPad.highlightedKeys(), QList<QPoint>(), 1000);
        AnimationStyle::setInstant(true);
    }

    // A screen may go while a key's highlight still grows or shrinks: the animations end with the keypad.
    void keyPadDeletedWhileItsHighlightsAnimate()
    {
        AnimationStyle::setInstant(false);
        auto keyPad = std::make_unique<ZELKeyPad>();
        keyPad->resize(300, 240);
        // The click leaves the first key's highlight animating and the press holds the second, so
        // two keys are highlighted at once.
        QTest::mouseClick(keyPad.get(), Qt::LeftButton, {}, centre(*keyPad, 0, 0));
        QTest::mousePress(keyPad.get(), Qt::LeftButton, {}, centre(*keyPad, 1, 0));
        QCOMPARE(keyPad->highlightedKeys().size(), 2);
        const QList<QVariantAnimation *> running = keyPad->findChildren<QVariantAnimation *>();
        // Without a child animation at this point, deleting the keypad would prove nothing.
        QVERIFY(!running.isEmpty());
        // There is nothing to compare afterwards: the test passes if the deletion runs through
        // without a crash.
        keyPad.reset();
        AnimationStyle::setInstant(true);
    }

    void textKeyboardShiftCyclesThroughItsModes()
    {
        ZELKeyPad keyPad;
        keyPad.resize(375, 250);
        Recorder recorder;
        keyPad.setDelegate(&recorder);
        keyPad.setType(1);
        // U+00E7 is ç, the last key of the third row.
        QCOMPARE(keyPad.rows()[2].last(), QString(QChar(0x00E7)));
        QCOMPARE(keyPad.rows()[4],
                 QStringList({"_imgDraw:shift", "_imgDraw:backspace", "_imgDraw:space", "_imgDraw:enter"}));
        // The shift key is the first of the bottom row. Each accepted tap moves the mode on: 0 to
        // 1, 1 to 2, then back to 0.
        tap(keyPad, 0, 4);
        QCOMPARE(keyPad.mode(), 1u);
        QCOMPARE(keyPad.rows()[1].first(), "Q");
        QCOMPARE(keyPad.rows()[3], QStringList({"Z", "X", "C", "V", "B", "N", "M", ";", ":", "__"}));
        QCOMPARE(keyPad.rows()[4].first(), "_imgDraw:shift_selected");
        // The key "__" stands at column 9. Its first underscore marks a special key and is
        // dropped, so it is reported as "special:_".
        tap(keyPad, 9, 3);
        tap(keyPad, 0, 4);
        QCOMPARE(keyPad.mode(), 2u);
        QCOMPARE(keyPad.rows()[1].first(), "q");
        QCOMPARE(keyPad.rows()[4].first(), "_imgDraw:shift_caps");
        tap(keyPad, 0, 4);
        QCOMPARE(keyPad.mode(), 0u);
        // Space, enter and backspace in turn. Space has an icon but is reported as an ordinary key
        // whose text is a single blank.
        tap(keyPad, 2, 4);
        tap(keyPad, 3, 4);
        tap(keyPad, 1, 4);
        // A shift entry pairs the icon shown before the tap with the mode that follows: "shift"
        // with 1, "shift_selected" with 2, "shift_caps" with 0.
        QCOMPARE(recorder.presses,
                 QStringList({"shift:imgDraw:shift 1", "special:_", "shift:imgDraw:shift_selected 2",
                              "shift:imgDraw:shift_caps 0", "key: ", "proceed:imgDraw:enter",
                              "backspace:imgDraw:backspace"}));
        // A delegate that does not take the shift key leaves the mode alone.
        recorder.answers = {"special"};
        // The refused shift falls back to the special operation, which takes it, but that does not
        // change the mode.
        tap(keyPad, 0, 4);
        QCOMPARE(keyPad.mode(), 0u);
        QCOMPARE(recorder.presses.last(), "special:imgDraw:shift");
    }

    void laysOutRowsOnTheirOwnAndGuardsRowsWithoutKeys()
    {
        ZELKeyPad keyPad;
        keyPad.resize(300, 200);
        Recorder recorder;
        keyPad.setDelegate(&recorder);
        // Rows of three, no, two and one keys; type 2 shows the rows given here.
        keyPad.setRows({{"a", "b", "c"}, {}, {"d", "e"}, {"f"}});
        keyPad.setType(2);
        // Each row shares the 300 pixels among its own keys: 300 / 3 = 100 and 300 / 2 = 150, with
        // 0 for the row without keys. That row still counts for the height, so 200 / 4 = 50.
        QCOMPARE(keyPad.widthForLine(0), 100.0);
        QCOMPARE(keyPad.widthForLine(1), 0.0);
        QCOMPARE(keyPad.widthForLine(2), 150.0);
        QCOMPARE(keyPad.heightForLine(), 50.0);
        // 120 / 50 falls in row 2, where keys are 150 wide, and 160 / 150 falls in column 1.
        QCOMPARE(keyPad.itemForPoint(QPointF(160, 120)), std::optional(QPoint(1, 2)));
        // The row without keys has no key to press or highlight.
        QCOMPARE(keyPad.itemForPoint(QPointF(150, 75)), std::nullopt);
        QTest::mouseClick(&keyPad, Qt::LeftButton, {}, QPoint(150, 75));
        QCOMPARE(recorder.presses, QStringList());
        QCOMPARE(keyPad.highlightedKeys(), QList<QPoint>());
        keyPad.grab(); // draws without dividing by the empty row
        tap(keyPad, 0, 3);
        QCOMPARE(recorder.presses, QStringList{"key:f"});

        // This type has no rows at all, so no point meets a key and the recorder still holds only
        // the earlier "f".
        keyPad.setType(5);
        QVERIFY(keyPad.rows().isEmpty());
        QCOMPARE(keyPad.itemForPoint(QPointF(10, 10)), std::nullopt);
        QTest::mouseClick(&keyPad, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(recorder.presses, QStringList{"key:f"});
    }

    void drawsItsIconsAtTheirSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("backspace") << "backspace" << QSizeF(21, 21);
        QTest::newRow("enter") << "enter" << QSizeF(21, 21);
        QTest::newRow("space") << "space" << QSizeF(21, 21);
        QTest::newRow("shift") << "shift" << QSizeF(21, 21);
        QTest::newRow("shift_selected") << "shift_selected" << QSizeF(21, 21);
        QTest::newRow("shift_caps") << "shift_caps" << QSizeF(21, 21);
        // The test asks for 21 x 21 in every case, but the cross and the arrows come out at 16 x
        // 16 with the default font size of 17.
        QTest::newRow("cross") << "cross" << QSizeF(16, 16);
        QTest::newRow("arrow_left") << "arrow_left" << QSizeF(16, 16);
        QTest::newRow("arrow_right") << "arrow_right" << QSizeF(16, 16);
        QTest::newRow("arrow_up") << "arrow_up" << QSizeF(16, 16);
        QTest::newRow("arrow_down") << "arrow_down" << QSizeF(16, 16);
    }
    void drawsItsIconsAtTheirSizes()
    {
        QFETCH(QString, name);
        QFETCH(QSizeF, size);
        ZELKeyPad keyPad;
        // Differs from the default white, so finding it in the icon shows that the set colour is
        // used.
        keyPad.setKeyColor(QColor("#267228"));
        const QImage icon = keyPad.drawnImageWithName(name, QSizeF(21, 21));
        // The size without the screen's pixel ratio, so the expected values hold on scaled
        // displays too; the loops below run over real pixels.
        QCOMPARE(icon.deviceIndependentSize(), size);
        // Drawn in the key colour on a transparent ground.
        bool transparent = false;
        for (int y = 0; y < icon.height() && !transparent; ++y) {
            for (int x = 0; x < icon.width() && !transparent; ++x)
                transparent = icon.pixelColor(x, y).alpha() == 0;
        }
        QVERIFY(transparent);
        // Smoothed edges blend the colour with the ground, so a single pixel of the exact colour
        // is enough.
        bool keyColoured = false;
        for (int y = 0; y < icon.height() && !keyColoured; ++y) {
            for (int x = 0; x < icon.width() && !keyColoured; ++x)
                keyColoured = icon.pixelColor(x, y) == QColor("#267228");
        }
        QVERIFY(keyColoured);
    }

    void shapesTheArrowsAlongTheirAxis()
    {
        // The left arrow of a 17-point keypad: tip at (1, 8), open ends at (16, 0) and (16, 16).
        const QList<QPointF> chevron =
            pathPoints(Shapes::bezierPathWithNoTailArrowFromPoint(QPointF(16, 8), QPointF(1, 8), 16));
        QCOMPARE(chevron.mid(0, 4), QList<QPointF>({QPointF(16, 0), QPointF(1, 8), QPointF(16, 16), QPointF(1, 8)}));
        // The backspace arrow of a 21-point icon: a shaft from (21, 10.5) to (2, 10.5), barbs 7 long reaching 5.25
        // above and below the tip at (1, 10.5).
        const QList<QPointF> backspace =
            pathPoints(Shapes::bezierPathWithArrowFromPoint(QPointF(21, 10.5), QPointF(1, 10.5), 1, 10.5, 7, false));
        // The shaft stops 1 short of the tip, at x = 2. The barbs end at x = 1 + 7 = 8, half the
        // head width of 10.5 to either side: 10.5 - 5.25 = 5.25 and 10.5 + 5.25 = 15.75.
        QCOMPARE(backspace.mid(0, 6),
                 QList<QPointF>({QPointF(21, 10.5), QPointF(2, 10.5), QPointF(1, 10.5), QPointF(8, 5.25),
                                 QPointF(1, 10.5), QPointF(8, 15.75)}));
        // Points that coincide have no direction: no arrow rather than a division by zero.
        QVERIFY(Shapes::bezierPathWithNoTailArrowFromPoint(QPointF(3, 3), QPointF(3, 3), 10).isEmpty());
        QVERIFY(Shapes::bezierPathWithArrowFromPoint(QPointF(3, 3), QPointF(3, 3), 1, 10, 5, true).isEmpty());
        ZELKeyPad keyPad;
        // There are four arrows and three shift states, numbered from 0, so 4 and 3 are the first
        // numbers without an image.
        QVERIFY(keyPad.imageArrowWithWithSize(QSizeF(21, 21), 4).isNull());
        QVERIFY(keyPad.imageShiftWithSize(QSizeF(21, 21), 3).isNull());
        // At 17 points the arrow spans x from 1 to 16; at 1 point no length is left, and the image
        // is null whatever size is asked for.
        keyPad.setFontSize(1);
        QVERIFY(keyPad.imageArrowWithWithSize(QSizeF(5, 5), 0).isNull());
    }

    void disclosureChevronTakesTheWidthOnly()
    {
        const QPainterPath path = Shapes::disclosurePathWithSize(QSizeF(20, 5));
        // Everything derives from the width of 20: x runs from 20 / 4 = 5 to 15 and y from 0 to
        // 20. The height of 5 has no effect.
        QCOMPARE(pathPoints(path), QList<QPointF>({QPointF(5, 0), QPointF(15, 10), QPointF(5, 20)}));
        // pathPoints drops the element types, so they are checked here: the path starts with a
        // move and goes on with lines.
        QCOMPARE(path.elementAt(0).type, QPainterPath::MoveToElement);
        QCOMPARE(path.elementAt(2).type, QPainterPath::LineToElement);
    }

    void shiftStatesDifferInOutlineFillAndUnderline()
    {
        ZELKeyPad keyPad;
        const QImage outline = keyPad.imageShiftWithSize(QSizeF(21, 21), 0);
        const QImage filled = keyPad.imageShiftWithSize(QSizeF(21, 21), 1);
        const QImage caps = keyPad.imageShiftWithSize(QSizeF(21, 21), 2);
        const qreal ratio = outline.devicePixelRatio();
        // Points in the 21-point icon, scaled to real pixels: one inside the arrow's body, one
        // near the bottom edge where only the caps state has its underline.
        const QPoint inside = (QPointF(10.5, 12) * ratio).toPoint();
        const QPoint underline = (QPointF(10.5, 20.2) * ratio).toPoint();
        QCOMPARE(outline.pixelColor(inside).alpha(), 0);
        QCOMPARE(filled.pixelColor(inside).alpha(), 255);
        QCOMPARE(caps.pixelColor(inside).alpha(), 255);
        QCOMPARE(filled.pixelColor(underline).alpha(), 0);
        // Any cover will do here, as the thin line may fill this pixel only in part.
        QVERIFY(caps.pixelColor(underline).alpha() > 0);
    }

    void asksTheDelegateForIconsItDoesNotDraw()
    {
        ZELKeyPad keyPad;
        // The width is chosen to come out even: 8 + 50 + 8 + 50 + 8 = 124.
        keyPad.resize(124, 60);
        Recorder recorder;
        recorder.icon = QImage(60, 30, QImage::Format_ARGB32);
        // A new QImage has undefined pixels until it is filled.
        recorder.icon.fill(Qt::red);
        keyPad.setDelegate(&recorder);
        // "box" is not among the icons the keypad draws, so it has to ask the delegate for it.
        keyPad.setRows({{"_imgDraw:box<&img>OK"}});
        keyPad.setType(2);
        // Grabbing paints the keypad, and painting is what makes it ask for the icon.
        QImage drawn = keyPad.grab().toImage();
        QCOMPARE(recorder.iconsAsked.first(), qMakePair(QSizeF(21, 21), QString("box")));
        // A split key: 8 points, an image box of (124 - 24) / 2 = 50, 8, a text box of 50, 8. The image is fitted
        // into its box (50 x 25) and centred in it.
        const qreal ratio = drawn.devicePixelRatio();
        // Takes keypad coordinates and scales them to the pixels of the grabbed image.
        const auto red = [&](int x, int y) {
            return drawn.pixelColor(QPoint(int(x * ratio), int(y * ratio))) == QColor(Qt::red);
        };
        // The fitted image covers x from 8 to 58 and, centred in the height of 60, y from 17.5 to
        // 42.5. These points lie just inside its four edges, those on the next line just outside.
        QVERIFY(red(8, 30) && red(57, 30) && red(30, 19) && red(30, 41));
        QVERIFY(!red(7, 30) && !red(58, 30) && !red(30, 16) && !red(30, 44));
    }
};

NORVIK_TEST_MAIN(TestKeyPad)
} // namespace TestKeyPadScope
#include "TestKeyPad.moc"
