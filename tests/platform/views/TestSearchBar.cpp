/*
 * Checks what a search bar reports to its delegate, and in which order, when a user clicks, types,
 * tabs, searches and cancels. The Reports delegate turns each call into a short string, and the
 * tests compare the whole list or its tail. It also takes part in the flow: it can refuse editing,
 * and it shows the cancel button once editing has begun. Tests that need keyboard focus wait for
 * the window to become active before they click into the field.
 */
#include "platform/views/FocusRing.h"
#include "platform/views/SearchBar.h"
#include "platform/views/SearchBarDelegate.h"
#include "platform/views/WindowKeyboard.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace TestSearchBarScope {

// Writes down every report, in order.
class Reports : public SearchBarDelegate
{
public:
    QStringList seen;
    bool allowBegin = true;

    bool searchBarShouldBeginEditing(SearchBar *) override
    {
        seen.append(QStringLiteral("should begin"));
        return allowBegin;
    }
    void searchBarTextDidBeginEditing(SearchBar *bar) override
    {
        seen.append(QStringLiteral("begin"));
        // The bar does not show the button by itself in these tests; without this line there would
        // be no cancel button to click or to tab to.
        bar->setShowsCancelButton(true);
    }
    void searchBarTextDidEndEditing(SearchBar *) override { seen.append(QStringLiteral("end")); }
    void textDidChange(SearchBar *, const QString &text) override { seen.append(QStringLiteral("text ") + text); }
    void searchBarSearchButtonClicked(SearchBar *) override { seen.append(QStringLiteral("search")); }
    void searchBarCancelButtonClicked(SearchBar *) override { seen.append(QStringLiteral("cancel")); }
};

// A bar across a window as a screen shows it, telling its reports.
struct Shown
{
    QWidget window;
    // Declared after the window, so it is destroyed first and leaves its parent's list of
    // children. In the other order the window would try to delete a member that is not on the
    // heap.
    SearchBar bar{&window};
    Reports reports;

    Shown()
    {
        window.resize(375, 100);
        bar.resize(375, SearchBar::height);
        bar.setDelegate(&reports);
        window.show();
    }
};

class TestSearchBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportsEditingTypingSearchAndCancel()
    {
        Shown shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        SearchBar &bar = shown.bar;
        Reports &reports = shown.reports;
        QVERIFY(!bar.showsCancelButton());

        QTest::mouseClick(bar.textField(), Qt::LeftButton);
        QVERIFY(bar.isEditing());
        QVERIFY(bar.cancelButton()->isVisible());
        QTest::keyClicks(bar.textField(), "ab");
        QTest::keyClick(bar.textField(), Qt::Key_Backspace);
        QTest::keyClick(bar.textField(), Qt::Key_Return);
        QTest::mouseClick(bar.cancelButton(), Qt::LeftButton);
        bar.resignFirstResponder();
        // Backspace reports the shortened text again, while Return adds a search report and no
        // text. The cancel report comes before the end, so a mouse click on the button does not
        // first take editing away from the field.
        QCOMPARE(reports.seen,
                 QStringList({"should begin", "begin", "text a", "text ab", "text a", "search", "cancel", "end"}));
    }

    void tabReachesCancelAndSpaceOrReturnPressesIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }

    void tabReachesCancelAndSpaceOrReturnPressesIt()
    {
        QFETCH(int, key);
        WindowKeyboard::install();
        FocusRing::install();
        Shown shown;
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        SearchBar &bar = shown.bar;
        Reports &reports = shown.reports;
        QTest::mouseClick(bar.textField(), Qt::LeftButton);
        QTest::keyClicks(bar.textField(), "ab");
        QTest::keyClick(bar.textField(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), bar.cancelButton());
        QCOMPARE(FocusRing::ringed(), bar.cancelButton());
        saveScreenshot(&shown.window, QStringLiteral("keyboard-ring-search-cancel"));
        QTest::keyClick(bar.cancelButton(), Qt::Key(key));
        // The first four reports are should begin, begin, text a and text ab. Tab then moves the
        // focus off the field, so here the end comes before the cancel, the reverse of a mouse
        // click.
        QCOMPARE(reports.seen.mid(4), QStringList({"end", "cancel"}));
    }

    void refusedBeginKeepsTheFieldFromEditing()
    {
        QWidget window;
        SearchBar bar(&window);
        Reports reports;
        reports.allowBegin = false;
        bar.setDelegate(&reports);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(bar.textField(), Qt::LeftButton);
        // Waits, because the field may give up its editing state only after the click has been
        // handled.
        QTRY_VERIFY(!bar.isEditing());
        // A string list compares whole entries, so the recorded "should begin" does not count as a
        // match.
        QVERIFY(!reports.seen.contains("begin"));
    }

    void endingASearchEmptiesTheFieldAndHidesCancel_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("reports");
        QTest::newRow("search key: the text stays") << false << "ab" << QStringList{"end"};
        // Cancelling clears the text while the bar is still editing, so an empty text report comes
        // before the end.
        QTest::newRow("cancel: the text goes") << true << "" << QStringList{"text ", "end"};
    }
    void endingASearchEmptiesTheFieldAndHidesCancel()
    {
        QFETCH(bool, cancelled);
        QWidget window;
        SearchBar bar(&window);
        Reports reports;
        bar.setDelegate(&reports);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::mouseClick(bar.textField(), Qt::LeftButton);
        QTest::keyClicks(bar.textField(), "ab");
        // Drops the reports of the click and the typing, so the rows list just what the ending
        // itself causes.
        reports.seen.clear();
        if (cancelled)
            bar.endSearch();
        else
            bar.endEditing();
        QTEST(bar.text(), "text");
        QTEST(reports.seen, "reports");
        QVERIFY(!bar.isEditing());
        // The delegate showed the button, but the bar takes it away itself, whichever way the
        // editing ends.
        QVERIFY(!bar.showsCancelButton());
    }

    void settingTheTextReportsItOnce()
    {
        SearchBar bar;
        Reports reports;
        bar.setDelegate(&reports);
        bar.setText("x");
        bar.setText("x");
        bar.setText(QString());
        // Three calls give two reports: the repeated x changes nothing, and the null string is
        // reported as an empty text.
        QCOMPARE(reports.seen, QStringList({"text x", "text "}));
    }
};

NORVIK_TEST_MAIN(TestSearchBar)
} // namespace TestSearchBarScope
#include "TestSearchBar.moc"
