/*
 * Drives the recipient drop-down through simulated mouse and key events and checks the list it
 * opens, the entries it shows and the heights its owner hears. Tests build their own Host, press
 * the button to open the list, then reach its rows through the free helpers. Row 0 holds the input
 * and entries start at row 1, which the helpers rely on. The helpers that touch rows need an open
 * list. Animations are instant unless a test turns them on to look at a close that is still
 * running.
 */
#include "platform/lists/TableView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"
#include "ui/controls/AddContactMailBtn.h"
#include "ui/controls/AddContactMailBtnDelegate.h"
#include "ui/controls/AddContactMailCell.h"
#include "ui/controls/ContactMailObj.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/views/TintedImageView.h"

#include <QLabel>
#include <QtTest>

namespace TestAddContactMailBtnScope {

// An owner that writes down every height it is told.
class RecordingOwner : public QObject, public AddContactMailBtnDelegate
{
public:
    // Kept in call order and compared whole, so an extra, missing or repeated report fails a test.
    QList<int> told;
    void didUpdateTableWithHeight(AddContactMailBtn *, int height) override { told << height; }
};

// A small screen with a drop-down near its top and a control below it.
struct Host
{
    QWidget screen;
    AddContactMailBtn *button;
    QWidget *below;
    RecordingOwner owner;

    // The delegate is set before any press, so the first height is recorded too. The screen is
    // shown last because Qt does not show children added to a parent that is already visible.
    explicit Host(uint type = 0)
    {
        screen.resize(320, 480);
        button = new AddContactMailBtn(&screen);
        button->setGeometry(20, 20, 280, 50);
        button->setType(type);
        button->setDelegate(&owner);
        below = new QWidget(&screen);
        below->setGeometry(20, 100, 280, 50);
        screen.show();
    }
};

// Gives null when there is no list or when the cell is of another class; callers that dereference
// the result must open the list first.
AddContactMailCell *row(AddContactMailBtn *button, int index)
{
    TableView *list = button->tableView();
    return list ? qobject_cast<AddContactMailCell *>(list->cellForRowAtIndexPath(IndexPath(0, index))) : nullptr;
}

// Return is what commits the text; the new entry then appears at row 1 and the input stays at row
// 0.
void typeEntry(AddContactMailBtn *button, const QString &text)
{
    NVTextField *field = row(button, 0)->textField();
    field->setFocus();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Drags the entry of the row horizontally by dx, in steps.
void slide(AddContactMailCell *cell, int dx)
{
    QWidget *entry = cell->foundView();
    const QPoint start(entry->width() / 2, entry->height() / 2);
    QTest::mousePress(entry, Qt::LeftButton, {}, start);
    const int steps = 5;
    // Multiplying before dividing keeps the integer steps even: a dx of -100 moves through -20,
    // -40, -60, -80 and -100, whereas i / steps alone would be 0 until the last step.
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(entry, start + QPoint(dx * i / steps, 0));
    QTest::mouseRelease(entry, Qt::LeftButton, {}, start + QPoint(dx, 0));
}

// The row has to be slid open first, as its clear button is hidden while it is closed. A failed
// QVERIFY leaves only this helper, so the calling test carries on, already marked as failed.
void clearEntry(AddContactMailBtn *button, int index)
{
    AddContactMailCell *cell = row(button, index);
    slide(cell, -100);
    QVERIFY(cell->clearBtn()->isVisible());
    QTest::mouseClick(cell->clearBtn(), Qt::LeftButton);
}

QStringList shownEntries(AddContactMailBtn *button)
{
    QStringList shown;
    // Starts at 1 to skip the input row, so a list with no entries gives an empty result.
    for (int i = 1; i < button->tableView()->numberOfRowsInSection(0); ++i)
        shown << row(button, i)->foundLabel()->text();
    return shown;
}

// Runs one step of a data row. The text after the colon is passed on untouched, so "type:   "
// really types three blanks, and "clear:2" clears row 2. A step that matches no form is ignored
// silently.
void act(Host &host, const QString &step)
{
    if (step == u"press")
        QTest::mouseClick(host.button, Qt::LeftButton);
    else if (step.startsWith(u"type:"))
        typeEntry(host.button, step.mid(5));
    else if (step.startsWith(u"clear:"))
        clearEntry(host.button, step.mid(6).toInt());
}

// The recipient drop-down: opening, adding, clearing, closing, sliding, and what its owner hears.
class TestAddContactMailBtn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and data row, so a test that turned animations on and failed halfway
    // cannot affect the next one.
    void init() { AnimationStyle::setInstant(true); }

    // Each row is 70 high, input included, so three entries give 4 * 70 = 280. The last column
    // lists every report in order: blank input adds none, closing adds 0, and reopening with two
    // entries reports 210 once.
    void steps_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<int>>("told");

        QTest::newRow("open empty") << QStringList{"press"} << QStringList{} << 70 << QList<int>{70};
        QTest::newRow("three entries, newest under the input")
            << QStringList{"press", "type:a@x.mz", "type:b@x.mz", "type:c@x.mz"}
            << QStringList{"c@x.mz", "b@x.mz", "a@x.mz"} << 280 << QList<int>{70, 140, 210, 280};
        // The rows are c, b, a from 1 to 3, so clearing row 2 removes b.
        QTest::newRow("the middle one cleared")
            << QStringList{"press", "type:a@x.mz", "type:b@x.mz", "type:c@x.mz", "clear:2"}
            << QStringList{"c@x.mz", "a@x.mz"} << 210 << QList<int>{70, 140, 210, 280, 210};
        QTest::newRow("blank input adds nothing")
            << QStringList{"press", "type:   "} << QStringList{} << 70 << QList<int>{70};
        QTest::newRow("entries are trimmed")
            << QStringList{"press", "type:  ana@x.mz "} << QStringList{"ana@x.mz"} << 140 << QList<int>{70, 140};
        QTest::newRow("close and reopen: same entries")
            << QStringList{"press", "type:a@x.mz", "type:b@x.mz", "press", "press"} << QStringList{"b@x.mz", "a@x.mz"}
            << 210 << QList<int>{70, 140, 210, 0, 210};
    }

    void steps()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, entries);
        QFETCH(int, height);
        QFETCH(QList<int>, told);

        Host host;
        for (const QString &step : steps)
            act(host, step);

        TableView *list = host.button->tableView();
        QVERIFY(list);
        QCOMPARE(list->parentWidget(), &host.screen);
        // The list takes the button's left edge and width, and starts 2 below its bottom: 20 + 50
        // + 2 = 72.
        QCOMPARE(list->geometry(), QRect(20, 72, 280, height));
        QCOMPARE(host.button->tableHeight(), height);
        QCOMPARE(shownEntries(host.button), entries);
        QCOMPARE(host.owner.told, told);
    }

    void closingTellsZeroAndRemovesTheList()
    {
        Host host;
        QTest::mouseClick(host.button, Qt::LeftButton);
        // QPointer turns null when the list is destroyed, which shows that it is deleted and not
        // merely forgotten by the button.
        QPointer<TableView> list = host.button->tableView();
        QTest::mouseClick(host.button, Qt::LeftButton);
        QVERIFY(!host.button->tableView());
        QVERIFY(list.isNull());
        QCOMPARE(host.owner.told, (QList<int>{70, 0}));
        QCOMPARE(host.button->arrow()->image(), imageNamed(QStringLiteral("arrow_down")));
    }

    void avatarByType_data()
    {
        QTest::addColumn<uint>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("avatar");
        QTest::newRow("e-mail: none") << 0u << QStringLiteral("ana@x.mz") << false;
        QTest::newRow("phone: the avatar") << 1u << QStringLiteral("841234567") << true;
    }

    void avatarByType()
    {
        QFETCH(uint, type);
        QFETCH(QString, typed);
        QFETCH(bool, avatar);
        Host host(type);
        QTest::mouseClick(host.button, Qt::LeftButton);
        typeEntry(host.button, typed);
        AddContactMailCell *entry = row(host.button, 1);
        QCOMPARE(entry->data()->type, type);
        QCOMPARE(entry->foundImgView()->isVisible(), avatar);
        QCOMPARE(entry->foundImgView()->image().isNull(), !avatar);
    }

    // Drags run one after another on the same row, so the second starts from where the first left
    // it: after -100, a drag of 80 closes the row but 10 does not.
    void sliding_data()
    {
        QTest::addColumn<QList<int>>("drags");
        QTest::addColumn<bool>("open");
        QTest::newRow("left past the clear button opens") << QList<int>{-100} << true;
        QTest::newRow("a short one springs back") << QList<int>{-20} << false;
        QTest::newRow("right closes an open row") << QList<int>{-100, 80} << false;
        QTest::newRow("a short one right stays open") << QList<int>{-100, 10} << true;
    }

    void sliding()
    {
        QFETCH(QList<int>, drags);
        QFETCH(bool, open);
        Host host;
        QTest::mouseClick(host.button, Qt::LeftButton);
        typeEntry(host.button, QStringLiteral("ana@x.mz"));
        AddContactMailCell *cell = row(host.button, 1);
        for (int dx : drags)
            slide(cell, dx);
        QCOMPARE(cell->isOpen(), open);
        QCOMPARE(cell->clearBtn()->isVisible(), open);
        const int inset = open ? cell->buttonWidth() : AddContactMailCell::closedInset;
        QCOMPARE(cell->rightConstraint(), inset);
        // QRect::right() is left + width - 1, hence the + 1. This checks the real layout, while
        // the line before checks only the stored constraint.
        QCOMPARE(cell->foundView()->geometry().right() + 1, cell->contentView()->width() - inset);
    }

    // Text is typed without Return and the list is closed with animations on, so editing ends
    // while the old list still exists. The entry must be kept for the next opening without being
    // added to the shrinking list.
    void editingEndedByTheCloseKeepsTheEntry()
    {
        AnimationStyle::setInstant(false);
        Host host;
        host.button->click();
        QTRY_COMPARE(host.button->tableView()->height(), 70);
        QPointer<TableView> closing = host.button->tableView();
        NVTextField *field = row(host.button, 0)->textField();
        QTest::keyClicks(field, QStringLiteral("ana@x.mz"));
        host.button->click();
        // The field's editing ends while its list shrinks away.
        Q_EMIT field->editingFinished();
        // Still only the input row: a row inserted here would also have reported a height of 140.
        QCOMPARE(closing->numberOfRowsInSection(0), 1);
        QTRY_VERIFY_WITH_TIMEOUT(closing.isNull(), 2000);
        QCOMPARE(host.owner.told, (QList<int>{70, 0}));
        AnimationStyle::setInstant(true);
        host.button->click();
        QCOMPARE(shownEntries(host.button), QStringList{"ana@x.mz"});
        // The reopened list has the input and the kept entry, 2 * 70.
        QCOMPARE(host.owner.told.last(), 140);
    }

    // The second press comes while the first list is still shrinking and opens a new list. The end
    // of the old animation must remove only the old list and leave the button pointing at the new
    // one.
    void aPressDuringTheCloseLeavesOneOpenList()
    {
        AnimationStyle::setInstant(false);
        Host host;
        QTest::mouseClick(host.button, Qt::LeftButton);
        QTRY_COMPARE(host.button->tableView()->height(), 70);
        QPointer<TableView> first = host.button->tableView();
        QTest::mouseClick(host.button, Qt::LeftButton);
        QTest::mouseClick(host.button, Qt::LeftButton);
        QPointer<TableView> second = host.button->tableView();
        QVERIFY(second && second != first);
        QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 2000);
        QTRY_COMPARE(second->height(), 70);
        QVERIFY(second);
        QCOMPARE(host.button->tableView(), second.data());
        QCOMPARE(host.screen.findChildren<TableView *>().size(), 1);
        // No 0 appears, since the interrupted close must not tell the owner that the list is gone
        // while another is open.
        QCOMPARE(host.owner.told, (QList<int>{70, 70}));
    }

    // Opening, adding and closing must leave both controls where they were, although the list at y
    // 72 with height 140 reaches over the control at y 100.
    void withoutTagsTheHostStaysInPlace()
    {
        Host host;
        const QRect screen = host.screen.geometry();
        QTest::mouseClick(host.button, Qt::LeftButton);
        typeEntry(host.button, QStringLiteral("ana@x.mz"));
        QTest::mouseClick(host.button, Qt::LeftButton);
        QVERIFY(host.button->isVisible());
        QVERIFY(host.below->isVisible());
        QCOMPARE(host.button->parentWidget(), &host.screen);
        QCOMPARE(host.button->geometry(), QRect(20, 20, 280, 50));
        QCOMPARE(host.below->geometry(), QRect(20, 100, 280, 50));
        QCOMPARE(host.screen.geometry(), screen);
        QCOMPARE(View::tag(host.button), 0);
        QCOMPARE(View::tag(host.button->arrow()), 0);
    }

    // The tags are set before the press that opens the list. The arrow is looked up under the
    // button, but the list under the screen, which is its parent.
    void tagsGoOnArrowAndList()
    {
        Host host;
        host.button->setArrowTag(27);
        host.button->setTableTag(28);
        QTest::mouseClick(host.button, Qt::LeftButton);
        QCOMPARE(View::viewWithTag(host.button, 27), host.button->arrow());
        QCOMPARE(View::viewWithTag(&host.screen, 28), host.button->tableView());
    }
};

NORVIK_TEST_MAIN(TestAddContactMailBtn)
} // namespace TestAddContactMailBtnScope
#include "TestAddContactMailBtn.moc"
