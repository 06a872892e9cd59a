/*
 * Drives MessageInputView, the bar for writing a message: sending through its delegate, growing
 * with its text while the table gives way, and stopping at a maximum length. Each test builds its
 * own 375 by 667 screen and waits until it is exposed before it measures or types. Text goes in by
 * key, by insertion or by setText(), and is read back from the bar, its counter and the delegate's
 * record.
 */
#include "platform/views/MessageInputView.h"
#include "platform/views/MessageInputViewDelegate.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace TestMessageInputViewScope {

class Receiver : public MessageInputViewDelegate
{
public:
    QStringList sent;
    // Starts as a text the bar never holds, so an empty value afterwards proves that the delegate
    // was called and found the bar empty.
    QString textWhenSent = QStringLiteral("unset");

    void messageInputViewDidSendMessage(MessageInputView *bar, const QString &text) override
    {
        // Reads the bar during the call, the one moment that shows whether it was emptied before
        // or after the text was handed on.
        textWhenSent = bar->text();
        sent.append(text);
    }
};

class TestMessageInputView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sendEmptiesTheBarThenHandsOnTheTextAsTyped()
    {
        QWidget screen;
        screen.resize(375, 667);
        // On the stack and declared after its parent, so it is destroyed first and leaves the
        // parent's list of children; in the other order the screen would delete it as well. The
        // bar is on the heap because the screen deletes it.
        QWidget table(&screen);
        auto *bar = new MessageInputView(&screen);
        bar->setTableView(&table);
        Receiver receiver;
        bar->setDelegate(&receiver);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        bar->textView()->setFocus();
        QTest::keyClicks(bar->textView(), "  Ola  ");
        QTest::mouseClick(bar->sendButton(), Qt::LeftButton);
        // The two spaces on each side arrive too: the text is not trimmed.
        QCOMPARE(receiver.sent, QStringList({"  Ola  "}));
        QCOMPARE(receiver.textWhenSent, QString());
        QCOMPARE(bar->text(), QString());
    }

    void growsToFourLinesAndKeepsTheTableAboveIt()
    {
        QWidget screen;
        screen.resize(375, 667);
        QWidget table(&screen);
        auto *bar = new MessageInputView(&screen);
        bar->setTableView(&table);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const int oneLine = bar->height();
        // QRect's bottom() is the last row inside, 666 for a height of 667. That is why the next
        // line adds 1 to find the row where the bar begins.
        QCOMPARE(bar->geometry().bottom(), screen.height() - 1);
        QCOMPARE(table.geometry().bottom() + 1, bar->y());

        bar->setText("1\n2");
        QVERIFY(bar->height() > oneLine);
        bar->setText("1\n2\n3\n4");
        const int four = bar->height();
        bar->setText("1\n2\n3\n4\n5\n6");
        // Six lines are no taller than four; beyond that the bar keeps its height and the table
        // its place.
        QCOMPARE(bar->height(), four);
        QCOMPARE(table.geometry().bottom() + 1, bar->y());

        // Return starts a new line; only the button sends.
        bar->setText(QString());
        Receiver receiver;
        bar->setDelegate(&receiver);
        bar->textView()->setFocus();
        QTest::keyClick(bar->textView(), Qt::Key_Return);
        QVERIFY(receiver.sent.isEmpty());
        QCOMPARE(bar->text(), "\n");
        QTest::mouseClick(bar->sendButton(), Qt::LeftButton);
        // Sending removes the new line typed above, and the bar shrinks back to one line.
        QCOMPARE(bar->height(), oneLine);

        // Only the screen is resized; the bar must follow its parent by itself, to the new width
        // and the new bottom row, 480 - 1.
        screen.resize(320, 480);
        QCOMPARE(bar->geometry().bottom(), 479);
        QCOMPARE(bar->width(), 320);
    }

    // Typed, pasted or set: the text stops at the maximum, cut where it went in, and the counter follows. Both
    // count characters, an emoji as one, and never keep half of one.
    void aMaximumLengthStopsTheTextAndCountsIt_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text"); // typed, pasted after "ab" of a typed "abcde", or set
        QTest::addColumn<QString>("kept");
        const QString smile = QStringLiteral("😀");
        QTest::newRow("typed at the end")
            << QStringLiteral("type") << QStringLiteral("abcdefghijklm") << QStringLiteral("abcdefghij");
        // The typed "abcde" leaves room for 5 of the 10. So "12345" goes in after "ab", "67" is
        // dropped, and "cde" stays behind it.
        QTest::newRow("pasted in the middle")
            << QStringLiteral("paste") << QStringLiteral("1234567") << QStringLiteral("ab12345cde");
        QTest::newRow("set as a whole") << QStringLiteral("set") << QStringLiteral("0123456789ABC")
                                        << QStringLiteral("0123456789");
        // This emoji takes two UTF-16 units, so the 10 kept are 20 units of QString. A limit on
        // QString's size() would keep only 5.
        QTest::newRow("emoji typed") << QStringLiteral("type") << smile.repeated(13) << smile.repeated(10);
        QTest::newRow("emoji pasted in the middle")
            << QStringLiteral("paste") << smile.repeated(7) << QStringLiteral("ab") + smile.repeated(5) + "cde";
        QTest::newRow("emoji set") << QStringLiteral("set") << smile.repeated(13) << smile.repeated(10);
        // Nine letters and one emoji are 10 characters but 11 units; a cut at 10 units would leave
        // half of the emoji.
        QTest::newRow("emoji after letters") << QStringLiteral("set") << QStringLiteral("abcdefghi") + smile + smile
                                             << QStringLiteral("abcdefghi") + smile;
    }
    void aMaximumLengthStopsTheTextAndCountsIt()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QWidget screen;
        screen.resize(375, 667);
        auto *bar = new MessageInputView(&screen);
        bar->setMaxLength(10);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QVERIFY(bar->counterLabel()->isVisible());
        QCOMPARE(bar->counterLabel()->text(), QStringLiteral("0/10"));
        // Over the send button, inside the bar.
        QCOMPARE(bar->counterLabel()->geometry().bottom() + 1, bar->sendButton()->y());
        QVERIFY(bar->counterLabel()->y() >= 0);
        bar->textView()->setFocus();
        if (how == u"type") {
            // A key gives a whole character.
            for (const char32_t character : text.toUcs4())
                QTest::sendKeyEvent(QTest::Click, bar->textView(), Qt::Key_unknown, QString::fromUcs4(&character, 1),
                                    Qt::NoModifier);
        } else if (how == u"paste") {
            // What was typed after the cursor stays: the paste is cut to the room left.
            QTest::keyClicks(bar->textView(), "abcde");
            // textCursor() returns a copy, so moving it changes nothing in the editor until
            // setTextCursor() hands it back.
            QTextCursor cursor = bar->textView()->textCursor();
            cursor.setPosition(2);
            bar->textView()->setTextCursor(cursor);
            bar->textView()->insertPlainText(text);
        } else {
            bar->setText(text);
        }
        QCOMPARE(bar->text(), kept);
        // Every row overfills the bar, so the counter ends full whichever way the text came in.
        QCOMPARE(bar->counterLabel()->text(), QStringLiteral("10/10"));
    }
};

NORVIK_TEST_MAIN(TestMessageInputView)
} // namespace TestMessageInputViewScope
#include "TestMessageInputView.moc"
