/*
 * Clicks a floating menu button open and shut in a window and checks the events it sends and where
 * its parts lie. The host screen owns the button and is its delegate, and logs each event in order
 * of arrival. Window, navigation controller and host are built anew for each test, so the log
 * starts empty. Animations are instant, so a test can read the log right after a click.
 */
#include "app/shared/FloatingMenuButton.h"
#include "app/shared/FloatingMenuDelegate.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestFloatingMenuButtonScope {

// The approvals screen's part: a floating menu in its corner, and a log of the menu's events.
class HostScreen : public ViewController, public FloatingMenuDelegate
{
public:
    HostScreen()
    {
        menu = new FloatingMenuButton(this);
        menu->setGeometry(311, 540, 44, 44);
        menu->setDelegate(this);
    }

    void floatingMenuWillOpen(FloatingMenuButton *button) override
    {
        log.append(QStringLiteral("willOpen"));
        // Clicks the button from inside its own opening, before didOpen. The flag stays set, so an
        // opening that started again here would come back to this line without end.
        if (tapWhileOpening)
            button->click();
    }
    void floatingMenuDidOpen(FloatingMenuButton *) override { log.append(QStringLiteral("didOpen")); }
    void floatingMenuWillClose(FloatingMenuButton *) override { log.append(QStringLiteral("willClose")); }
    void floatingMenuDidClose(FloatingMenuButton *) override { log.append(QStringLiteral("didClose")); }
    void floatingMenuDidSelectItemAtIndex(FloatingMenuButton *, qint64 index) override
    {
        log.append(QStringLiteral("select %1").arg(index));
    }

    FloatingMenuButton *menu;
    QStringList log;
    bool tapWhileOpening = false;
};

// Gives the first count names as maps with the keys icon and name. count must lie between 0 and 3,
// the number of names; 0 gives an empty list.
QList<QVariantMap> items(int count)
{
    const QStringList names{QStringLiteral("Aprovar"), QStringLiteral("Rejeitar"), QStringLiteral("Detalhe")};
    QList<QVariantMap> list;
    for (int i = 0; i < count; ++i)
        list.append({{QStringLiteral("icon"), QStringLiteral("icon_check")}, {QStringLiteral("name"), names.at(i)}});
    return list;
}

// The floating menu: its column of items, the backdrop, choosing an item, and its events.
class TestFloatingMenuButton : public QObject
{
    Q_OBJECT

    Window *window = nullptr;
    HostScreen *host = nullptr;
    NavigationController *navigation = nullptr;

    // Clicks the middle of a row, counted from 0 at the top. The menu must be open, because
    // collection() is null once it has closed. The close row follows the items: with two items it
    // is row 2.
    void tapItem(int row)
    {
        CollectionView *column = host->menu->collection();
        QTest::mouseClick(column->viewport(), Qt::LeftButton, {},
                          column->rectForItemAtIndexPath(IndexPath(0, row)).center());
    }

private Q_SLOTS:
    void initTestCase() { AnimationStyle::setInstant(true); }

    void init()
    {
        window = new Window;
        host = new HostScreen;
        navigation = new NavigationController(host);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }

    void cleanup()
    {
        delete window;
        // Deferred deletions wait for an event loop. Running them here keeps objects of this test
        // from living on into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void threeItemsGiveFourRows()
    {
        host->menu->setItems(items(3));
        host->menu->click();
        QVERIFY(host->menu->isSelected());
        QCOMPARE(host->menu->backdrop()->parentWidget(), navigation);
        // The backdrop is a child of the navigation controller, so equal rectangles mean that it
        // covers all of it.
        QCOMPARE(host->menu->backdrop()->geometry(), navigation->rect());
        CollectionView *column = host->menu->collection();
        QCOMPARE(column->numberOfItemsInSection(0), 4);
        for (int row = 0; row < 4; ++row)
            QCOMPARE(column->rectForItemAtIndexPath(IndexPath(0, row)).height(), 44);
        // The column ends at the button's bottom and right edges; its last row lies over the button.
        const QRect button(host->menu->mapTo(navigation, QPoint(0, 0)), host->menu->size());
        // Four rows of 44 with gaps of 8 make 3 * 52 + 44 = 200. QRect's right() and bottom() name
        // the last pixel inside, one short of the edge, hence each + 1.
        QCOMPARE(column->geometry(),
                 QRect(8, button.bottom() + 1 - (3 * 52 + 44), button.right() + 1 - 8, 3 * 52 + 44));
        QCOMPARE(column->mapTo(navigation, column->rectForItemAtIndexPath(IndexPath(0, 3)).bottomRight()),
                 button.bottomRight());
        QCOMPARE(host->log, (QStringList{QStringLiteral("willOpen"), QStringLiteral("didOpen")}));
    }

    void withoutItemsOnlyTheBackdropShows()
    {
        host->menu->click();
        QVERIFY(host->menu->backdrop());
        QCOMPARE(host->menu->collection()->numberOfSections(), 0);
        QTest::mouseClick(host->menu->backdrop(), Qt::LeftButton);
        QVERIFY(!host->menu->backdrop());
        QVERIFY(!host->menu->collection());
        // An opening without items sends no didOpen, yet its close is reported in full.
        QCOMPARE(host->log,
                 (QStringList{QStringLiteral("willOpen"), QStringLiteral("willClose"), QStringLiteral("didClose")}));
    }

    void theSecondItemReportsIndexOneAndCloses()
    {
        host->menu->setItems(items(3));
        host->menu->click();
        host->log.clear();
        tapItem(1);
        // The selection is reported before the menu starts to close.
        QCOMPARE(host->log,
                 (QStringList{QStringLiteral("select 1"), QStringLiteral("willClose"), QStringLiteral("didClose")}));
        QVERIFY(!host->menu->backdrop());
        QVERIFY(!host->menu->isSelected());
    }

    void theCloseRowCloses()
    {
        host->menu->setItems(items(2));
        host->menu->click();
        host->log.clear();
        tapItem(2);
        QCOMPARE(host->log, (QStringList{QStringLiteral("willClose"), QStringLiteral("didClose")}));
    }

    void tapsWhileItOpensAreIgnored()
    {
        host->menu->setItems(items(1));
        host->tapWhileOpening = true;
        host->menu->click();
        QVERIFY(host->menu->backdrop());
        // A single willOpen and no willClose: the click made during the opening neither opened the
        // menu again nor closed it.
        QCOMPARE(host->log, (QStringList{QStringLiteral("willOpen"), QStringLiteral("didOpen")}));
    }

    void didCloseComesOncePerClose_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("with items") << 3;
        QTest::newRow("without items") << 0;
    }

    // In each round the first click opens and the second closes, so four clicks give two of each
    // event. A close that reported itself twice would push the count of didClose past 2.
    void didCloseComesOncePerClose()
    {
        QFETCH(int, count);
        host->menu->setItems(items(count));
        for (int round = 0; round < 2; ++round) {
            host->menu->click();
            host->menu->click();
        }
        QCOMPARE(host->log.count(QStringLiteral("didClose")), 2);
        QCOMPARE(host->log.count(QStringLiteral("willOpen")), 2);
    }
};

NORVIK_TEST_MAIN(TestFloatingMenuButton)
} // namespace TestFloatingMenuButtonScope
#include "TestFloatingMenuButton.moc"
