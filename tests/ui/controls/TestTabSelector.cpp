/*
 * Checks a strip of tab buttons with a bar that slides under the selected one. Strip wires a Tabs,
 * which answers for count and looks, and an Events, which records the calls it gets; a test sets
 * the answers, calls reloadData() and inspects buttons, bar and record. Three ways of selecting
 * are kept apart: a tap records the index and tells deselect, will and did; pressedTabAtIndex()
 * tells only did and leaves the recorded index alone; selectTabAtIndex() moves the bar and tells
 * nothing. Keyboard handling, the focus ring and instant animation are set once for the run.
 */
#include "platform/views/FocusRing.h"
#include "platform/views/View.h"
#include "platform/views/ViewLayer.h"
#include "platform/views/WindowKeyboard.h"
#include "support/AnimationStyle.h"
#include "support/KeyboardDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELTabSelector.h"
#include "ui/controls/ZELTabSelectorDataSource.h"
#include "ui/controls/ZELTabSelectorDelegate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QtTest>

namespace TestTabSelectorScope {

// A data source that answers only what a test gives it.
class Tabs : public ZELTabSelectorDataSource
{
public:
    QStringList titles{QStringLiteral("Geral"), QStringLiteral("Saldos"), QStringLiteral("Titulares")};
    // Left empty, the tabs share the width of the strip.
    std::optional<double> width;
    std::optional<QColor> slider;
    std::optional<QColor> background;
    std::optional<QColor> tabs;
    std::optional<QColor> selected;
    std::optional<double> pointSize;
    std::optional<QFont> font;
    std::optional<QFont> selectedFont;
    std::optional<double> barSize;

    // The count follows the list, so a test adds or removes tabs by changing titles and reloading.
    qint64 numberOfTabsInTabSelector(const ZELTabSelector *) override { return titles.size(); }
    QString titleForTabAtIndex(const ZELTabSelector *, qint64 index) override { return titles.value(index); }
    std::optional<double> widthForTabsInTabSelector(const ZELTabSelector *) override { return width; }
    std::optional<QColor> colorForSliderInTabSelector(const ZELTabSelector *) override { return slider; }
    std::optional<QColor> backgroundColorForTabSelector(const ZELTabSelector *) override { return background; }
    std::optional<QColor> colorForTabsInTabSelector(const ZELTabSelector *) override { return tabs; }
    std::optional<QColor> colorForSelectedTabSelector(const ZELTabSelector *) override { return selected; }
    std::optional<double> fontPointSizeForTabSelector(const ZELTabSelector *) override { return pointSize; }
    std::optional<QFont> fontForTabsInTabSelector(const ZELTabSelector *) override { return font; }
    std::optional<QFont> fontForSelectedTabInTabSelector(const ZELTabSelector *) override { return selectedFont; }
    std::optional<double> sizeForBottomBarInTabSelector(const ZELTabSelector *) override { return barSize; }
};

// Writes down what it is told, in order.
class Events : public ZELTabSelectorDelegate
{
public:
    QStringList events;
    // Without an answer the strip does not scroll.
    std::optional<bool> scrolls;

    void willSelectTabAtIndex(ZELTabSelector *, qint64 index) override
    {
        events << QStringLiteral("will %1").arg(index);
    }
    // Rebuilds the strip on every selection, as a screen whose content follows the tab may.
    bool reloads = false;

    void didSelectTabAtIndex(ZELTabSelector *selector, qint64 index) override
    {
        events << QStringLiteral("did %1").arg(index);
        // The reload runs inside the selector's own call, while the tapped button is still
        // handling its click. The event is noted first, so the record keeps its order.
        if (reloads)
            selector->reloadData();
    }
    void didDeSelectTabAtIndex(ZELTabSelector *, qint64 index) override
    {
        events << QStringLiteral("deselect %1").arg(index);
    }
    std::optional<bool> shouldScrolltabSelector(const ZELTabSelector *) override { return scrolls; }
};

// In the order of the content view, which is the tab order. A child that is not a button would
// give a null entry and not be left out, so positions still match the tabs.
QList<QAbstractButton *> buttons(const ZELTabSelector &selector)
{
    QList<QAbstractButton *> result;
    for (QWidget *view : View::subviews(selector.contentView()))
        result.append(qobject_cast<QAbstractButton *>(view));
    return result;
}

// Sized in pixels because fonts are compared whole with those of the strip, and a size in points
// would not be equal.
QFont pixelFont(int size, bool bold = false)
{
    QFont font;
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

// A strip as an owner sets one up: sources, final size, reload.
struct Strip
{
    // Both must stay above selector: members are destroyed in reverse order, so the selector goes
    // first and its two pointers never outlive what they point to.
    Tabs tabs;
    Events delegate;
    ZELTabSelector selector;

    // Does not reload, so that a test can change the answers first; until reloadData() is called
    // there are no tabs to look at.
    explicit Strip(int width = 300, int height = 50)
    {
        selector.setTabSelectorDatasource(&tabs);
        selector.setTabSelectorDelegate(&delegate);
        selector.resize(width, height);
    }

    void show()
    {
        selector.show();
        // QVERIFY returns from the function it stands in, which is why the helpers that use it
        // return void.
        QVERIFY(QTest::qWaitForWindowExposed(&selector));
    }

    // Four tabs asking 200 of the 320: the strip scrolls.
    void showScrolling()
    {
        // The content becomes 4 * 200 = 800 wide, so in a strip of 320 the offset can go up to
        // 480.
        tabs.titles = QStringList(4, QStringLiteral("Conta"));
        tabs.width = 200;
        delegate.scrolls = true;
        selector.reloadData();
        show();
    }

    void click(int index)
    {
        // Looked up at the moment of the click, so this still works after the strip was rebuilt.
        // An index past the tabs gives null, which the next line catches.
        QAbstractButton *tab = buttons(selector).value(index);
        QVERIFY(tab);
        QTest::mouseClick(tab, Qt::LeftButton);
    }

    // Neither this nor colorOf() checks for null, so the index must be that of an existing tab.
    QFont fontOf(int index) const { return buttons(selector).value(index)->font(); }
    QColor colorOf(int index) const { return buttons(selector).value(index)->palette().color(QPalette::ButtonText); }
};

class TestTabSelector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Bar positions and offsets are read straight after a selection, so the slide must be over
        // by then.
        AnimationStyle::setInstant(true);
        // As the app's screens install them.
        WindowKeyboard::install();
        FocusRing::install();
    }

    void tabsShareTheWidthOrTakeTheAskedOne_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("stripWidth");
        QTest::addColumn<double>("asked"); // 0: not answered
        QTest::addColumn<bool>("scrollable");
        QTest::addColumn<int>("tabWidth");
        QTest::addColumn<QSize>("contentSize");
        // A share is the width divided by the count, plus one pixel: 300 / 3 + 1 = 101 and 320 / 4
        // + 1 = 81. The extra pixels do not count in the content size, which stays 300 and not
        // 303. A width above the share is used as asked, so four times 200 gives 800; one below
        // it, such as 50, gives way to the share.
        QTest::newRow("three in 300") << 3 << 300 << 0.0 << false << 101 << QSize(300, 50);
        QTest::newRow("four asking 200 in 320, scrolling") << 4 << 320 << 200.0 << true << 200 << QSize(800, 50);
        QTest::newRow("four asking less than a share") << 4 << 320 << 50.0 << false << 81 << QSize(320, 50);
    }

    void tabsShareTheWidthOrTakeTheAskedOne()
    {
        QFETCH(int, count);
        QFETCH(int, stripWidth);
        QFETCH(double, asked);
        QFETCH(bool, scrollable);
        QFETCH(int, tabWidth);
        QFETCH(QSize, contentSize);
        Strip strip(stripWidth);
        strip.tabs.titles = QStringList(count, QStringLiteral("Conta"));
        // Leaves the optional empty for 0, since a 0 put into it would count as an answer.
        if (asked > 0)
            strip.tabs.width = asked;
        strip.delegate.scrolls = scrollable;
        strip.selector.reloadData();

        const QList<QAbstractButton *> tabs = buttons(strip.selector);
        QCOMPARE(tabs.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(tabs[i]->geometry(), QRect(i * tabWidth, 0, tabWidth, 50));
            // The tag carries the tab's index, starting at 0.
            QCOMPARE(View::tag(tabs[i]), i);
        }
        QCOMPARE(strip.selector.contentSize(), contentSize);
        QCOMPARE(strip.selector.isScrollEnabled(), scrollable);
        QCOMPARE(strip.selector.bottomLayer()->frame().width(), double(tabWidth));
    }

    void theBarSlidesUnderTheSelectedTab()
    {
        Strip strip(300);
        strip.selector.reloadData();
        // A bar of 2 at the foot of a strip of 50, so its top is at 48.
        QCOMPARE(strip.selector.bottomLayer()->frame(), QRectF(0, 48, 101, 2));
        strip.selector.selectTabAtIndex(2);
        // A position is the centre of the layer: 2 * 101 + 50.5 = 252.5 across, and 48 + 1 = 49
        // down.
        QCOMPARE(strip.selector.layerPos(), QPointF(252.5, 49));
        QCOMPARE(strip.selector.bottomLayer()->position(), QPointF(252.5, 49));
        // selectTabAtIndex() is for the owner's use and does not report back to the delegate.
        QVERIFY(strip.delegate.events.isEmpty());
    }

    void aReloadKeepsTheRecordedTabWhileInRange_data()
    {
        QTest::addColumn<qint64>("recorded");
        QTest::addColumn<qint64>("selected");
        // Index 5 does not exist among three tabs, so the reload goes back to tab 0.
        QTest::newRow("past the tabs") << qint64(5) << qint64(0);
        QTest::newRow("in range") << qint64(1) << qint64(1);
    }

    void aReloadKeepsTheRecordedTabWhileInRange()
    {
        QFETCH(qint64, recorded);
        QFETCH(qint64, selected);
        Strip strip(300);
        // Set before the first reload, when there are no tabs to check it against; the reload does
        // that.
        strip.selector.setIndex(recorded);
        strip.selector.reloadData();
        QCOMPARE(strip.selector.index(), selected);
        // For tab 1 the centre is 101 + 50.5 = 151.5.
        QCOMPARE(strip.selector.bottomLayer()->position().x(), selected * 101 + 50.5);
        QVERIFY(strip.fontOf(int(selected)).bold());
        // The other one of the first two tabs: 1 for a selection of 0, and 0 for a selection of 1.
        QVERIFY(!strip.fontOf(int(1 - selected)).bold());
    }

    void aTapDeselectsTheOldTabThenSelectsTheNew()
    {
        Strip strip(300);
        strip.tabs.tabs = QColor(Qt::gray);
        strip.tabs.selected = QColor(Qt::darkGreen);
        strip.selector.reloadData();
        strip.show();
        strip.click(1);
        // The old tab is told first, and did comes last, when a delegate may already act on the
        // new tab.
        QCOMPARE(strip.delegate.events,
                 QStringList({QStringLiteral("deselect 0"), QStringLiteral("will 1"), QStringLiteral("did 1")}));
        QCOMPARE(strip.selector.index(), 1);
        QCOMPARE(strip.colorOf(1), QColor(Qt::darkGreen));
        QCOMPARE(strip.colorOf(0), QColor(Qt::gray));
        QCOMPARE(strip.selector.bottomLayer()->position().x(), 151.5);
    }

    void theOwnersSelectionTellsOnlyDidSelectAndKeepsTheRecordedTab()
    {
        Strip strip(300);
        strip.selector.reloadData();
        strip.show();
        // The tab looks selected afterwards, but the recorded index stays at 0.
        strip.selector.pressedTabAtIndex(2);
        QCOMPARE(strip.delegate.events, QStringList({QStringLiteral("did 2")}));
        QCOMPARE(strip.selector.index(), 0);
        QVERIFY(strip.fontOf(2).bold());

        strip.delegate.events.clear();
        // The tap deselects the recorded tab 0, not tab 2, which was the one shown as selected.
        strip.click(1);
        QCOMPARE(strip.delegate.events.value(0), QStringLiteral("deselect 0"));
    }

    void aDelegateMayRebuildTheStripFromATap()
    {
        Strip strip(300);
        strip.delegate.reloads = true;
        strip.selector.reloadData();
        strip.show();
        strip.click(2);
        // Deletes the buttons that the rebuild replaced, so the checks and the second tap meet
        // only the new ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(buttons(strip.selector).size(), 3);
        QCOMPARE(strip.selector.index(), 2);
        QVERIFY(strip.fontOf(2).bold());
        strip.click(0);
        // The first three entries belong to the first tap. That exactly three more follow shows
        // that the reloads themselves tell the delegate nothing.
        QCOMPARE(strip.delegate.events.mid(3),
                 QStringList({QStringLiteral("deselect 2"), QStringLiteral("will 0"), QStringLiteral("did 0")}));
    }

    void tabReachesEachTabAndSpaceOrReturnSelectsIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("Space") << int(Qt::Key_Space) << false;
        QTest::newRow("Return") << int(Qt::Key_Return) << false;
        // The rebuild replaces the very button that has the keyboard focus, so the focus must pass
        // to its successor.
        QTest::newRow("Space, the strip rebuilt") << int(Qt::Key_Space) << true;
    }

    void tabReachesEachTabAndSpaceOrReturnSelectsIt()
    {
        QFETCH(int, key);
        QFETCH(bool, reloads);
        Strip strip(300);
        strip.tabs.background = QColor(0x2E, 0x7D, 0x32);
        strip.tabs.tabs = QColor(Qt::white);
        strip.delegate.reloads = reloads;
        strip.selector.reloadData();
        strip.show();
        // Keyboard focus needs an active window; being shown is not enough.
        QApplication::setActiveWindow(&strip.selector);
        QVERIFY(QTest::qWaitForWindowActive(&strip.selector));
        QAbstractButton *second = buttons(strip.selector).value(1);
        QVERIFY(KeyboardDriver::tabTo([second] { return second; }, 3));
        QCOMPARE(FocusRing::ringed(), second);
        saveScreenshot(&strip.selector, QStringLiteral("keyboard-ring-tab-selector"));

        QTest::keyClick(second, Qt::Key(key));
        // From here on the rebuilt row may have deleted second, so the tab is looked up again
        // instead of using that pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(strip.delegate.events,
                 QStringList({QStringLiteral("deselect 0"), QStringLiteral("will 1"), QStringLiteral("did 1")}));
        QCOMPARE(strip.selector.index(), 1);
        // The keyboard stays on the tab chosen, made again or not.
        QCOMPARE(QApplication::focusWidget(), buttons(strip.selector).value(1));
        QCOMPARE(FocusRing::ringed(), buttons(strip.selector).value(1));
    }

    void aTabReachedByTabScrollsIntoView()
    {
        Strip strip(320);
        strip.showScrolling();
        QApplication::setActiveWindow(&strip.selector);
        QVERIFY(QTest::qWaitForWindowActive(&strip.selector));
        // This tab covers 400 to 600 of the content, outside the 320 that show at the start.
        QAbstractButton *third = buttons(strip.selector).value(2);
        QVERIFY(KeyboardDriver::tabTo([third] { return third; }, 3));
        // Maps the tab into the viewport's coordinates and asks for the whole of it to be inside;
        // at 200 wide it fits in 320.
        QVERIFY(strip.selector.viewport()->rect().contains(
            QRect(third->mapTo(strip.selector.viewport(), QPoint()), third->size())));
    }

    void theOwnersSelectionRestylesEvenASpecialView()
    {
        Strip strip(300);
        strip.selector.reloadData();
        // With this set, selectTabAtIndex() leaves the fonts as they are and tab 0 stays bold,
        // while pressedTabAtIndex() still restyles both tabs.
        strip.selector.setSpecialView(true);
        strip.selector.selectTabAtIndex(1);
        QVERIFY(strip.fontOf(0).bold());
        strip.selector.pressedTabAtIndex(1);
        QVERIFY(strip.fontOf(1).bold());
        QVERIFY(!strip.fontOf(0).bold());
    }

    void unansweredLooksTakeTheirDefaults_data()
    {
        QTest::addColumn<bool>("answersBackground");
        QTest::addColumn<bool>("answersFonts");
        QTest::newRow("nothing answered") << false << false;
        QTest::newRow("background, no fonts") << true << false;
        QTest::newRow("fonts, no background") << false << true;
        // Background and fonts are tried in each combination, to show that answering one does not
        // change the default of the other.
        QTest::newRow("background and fonts") << true << true;
    }

    void unansweredLooksTakeTheirDefaults()
    {
        QFETCH(bool, answersBackground);
        QFETCH(bool, answersFonts);
        Strip strip(300);
        if (answersBackground)
            strip.tabs.background = QColor(Qt::yellow);
        if (answersFonts) {
            strip.tabs.font = pixelFont(14);
            strip.tabs.selectedFont = pixelFont(14, true);
        }
        strip.selector.reloadData();
        const ZELTabSelector &selector = strip.selector;
        // Without an answer the strip is transparent and does not fill itself, so whatever lies
        // behind it shows through.
        QCOMPARE(selector.tabSelectorBackgroundColor(),
                 answersBackground ? QColor(Qt::yellow) : QColor(Qt::transparent));
        QCOMPARE(selector.autoFillBackground(), answersBackground);
        QCOMPARE(selector.tabFont(), answersFonts ? pixelFont(14) : pixelFont(15));
        QCOMPARE(selector.selectedTabFont(), answersFonts ? pixelFont(14, true) : pixelFont(15, true));
        QCOMPARE(strip.fontOf(1), selector.tabFont());
        // Tab 0 is selected after a first reload, so it wears the selected font and tab 1 the
        // ordinary one.
        QCOMPARE(strip.fontOf(0), selector.selectedTabFont());
        QCOMPARE(selector.tabColor(), QColor(Qt::black));
        QCOMPARE(selector.titleColor(), QColor(Qt::black));
        QCOMPARE(selector.selectedTabTitleColor(), QColor(Qt::black));
        // Stays at its default even in the rows whose fonts are 14, because the size is a question
        // of its own.
        QCOMPARE(selector.fontPointSize(), 15.0);
        QCOMPARE(selector.bottomBarSize(), 2.0);
        QVERIFY(!selector.isTabScrollable());
    }

    void answeredLooksAreUsed()
    {
        Strip strip(300, 65);
        strip.tabs.tabs = QColor(Qt::gray);
        strip.tabs.pointSize = 14;
        strip.tabs.barSize = 4;
        strip.tabs.slider = QColor(Qt::darkGreen);
        strip.selector.reloadData();
        // No colour was answered for the selected tab, so it takes the colour of the other tabs
        // and not black.
        QCOMPARE(strip.selector.selectedTabTitleColor(), QColor(Qt::gray));
        // The answered size is used in pixels, whatever the method's name says.
        QCOMPARE(strip.fontOf(1), pixelFont(14));
        // The strip is 65 high here and the bar 4, so its top is at 65 - 4 = 61.
        QCOMPARE(strip.selector.bottomLayer()->frame(), QRectF(0, 61, 101, 4));
        QCOMPARE(strip.selector.bottomLayer()->backgroundColor(), QColor(Qt::darkGreen));
    }

    void theBarKeepsItsFirstColour()
    {
        Strip strip(300);
        strip.tabs.slider = QColor(Qt::darkGreen);
        strip.selector.reloadData();
        ViewLayer *bar = strip.selector.bottomLayer();
        // The reload keeps the bar layer it already has, and the colour is not applied to it
        // again. Its width does follow the new count: 300 / 4 + 1 = 76.
        strip.tabs.slider = QColor(Qt::red);
        strip.tabs.titles.append(QStringLiteral("Cartões"));
        strip.selector.reloadData();
        QCOMPARE(strip.selector.bottomLayer(), bar);
        QCOMPARE(bar->backgroundColor(), QColor(Qt::darkGreen));
        QCOMPARE(bar->frame().width(), 76.0);
    }

    void noTabsDropTheButtonsAndTheBarButKeepTheLook()
    {
        Strip strip(320);
        strip.tabs.background = QColor(Qt::yellow);
        strip.tabs.width = 200;
        strip.delegate.scrolls = true;
        strip.selector.reloadData();
        QPointer<ViewLayer> bar = strip.selector.bottomLayer();
        strip.tabs.titles.clear();
        // This answer and the next differ from those of the first reload, so the checks can tell a
        // kept look from one read again.
        strip.tabs.background = QColor(Qt::blue);
        strip.delegate.scrolls = false;
        strip.selector.reloadData();
        // Lets a bar or button released with deleteLater() go before the test looks for leftovers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(buttons(strip.selector).isEmpty());
        QVERIFY(!strip.selector.bottomLayer());
        QVERIFY(!bar);
        QVERIFY(ViewLayer::sublayers(strip.selector.contentView()).isEmpty());
        // With no tabs the reload leaves the look alone: still yellow and still scrolling, as at
        // the time of the last tabs. Only the tab width goes back to 0.
        QCOMPARE(strip.selector.palette().color(QPalette::Window), QColor(Qt::yellow));
        QVERIFY(strip.selector.isScrollEnabled());
        QCOMPARE(strip.selector.btnWidth(), 0.0);
    }

    void withoutADataSourceThereAreNoTabs()
    {
        ZELTabSelector selector;
        selector.resize(300, 50);
        // Reloading without a data source is allowed and counts as having no tabs.
        selector.reloadData();
        QCOMPARE(selector.numberOfTabs(), 0);
        QCOMPARE(selector.btnWidth(), 0.0);
        QVERIFY(View::subviews(selector.contentView()).isEmpty());
    }

    void negativeIndexesAreIgnored()
    {
        Strip strip(300);
        strip.selector.reloadData();
        // Both calls do nothing for an index below 0: no event, and the bar stays at the centre of
        // tab 0, at 50.5.
        strip.selector.selectTabAtIndex(-1);
        strip.selector.pressedTabAtIndex(-1);
        QVERIFY(strip.delegate.events.isEmpty());
        QCOMPARE(strip.selector.bottomLayer()->position().x(), 50.5);
        QVERIFY(strip.fontOf(0).bold());
    }

    void anIndexPastTheTabsOnlyMovesTheBar()
    {
        Strip strip(300);
        strip.selector.reloadData();
        strip.selector.selectTabAtIndex(3);
        // There is no upper limit for the bar: 3 * 101 + 50.5 = 353.5, beyond the strip's 300.
        // With no button at that index, the fonts stay as they were.
        QCOMPARE(strip.selector.bottomLayer()->position().x(), 353.5);
        QVERIFY(strip.fontOf(0).bold());
    }

    void titlesComeFromTheStringTableOrAsTheyAre_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("asGiven");
        QTest::addColumn<QString>("shown");
        // Needs the string table to hold this key with this text; the next three titles are not
        // keys and come back unchanged.
        QTest::newRow("a key") << "SOURCE_ACCOUNT" << false << "Conta de origem";
        QTest::newRow("a server text") << "Conta à ordem" << false << "Conta à ordem";
        QTest::newRow("an ampersand") << "Depósitos & Aplicações" << false << "Depósitos & Aplicações";
        QTest::newRow("markup") << "<b>Poupança</b>" << false << "<b>Poupança</b>";
        // A customer's nickname that happens to be a key.
        QTest::newRow("a key, shown as given") << "SOURCE_ACCOUNT" << true << "SOURCE_ACCOUNT";
    }

    void titlesComeFromTheStringTableOrAsTheyAre()
    {
        QFETCH(QString, title);
        QFETCH(bool, asGiven);
        QFETCH(QString, shown);
        // Wide enough that neither title has to be shortened: 600 / 2 + 1 = 301 for each tab.
        Strip strip(600);
        QVERIFY(!strip.selector.showsTitlesAsGiven());
        // Set before the reload, which is when the buttons get their titles.
        strip.selector.setShowsTitlesAsGiven(asGiven);
        strip.tabs.titles = {title, QStringLiteral("Saldos")};
        strip.selector.reloadData();
        QCOMPARE(strip.selector.titleAtIndex(0), shown);
        QAbstractButton *tab = buttons(strip.selector).value(0);
        // The accessible name carries the plain title, without the doubled ampersand that the
        // button text needs.
        QCOMPARE(tab->accessibleName(), shown);
        // Shown whole, and no character turned into a shortcut.
        QCOMPARE(QString(tab->text()).replace(QStringLiteral("&&"), QStringLiteral("&")), shown);
        // Qt takes a single ampersand in a button's text as the mark of a shortcut, and a doubled
        // one as the character itself.
        QVERIFY(QKeySequence::mnemonic(tab->text()).isEmpty());
    }

    void theSelectedTabScrollsIntoView()
    {
        Strip strip(320);
        strip.showScrolling();
        QCOMPARE(strip.selector.contentOffset(), 0);
        strip.selector.pressedTabAtIndex(3);
        // Tab 3 ends at 800, so its right edge meets that of the view at 800 - 320 = 480.
        QCOMPARE(strip.selector.contentOffset(), 480);
        strip.selector.selectTabAtIndex(1);
        // Coming back from 480, tab 1 is hidden on the left, so the view moves to its left edge at
        // 200. This call scrolls too, although it tells the delegate nothing.
        QCOMPARE(strip.selector.contentOffset(), 200);
    }

    void aDragAcrossTheTabsScrollsWithoutSelecting()
    {
        Strip strip(320);
        strip.showScrolling();
        QAbstractButton *tab = buttons(strip.selector).value(1);
        // Pressed at 150 and moved to 30, so the content follows by 120. The release is still over
        // the same button, which would normally make it a click, yet after a drag no tab may be
        // selected.
        QTest::mousePress(tab, Qt::LeftButton, {}, QPoint(150, 25));
        QTest::mouseMove(tab, QPoint(30, 25));
        QTest::mouseRelease(tab, Qt::LeftButton, {}, QPoint(30, 25));
        QCOMPARE(strip.selector.contentOffset(), 120);
        QVERIFY(strip.delegate.events.isEmpty());
        QCOMPARE(strip.selector.index(), 0);
    }
};

NORVIK_TEST_MAIN(TestTabSelector)
} // namespace TestTabSelectorScope
#include "TestTabSelector.moc"
