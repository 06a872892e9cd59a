/*
 * Checks layout at two levels: the visual format strings generated for rows and columns of views,
 * and the geometry the widgets get from them. The layout functions record their lines on the
 * superview, where VisualFormat::constraints() reads them back, main axis first for groups of
 * views. Geometry is compared after show() or an explicit activate(), since the layout has to run
 * before positions mean anything. The last test feeds hand-written format lines straight to
 * VisualFormat.
 */
#include "platform/views/View.h"
#include "platform/views/VisualFormat.h"
#include "support/TestRegistry.h"
#include "ui/views/AutoLayout.h"

#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

namespace TestAutoLayoutScope {

class TestAutoLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Direction 0 writes a row (H:) and 1 a column (V:), which also picks the spacing and size
    // names. Views are numbered from b0 in list order.
    void mainAxisStrings_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("expected");
        // Each view is tied to the size of the next and the last carries none, which makes them
        // all equal. The outer edges have no gap.
        QTest::newRow("equal, 3 in a row")
            << "equal" << 3 << 0 << "H:|-0-[b0(b1)]-horizontalSpacing-[b1(b2)]-horizontalSpacing-[b2]-0-|";
        QTest::newRow("fixed, 3 in a row")
            << "fixed" << 3 << 0
            << "H:|-horizontalSpacing-[b0(==width)]-horizontalSpacing-[b1(==width)]-horizontalSpacing-[b2(==width)]-"
               "horizontalSpacing-|";
        QTest::newRow("centred, 3 in a row")
            << "centred" << 3 << 0
            << "H:|-centerSpacing-[b0(==width)]-horizontalSpacing-[b1(==width)]-horizontalSpacing-[b2(==width)]-"
               "centerSpacing-|";
        QTest::newRow("variable, 3 in a row")
            << "variable" << 3 << 0
            << "H:|-horizontalSpacing-[b0(w0)]-horizontalSpacing-[b1(w1)]-horizontalSpacing-[b2(w2)]-"
               "horizontalSpacing-|";
        QTest::newRow("equal, 1") << "equal" << 1 << 0 << "H:|-0-[b0]-0-|";
        QTest::newRow("equal, 2 in a column") << "equal" << 2 << 1 << "V:|-0-[b0(b1)]-verticalSpacing-[b1]-0-|";
        // A single view in the fixed form loses its size and fills the superview, while the
        // centred and variable forms below keep the size even for one view.
        QTest::newRow("fixed, 1 has no size") << "fixed" << 1 << 1 << "V:|-0-[b0]-0-|";
        QTest::newRow("fixed, 2 in a column")
            << "fixed" << 2 << 1
            << "V:|-verticalSpacing-[b0(==height)]-verticalSpacing-[b1(==height)]-verticalSpacing-|";
        QTest::newRow("centred, 1") << "centred" << 1 << 0 << "H:|-centerSpacing-[b0(==width)]-centerSpacing-|";
        QTest::newRow("variable, 1 in a column")
            << "variable" << 1 << 1 << "V:|-verticalSpacing-[b0(h0)]-verticalSpacing-|";
        // With eleven views the last is b10, whose name begins like b1; the two must not be mixed
        // up.
        QTest::newRow("variable, 11 keeps two-digit names")
            << "variable" << 11 << 0
            << "H:|-horizontalSpacing-[b0(w0)]-horizontalSpacing-[b1(w1)]-horizontalSpacing-[b2(w2)]-horizontalSpacing-"
               "[b3(w3)]-horizontalSpacing-[b4(w4)]-horizontalSpacing-[b5(w5)]-horizontalSpacing-[b6(w6)]-"
               "horizontalSpacing-[b7(w7)]-horizontalSpacing-[b8(w8)]-horizontalSpacing-[b9(w9)]-horizontalSpacing-"
               "[b10(w10)]-horizontalSpacing-|";
    }

    void mainAxisStrings()
    {
        QFETCH(QString, kind);
        QFETCH(int, count);
        QFETCH(int, direction);
        QFETCH(QString, expected);
        QString actual;
        // A kind not named here means the variable form. The 0 passed to the fixed and centred
        // forms is the relation "equal".
        if (kind == QLatin1String("equal"))
            actual = AutoLayout::equalSizedVisualStringFor(count, quint64(direction));
        else if (kind == QLatin1String("fixed"))
            actual = AutoLayout::sizeVisualStringFor(count, 0, quint64(direction));
        else if (kind == QLatin1String("centred"))
            actual = AutoLayout::sizeCenteredVisualStringFor(count, 0, quint64(direction));
        else
            actual = AutoLayout::variableSizeVisualStringFor(count, quint64(direction));
        QCOMPARE(actual, expected);
    }

    // The second argument picks the relation: -1 gives <=, 0 gives ==, 1 gives >=. Any other
    // value, here 5, leaves the size out, so the views keep just their spacing.
    void relationsOfTheFixedSize()
    {
        QCOMPARE(
            AutoLayout::sizeVisualStringFor(2, -1, 0),
            QStringLiteral("H:|-horizontalSpacing-[b0(<=width)]-horizontalSpacing-[b1(<=width)]-horizontalSpacing-|"));
        QCOMPARE(AutoLayout::sizeCenteredVisualStringFor(2, 1, 1),
                 QStringLiteral("V:|-centerSpacing-[b0(>=height)]-verticalSpacing-[b1(>=height)]-centerSpacing-|"));
        QCOMPARE(AutoLayout::sizeVisualStringFor(2, 5, 0),
                 QStringLiteral("H:|-horizontalSpacing-[b0]-horizontalSpacing-[b1]-horizontalSpacing-|"));
    }

    void theAlertBarIsARowOfEqualButtons()
    {
        QWidget bar;
        bar.resize(300, 44);
        QList<int> tags;
        // Style 0 is the equal-sized layout and direction 0 a row; with no vertical spacing the
        // buttons take the bar's full height.
        const QVariantMap metrics{{"LayoutStyle", 0},
                                  {"LayoutDirection", 0},
                                  {"horizontalSpacing", 1},
                                  {"horizontalSuperviewSpacing", 0},
                                  {"verticalSpacing", 0}};
        // The callback runs once per new button with a tag counted from 1, so buttons[2] has tag
        // 3.
        const QList<QPushButton *> buttons =
            AutoLayout::createNItems<QPushButton>(3, &bar, metrics, [&tags](QPushButton *button, int tag) {
                tags.append(tag);
                button->setText(tag == 1 ? QStringLiteral("A long title for one button") : QStringLiteral("Ok"));
            });
        QCOMPARE(tags, (QList<int>{1, 2, 3}));
        QCOMPARE(buttons.size(), 3);
        QCOMPARE(View::tag(buttons[2]), 3);
        // One line for the row comes first, then one per button for the cross axis.
        QCOMPARE(
            VisualFormat::constraints(&bar),
            (QStringList{"H:|-0-[b0(b1)]-horizontalSpacing-[b1(b2)]-horizontalSpacing-[b2]-0-|",
                         "V:|-verticalSpacing-[b0]-verticalSpacing-|", "V:|-verticalSpacing-[b1]-verticalSpacing-|",
                         "V:|-verticalSpacing-[b2]-verticalSpacing-|"}));
        bar.show();
        // 298 points shared by three, whatever their titles ask for, 1 point apart and full height.
        QCOMPARE(buttons[0]->x(), 0);
        for (int i = 0; i < 3; ++i) {
            // 298 / 3 is not whole, so a button may be a point off 99.
            QVERIFY(qAbs(buttons[i]->width() - 99) <= 1);
            QCOMPARE(buttons[i]->y(), 0);
            QCOMPARE(buttons[i]->height(), 44);
        }
        // QRect::right() is x + width - 1, so right + 1 would touch the neighbour and right + 2
        // leaves the gap of 1.
        QCOMPARE(buttons[1]->x(), buttons[0]->geometry().right() + 2);
        QCOMPARE(buttons[2]->x(), buttons[1]->geometry().right() + 2);
        QCOMPARE(buttons[2]->geometry().right(), 299);

        // A new row replaces the old one and its lines.
        AutoLayout::removeAllSubviews(&bar);
        const QList<QPushButton *> two = AutoLayout::createNItems<QPushButton>(2, &bar, metrics);
        QCOMPARE(VisualFormat::constraints(&bar).first(), QStringLiteral("H:|-0-[b0(b1)]-horizontalSpacing-[b1]-0-|"));
        // One row line and two cross-axis lines; a leftover from the first row would raise the
        // count.
        QCOMPARE(VisualFormat::constraints(&bar).size(), 3);
        // The bar is already visible, so the new layout is applied here without waiting for the
        // event loop.
        bar.layout()->activate();
        // 300 points less one gap of 1.
        QCOMPARE(two[0]->width() + two[1]->width(), 299);
        QCOMPARE(two[1]->geometry().right(), 299);
        // Asking for no items gives an empty list.
        QCOMPARE(AutoLayout::createNItems<QPushButton>(0, &bar, metrics).size(), 0);
    }

    // Four views of 60 and three gaps of 10 take 270 points. In 320 that leaves (320 - 270) / 2 =
    // 25 on each side; in 200 it would be -35, which is held at 0.
    void centredFixedSizesCentreTheRow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("centerSpacing");
        QTest::newRow("room to spare") << 320 << 25.0;
        QTest::newRow("too narrow is no negative spacing") << 200 << 0.0;
    }

    void centredFixedSizesCentreTheRow()
    {
        QFETCH(int, width);
        QFETCH(double, centerSpacing);
        QWidget row;
        row.resize(width, 80);
        QList<QWidget *> views;
        for (int i = 0; i < 4; ++i)
            views.append(new QWidget(&row));
        AutoLayout::layoutCenteredFixedSizeViewsInSuperView(&row, views, 10, 5, 60, AutoLayout::Row);
        QCOMPARE(VisualFormat::constraints(&row).first(),
                 QStringLiteral("H:|-centerSpacing-[b0(==width)]-horizontalSpacing-[b1(==width)]-horizontalSpacing-"
                                "[b2(==width)]-horizontalSpacing-[b3(==width)]-centerSpacing-|"));
        row.show();
        QCOMPARE(views[0]->x(), qRound(centerSpacing));
        // The row does not fit in the narrow case, so exact rectangles are compared only where
        // there is room.
        if (centerSpacing > 0) {
            QCOMPARE(views[0]->geometry(), QRect(25, 5, 60, 70));
            // The fourth view starts at 25 + 3 * (60 + 10) = 235; the height is 80 less 5 above
            // and below.
            QCOMPARE(views[3]->geometry(), QRect(235, 5, 60, 70));
        }
    }

    void aColumnInAScrollViewGetsItsWidthWritten()
    {
        QScrollArea scroll;
        // Sized before the layout call, because the width written into the lines is taken from the
        // scroll view.
        scroll.resize(320, 480);
        const QList<QWidget *> views{new QWidget(&scroll), new QWidget(&scroll)};
        AutoLayout::layoutFixedSizedViewsInSuperView(&scroll, views, 10, 4, 50, AutoLayout::Column);
        const QStringList lines = VisualFormat::constraints(&scroll);
        QCOMPARE(lines.at(0),
                 QStringLiteral("V:|-verticalSpacing-[b0(==height)]-verticalSpacing-[b1(==height)]-verticalSpacing-|"));
        // Each view of the column gets a literal width, 320 - 2 * 10 = 300, printed with six
        // decimals, where other superviews get just their two edges.
        QCOMPARE(lines.at(1), QStringLiteral("H:|-horizontalSpacing-[b0(300.000000)]-horizontalSpacing-|"));
        QCOMPARE(lines.at(2), QStringLiteral("H:|-horizontalSpacing-[b1(300.000000)]-horizontalSpacing-|"));
    }

    // The sizes fill the row exactly: 10 + 50 + 10 + 120 + 10 = 200, so nothing has to stretch or
    // shrink, and the second view starts at 70.
    void aVariableRowGivesEachViewItsSize()
    {
        QWidget row;
        row.resize(200, 40);
        const QList<QWidget *> views{new QWidget(&row), new QWidget(&row)};
        AutoLayout::layoutVariableSizeViewsInSuperView(&row, views, 10, 0, {50.0, 120.0}, AutoLayout::Row);
        row.show();
        QCOMPARE(views[0]->geometry(), QRect(10, 0, 50, 40));
        QCOMPARE(views[1]->geometry(), QRect(70, 0, 120, 40));
    }

    void singleViewsArePinnedVerticalFirst()
    {
        QWidget superview;
        superview.resize(200, 100);
        auto *view = new QWidget(&superview);
        // With no spacing given, the view is pinned to all four edges with zero gaps.
        AutoLayout::layoutSubview(view, &superview);
        QCOMPARE(VisualFormat::constraints(&superview), (QStringList{"V:|-0-[b0]-0-|", "H:|-0-[b0]-0-|"}));
        superview.show();
        QCOMPARE(view->geometry(), superview.rect());

        QWidget other;
        other.resize(200, 100);
        auto *placed = new QWidget(&other);
        // A view placed at a point is tied to the top and left edges only and keeps its size; the
        // 10.9 is cut to 10, not rounded to 11.
        AutoLayout::layoutSubviewAt(placed, &other, 10.9, 20, 50, 30);
        QCOMPARE(VisualFormat::constraints(&other),
                 (QStringList{"V:|-verticalSpacing-[b0(height)]", "H:|-horizontalSpacing-[b0(width)]"}));
        other.show();
        QCOMPARE(placed->geometry(), QRect(10, 20, 50, 30));

        QWidget third;
        third.resize(200, 100);
        auto *inset = new QWidget(&third);
        // Insets apply on both sides: 200 - 2 * 15 = 170 wide and 100 - 2 * 5 = 90 high.
        AutoLayout::layoutSubview(inset, &third, 15, 5);
        QCOMPARE(VisualFormat::constraints(&third),
                 (QStringList{"V:|-verticalSpacing-[b0]-verticalSpacing-|",
                              "H:|-horizontalSpacing-[b0]-horizontalSpacing-|"}));
        third.show();
        QCOMPARE(inset->geometry(), QRect(15, 5, 170, 90));

        QWidget fourth;
        auto *sized = new QWidget(&fourth);
        // Given insets and a size, the lines hold both edges as well as the size; only the text is
        // compared here, not the geometry.
        AutoLayout::layoutSubview(sized, &fourth, 15, 5, 40, 20);
        QCOMPARE(VisualFormat::constraints(&fourth),
                 (QStringList{"V:|-verticalSpacing-[b0(height)]-verticalSpacing-|",
                              "H:|-horizontalSpacing-[b0(width)]-horizontalSpacing-|"}));
        // A null view is skipped and adds no lines, so the two from the call above remain.
        AutoLayout::layoutSubview(nullptr, &fourth, 15, 5);
        QCOMPARE(VisualFormat::constraints(&fourth).size(), 2);
    }

    // Fractions are cut towards zero: 7.9 becomes 7 and -7.9 becomes -7, where rounding down would
    // give -8. Direction is the first argument and style the second.
    void metricsAreWholeNumbers()
    {
        const QVariantMap metrics = AutoLayout::metricsDictionaryWithDirection(1, 2, 7.9, -7.9, 10.5, 0, 3);
        QCOMPARE(metrics.size(), 7);
        QCOMPARE(metrics.value("horizontalSpacing").toInt(), 7);
        QCOMPARE(metrics.value("verticalSpacing").toInt(), -7);
        QCOMPARE(metrics.value("width").toInt(), 10);
        QCOMPARE(metrics.value("LayoutDirection").toInt(), 1);
        QCOMPARE(metrics.value("LayoutStyle").toInt(), 2);
        // The stored type is checked as well, since toInt() would also accept a double.
        QCOMPARE(metrics.value("size").typeId(), QMetaType::Int);
    }

    void anUnknownStyleLaysNothingOut()
    {
        QWidget superview;
        const QList<QWidget *> views{new QWidget(&superview)};
        // Style 3 matches no layout, so neither lines nor a QLayout may appear on the superview.
        AutoLayout::layoutItems(views, &superview, {{"LayoutStyle", 3}});
        QVERIFY(VisualFormat::constraints(&superview).isEmpty());
        QVERIFY(!superview.layout());
    }

    void subviewsHeightIsTheLowestBottom()
    {
        QWidget superview;
        QCOMPARE(AutoLayout::getSubviewsHeight(&superview), 0.0f);
        (new QWidget(&superview))->setGeometry(0, 10, 10, 30);
        (new QWidget(&superview))->setGeometry(0, 100, 10, 20);
        // The bottoms are 10 + 30 = 40 and 100 + 20 = 120, and the larger wins rather than the
        // sum. It is y + height, one more than QRect::bottom() would give; without subviews the
        // result is 0.
        QCOMPARE(AutoLayout::getSubviewsHeight(&superview), 120.0f);
    }

    void visualFormatReadsTheScreensOwnLines()
    {
        QWidget button;
        button.resize(300, 80);
        auto *desc = new QWidget(&button);
        auto *number = new QWidget(&button);
        // The format names no width for this view, so its own fixed width decides and desc takes
        // the rest: 300 - 8 - 10 - 100 = 182.
        number->setFixedWidth(100);
        const QMap<QString, QWidget *> views{{"desc", desc}, {"number", number}};
        QVERIFY(VisualFormat::addConstraints(&button, "H:|-8-[desc]-10-[number]|", {}, views));
        QVERIFY(VisualFormat::addConstraints(&button, "V:|-20-[desc]-20-|", {}, views));
        QVERIFY(VisualFormat::addConstraints(&button, "V:|-20-[number]-20-|", {}, views));
        button.show();
        QCOMPARE(desc->geometry(), QRect(8, 20, 182, 40));
        QCOMPARE(number->geometry(), QRect(200, 20, 100, 40));

        QWidget cover;
        cover.resize(100, 50);
        auto *locking = new QWidget(&cover);
        // A line without an H: or V: prefix is read as horizontal, and a bar right next to a view
        // means no gap.
        QVERIFY(VisualFormat::addConstraints(&cover, "|[lockingView]|", {}, {{"lockingView", locking}}));
        QVERIFY(VisualFormat::addConstraints(&cover, "V:|[lockingView]|", {}, {{"lockingView", locking}}));
        cover.show();
        QCOMPARE(locking->geometry(), cover.rect());

        // Must be registered before the call that logs it. The text has to match exactly, and the
        // test fails if the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, "VisualFormat: cannot read \"H:|-[nobody]-|\"");
        // The name is not in the map of views, so the line is refused and the call returns false.
        QVERIFY(!VisualFormat::addConstraints(&cover, "H:|-[nobody]-|", {}, {}));
    }
};

NORVIK_TEST_MAIN(TestAutoLayout)
} // namespace TestAutoLayoutScope
#include "TestAutoLayout.moc"
