/*
 * Tests the drop-down picker overlay on a plain widget, without the app or its server.
 * PickerScreen is both the parent and the delegate of most overlays and logs the calls it gets, so
 * a test can compare what was reported and in which order. init makes animations instant, which
 * lets geometry and opacity be compared right after opening; the tests about the animation itself
 * switch it back on first. The helpers find rows through the overlay's collection, where a row has
 * a cell only while it is in view.
 */
#include "features/payments/PaymentParameterKey.h"
#include "features/payments/cells/ItemDescriptionCell.h"
#include "features/payments/cells/PackageDescriptionCell.h"
#include "features/payments/cells/RechargeDescriptionCell.h"
#include "features/payments/screens/DropdownPickerOverlayView.h"
#include "features/payments/screens/DropdownPickerOverlayViewDelegate.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/CollectionViewCell.h"
#include "platform/views/FocusRing.h"
#include "platform/views/ViewEffect.h"
#include "platform/views/WindowKeyboard.h"
#include "support/AnimationStyle.h"
#include "support/KeyboardDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/style/BrandPalette.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace TestDropdownPickerOverlayScope {

// The screen that opens the overlay: 375 x 600, and it writes down what it is told, in order.
class PickerScreen : public QWidget, public DropdownPickerOverlayViewDelegate
{
public:
    PickerScreen() { resize(375, 600); }

    void dropdownPickerOverlayDidSelectItem(DropdownPickerOverlayView *, const QVariant &item, int index) override
    {
        events.append(QStringLiteral("chose %1 at %2").arg(ItemDescriptionCell::descriptionOf(item)).arg(index));
    }
    void dropdownPickerOverlayDidClose(DropdownPickerOverlayView *) override
    {
        events.append(QStringLiteral("closed"));
    }

    QStringList events;
};

// The texts count from 1 while rows count from 0, so row 1 reads "Opção 2" and is logged as "chose
// Opção 2 at 1".
QVariantList texts(int count)
{
    QVariantList items;
    for (int i = 0; i < count; ++i)
        items.append(QStringLiteral("Opção %1").arg(i + 1));
    return items;
}

QVariantList recharges()
{
    QVariantList items;
    for (const char *amount : {"100.00", "500.00", "1000.00"}) {
        auto option = std::make_shared<IBRechargeWrapper>();
        // Dropping the last three characters removes the decimals: "500.00" gives the reference
        // "CR500" and, below, the description "Credelec 500 MT".
        option->reference = QStringLiteral("CR") + QString::fromLatin1(amount).chopped(3);
        option->amount = QString::fromLatin1(amount);
        option->voucherDescription = QStringLiteral("Credelec %1 MT").arg(option->amount.chopped(3));
        items.append(QVariant::fromValue(option));
    }
    return items;
}

QVariantList packages()
{
    auto package = std::make_shared<IBMChoicePackageWrapper>();
    package->packageName = QStringLiteral("DStv Família");
    package->nrMonth = QStringLiteral("1");
    package->loadAmount = QStringLiteral("1250.00");
    return {QVariant::fromValue(package)};
}

QColor highlightOf(CollectionViewCell *cell)
{
    QWidget *content = cell->contentView();
    // A palette has a window colour even when it is not painted, so it counts only with
    // autoFillBackground on. A plain row thus compares equal to transparent.
    return content->autoFillBackground() ? content->palette().color(QPalette::Window) : QColor(Qt::transparent);
}

// The drop-down picker as a customer meets it over a payment screen: where the list and its bar sit, the
// highlighted row, taps, Done and Cancel, and what the screen is told.
class TestDropdownPickerOverlay : public QObject
{
    Q_OBJECT

    std::unique_ptr<PickerScreen> m_screen;

    DropdownPickerOverlayView *open(const QVariantList &items)
    {
        // The screen is passed twice, first as the view the overlay lies in and then as the
        // delegate it reports to.
        return DropdownPickerOverlayView::dropdownWithItems(items, m_screen.get(), m_screen.get());
    }

    // The cell on screen of each row, in order.
    static QList<CollectionViewCell *> rows(DropdownPickerOverlayView *overlay)
    {
        QList<CollectionViewCell *> cells;
        CollectionView *list = overlay->collection();
        // A row scrolled out of view gives a null entry, so callers use lists short enough to fit
        // the screen.
        for (int item = 0; item < list->numberOfItemsInSection(0); ++item)
            cells.append(list->cellForItemAtIndexPath(IndexPath(0, item)));
        return cells;
    }

    static void tapRow(DropdownPickerOverlayView *overlay, int item)
    {
        CollectionView *list = overlay->collection();
        const QRect rect = list->rectForItemAtIndexPath(IndexPath(0, item));
        // The item's rectangle is in content coordinates while the click needs viewport ones,
        // hence the offset. In an unscrolled list of 40 high rows, row 1 spans 40 to 79 and is
        // clicked at 59.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center() - list->contentOffset());
    }

    // The expected highlight is the brand green at a tenth of full opacity.
    static QColor highlight()
    {
        QColor color = BrandPalette::brandGreen();
        color.setAlphaF(0.1f);
        return color;
    }

private Q_SLOTS:
    void init()
    {
        // The style is shared by the whole process, so it is set for each test and put back in
        // cleanup.
        AnimationStyle::setInstant(true);
        m_screen = std::make_unique<PickerScreen>();
        m_screen->show();
    }

    void cleanup()
    {
        // Deleting the screen also deletes an overlay still parented to it, so none is carried
        // into the next test.
        m_screen.reset();
        AnimationStyle::setInstant(false);
    }

    void listSitsAtTheBottom_data()
    {
        QTest::addColumn<QVariantList>("items");
        QTest::addColumn<int>("listHeight");
        QTest::newRow("three texts of 40") << texts(3) << 120;
        // Twenty rows of 40 would need 800, more than the screen's 600, so the list stops at the
        // top margin and has to scroll.
        QTest::newRow("more than the room: the limit") << texts(20) << 600 - DropdownPickerOverlayView::topMargin;
        const QVariantList options = recharges();
        int optionsHeight = 0;
        // Options have no fixed row height; the list is as high as the sum of what their cell asks
        // for at the full width of 375.
        for (const QVariant &option : options)
            optionsHeight += RechargeDescriptionCell::expectedHeightForItem(option, 375);
        QTest::newRow("recharge options, by their cell") << options << optionsHeight;
        QTest::newRow("a package, by its cell")
            << packages() << PackageDescriptionCell::expectedHeightForItem(packages().first(), 375);
    }

    void listSitsAtTheBottom()
    {
        QFETCH(QVariantList, items);
        QFETCH(int, listHeight);
        DropdownPickerOverlayView *overlay = open(items);
        QCOMPARE(overlay->parentWidget(), m_screen.get());
        QCOMPARE(overlay->geometry(), m_screen->rect());
        // The list ends at the screen's lower edge with the bar directly above it. For three texts
        // the list starts at 600 - 120 = 480 and the bar at 440.
        QCOMPARE(overlay->collection()->geometry(), QRect(0, 600 - listHeight, 375, listHeight));
        QCOMPARE(overlay->toolBar()->geometry(), QRect(0, 600 - listHeight - 40, 375, 40));
        QCOMPARE(ViewEffect::alpha(overlay), 1.0);
    }

    // Neither an empty list nor plain numbers give a row height to size the list by, so the bar
    // goes to the top and the list takes the other 560.
    void aListOfNoKnownKindKeepsTheWholeRoom_data()
    {
        QTest::addColumn<QVariantList>("items");
        QTest::newRow("empty") << QVariantList();
        QTest::newRow("numbers") << QVariantList{42, 43};
    }

    void aListOfNoKnownKindKeepsTheWholeRoom()
    {
        QFETCH(QVariantList, items);
        DropdownPickerOverlayView *overlay = open(items);
        QCOMPARE(overlay->toolBar()->geometry(), QRect(0, 0, 375, 40));
        QCOMPARE(overlay->collection()->geometry(), QRect(0, 40, 375, 560));
    }

    void aLongListScrolls()
    {
        DropdownPickerOverlayView *overlay = open(texts(20));
        CollectionView *list = overlay->collection();
        QCOMPARE(list->contentSize().height(), 20 * 40);
        QVERIFY(list->verticalScrollBar()->maximum() > 0);
        list->setContentOffset(QPoint(0, 400));
        // Row 19 starts at 760 and comes into view, while row 0 ends at 40 and is scrolled out, so
        // it no longer has a cell.
        QVERIFY(list->cellForItemAtIndexPath(IndexPath(0, 19)));
        QVERIFY(!list->cellForItemAtIndexPath(IndexPath(0, 0)));
    }

    void rowsUseTheCellOfTheirKind_data()
    {
        QTest::addColumn<QVariantList>("items");
        QTest::addColumn<QString>("cellClass");
        QTest::addColumn<QString>("identifier");
        QTest::newRow("text") << texts(1) << "ItemDescriptionCell"
                              << "cell-simple-item";
        QTest::newRow("recharge option") << recharges() << "RechargeDescriptionCell"
                                         << "cell-recharge";
        QTest::newRow("package") << packages() << "PackageDescriptionCell"
                                 << "cell-item";
    }

    void rowsUseTheCellOfTheirKind()
    {
        QFETCH(QVariantList, items);
        QFETCH(QString, cellClass);
        QFETCH(QString, identifier);
        CollectionViewCell *cell = rows(open(items)).first();
        // The class name is compared because a cast would accept a subclass too.
        QCOMPARE(QString::fromLatin1(cell->metaObject()->className()), cellClass);
        QCOMPARE(cell->reuseIdentifier(), identifier);
    }

    void rechargeRowShowsTheOption()
    {
        auto *cell = qobject_cast<RechargeDescriptionCell *>(rows(open(recharges())).at(1));
        QVERIFY(cell);
        QCOMPARE(cell->labelNameValue()->text(), QStringLiteral("Credelec 500 MT"));
    }

    void setSelectedIndexHighlightsThatRowOnly()
    {
        DropdownPickerOverlayView *overlay = open(texts(4));
        // The first row is highlighted from the start, before anything is tapped.
        QCOMPARE(highlightOf(rows(overlay).at(0)), highlight());
        overlay->setSelectedIndex(2);
        const QList<CollectionViewCell *> cells = rows(overlay);
        // Every row is checked, so a highlight left behind on row 0 would be noticed.
        for (int row = 0; row < cells.size(); ++row)
            QCOMPARE(highlightOf(cells.at(row)), row == 2 ? highlight() : QColor(Qt::transparent));
    }

    void tapMovesTheHighlightAndDoneReportsIt()
    {
        DropdownPickerOverlayView *overlay = open(texts(3));
        // The guarded pointer turns null when the overlay is deleted, so its end can be observed
        // without touching a dead object.
        const QPointer<DropdownPickerOverlayView> alive(overlay);
        tapRow(overlay, 1);
        QCOMPARE(overlay->selectedIndex(), 1);
        QCOMPARE(highlightOf(rows(overlay).at(1)), highlight());
        QCOMPARE(highlightOf(rows(overlay).at(0)), QColor(Qt::transparent));
        // A tap only moves the highlight: the picker stays open and the screen hears nothing until
        // Done.
        QVERIFY(overlay->isVisible());
        QVERIFY(m_screen->events.isEmpty());

        QTest::mouseClick(overlay->doneButton(), Qt::LeftButton);
        // The choice is reported before the closing, so the screen has the item by the time it
        // learns that the picker is gone.
        QCOMPARE(m_screen->events, QStringList({"chose Opção 2 at 1", "closed"}));
        // The overlay leaves its parent at once but is deleted later, so the check after this one
        // lets the event loop run until then.
        QVERIFY(!overlay->parentWidget());
        QTRY_VERIFY(!alive);
    }

    void cancelOnlyCloses()
    {
        DropdownPickerOverlayView *overlay = open(texts(3));
        tapRow(overlay, 2);
        QTest::mouseClick(overlay->cancelButton(), Qt::LeftButton);
        // The tapped row is dropped without a report, even though it was highlighted.
        QCOMPARE(m_screen->events, QStringList({"closed"}));
    }

    void theBarsButtonsByKeyboard_data()
    {
        QTest::addColumn<bool>("done");
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("events");
        // Nothing is tapped in these cases, so OK reports the row selected at opening, which is
        // row 0.
        QTest::newRow("Space on OK") << true << int(Qt::Key_Space) << QStringList({"chose Opção 1 at 0", "closed"});
        QTest::newRow("Return on OK") << true << int(Qt::Key_Return) << QStringList({"chose Opção 1 at 0", "closed"});
        QTest::newRow("Space on Cancelar") << false << int(Qt::Key_Space) << QStringList({"closed"});
        // Escape cancels even with the focus on OK.
        QTest::newRow("Escape") << true << int(Qt::Key_Escape) << QStringList({"closed"});
    }

    void theBarsButtonsByKeyboard()
    {
        QFETCH(bool, done);
        QFETCH(int, key);
        QFETCH(QStringList, events);
        WindowKeyboard::install();
        FocusRing::install();
        // Keyboard focus needs an active window, so the screen is activated and waited for before
        // tabbing starts.
        QApplication::setActiveWindow(m_screen.get());
        QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
        DropdownPickerOverlayView *overlay = open(texts(3));
        // Starts the tabbing from the screen itself, so the bar's button must be reached by the
        // keyboard and not by a focus it already had.
        m_screen->setFocus();
        QPushButton *button = done ? overlay->doneButton() : overlay->cancelButton();
        QVERIFY(KeyboardDriver::tabTo([button] { return button; }, 10));
        QCOMPARE(FocusRing::ringed(), button);
        saveScreenshot(m_screen.get(), QStringLiteral("keyboard-ring-dropdown"));
        KeyboardDriver::press(Qt::Key(key));
        QCOMPARE(m_screen->events, events);
    }

    void doneOnNoItemReportsNothing_data()
    {
        QTest::addColumn<QVariantList>("items");
        QTest::addColumn<int>("selected");
        QTest::newRow("empty list") << QVariantList() << 0;
        // Three items have the indexes 0 to 2, so 3 is the first one past the end.
        QTest::newRow("index past the end") << texts(3) << 3;
        QTest::newRow("negative index") << texts(3) << -1;
    }

    void doneOnNoItemReportsNothing()
    {
        QFETCH(QVariantList, items);
        QFETCH(int, selected);
        DropdownPickerOverlayView *overlay = open(items);
        overlay->setSelectedIndex(selected);
        // An empty list has no section at all, so index 0 points at nothing there either.
        QCOMPARE(overlay->collection()->numberOfSections(), items.isEmpty() ? 0 : 1);
        QTest::mouseClick(overlay->doneButton(), Qt::LeftButton);
        // Done still closes the picker when there is no item to report.
        QCOMPARE(m_screen->events, QStringList({"closed"}));
    }

    void secondPressWhileClosingCountsNot()
    {
        // Instant closing would be over after the first click; with the animation running, the
        // other two arrive while the overlay is on its way out.
        AnimationStyle::setInstant(false);
        DropdownPickerOverlayView *overlay = open(texts(3));
        QTest::mouseClick(overlay->doneButton(), Qt::LeftButton);
        QTest::mouseClick(overlay->doneButton(), Qt::LeftButton);
        QTest::mouseClick(overlay->cancelButton(), Qt::LeftButton);
        // The exact list proves that the later clicks add neither a second choice nor a second
        // closing. It is polled because the closing can be reported after the clicks.
        QTRY_COMPARE(m_screen->events, QStringList({"chose Opção 1 at 0", "closed"}));
    }

    void notAnimatedIsInPlaceAtOnce()
    {
        AnimationStyle::setInstant(false);
        auto *overlay = new DropdownPickerOverlayView;
        overlay->setGeometry(m_screen->rect());
        // The overlay is built by hand here because showInView takes the flag that turns the
        // animation off for this one call, whatever the style says.
        overlay->showInView(m_screen.get(), texts(3), 0, false);
        // Compared without waiting: three rows of 40 put the list at 480 and the bar at 440 as
        // soon as the call returns.
        QCOMPARE(overlay->collection()->geometry(), QRect(0, 480, 375, 120));
        QCOMPARE(overlay->toolBar()->geometry(), QRect(0, 440, 375, 40));
        QCOMPARE(ViewEffect::alpha(overlay), 1.0);
    }

    void animatedSlidesUpFromBelow()
    {
        AnimationStyle::setInstant(false);
        DropdownPickerOverlayView *overlay = open(texts(3));
        // Read straight after opening, while the list is still below its final top of 480 and the
        // overlay not yet opaque; the polled checks then wait for the end of the slide.
        QVERIFY(overlay->collection()->y() > 480);
        QVERIFY(ViewEffect::alpha(overlay) < 1.0);
        QTRY_COMPARE(overlay->collection()->geometry(), QRect(0, 480, 375, 120));
        QTRY_COMPARE(ViewEffect::alpha(overlay), 1.0);
    }

    void aScreenGoneWhileOpenIsToldNothing()
    {
        auto *screen = new PickerScreen;
        // The overlay lies in a separate host, so that deleting the screen removes only the
        // delegate and leaves the overlay open.
        QWidget host;
        host.resize(375, 600);
        host.show();
        DropdownPickerOverlayView *overlay = DropdownPickerOverlayView::dropdownWithItems(texts(3), &host, screen);
        QCOMPARE(overlay->delegate(), static_cast<DropdownPickerOverlayViewDelegate *>(screen));
        delete screen;
        // The overlay must have forgotten the deleted screen by now, or Done below would call into
        // a dead object.
        QVERIFY(!overlay->delegate());
        QTest::mouseClick(overlay->doneButton(), Qt::LeftButton);
        // With nobody left to tell, Done still closes the overlay and takes it out of its host.
        QVERIFY(!overlay->parentWidget());
    }
};

NORVIK_TEST_MAIN(TestDropdownPickerOverlay)
} // namespace TestDropdownPickerOverlayScope
#include "TestDropdownPickerOverlay.moc"
