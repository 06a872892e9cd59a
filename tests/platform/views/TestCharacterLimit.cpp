#include "support/TestRegistry.h"

#include "platform/views/CharacterLimit.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

namespace TestCharacterLimitScope {

// A paste that goes over a field's limit, as the customer makes it: the text on the clipboard and Ctrl+V.
class TestCharacterLimit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The limit counts code points, as the bank does; the cut falls between two characters as read, never inside a
    // letter with its accent or an emoji made of several code points.
    void aPasteIsCutBetweenCharacters_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        // A text field is one line, where the bank refuses the joiners of a family: it takes none of the paste.
        QTest::addColumn<QString>("keptInField");
        const QString jose = QStringLiteral("Jose\u0301");
        const QString thumb = QStringLiteral("ab\U0001F44D\U0001F3FD");
        const QString flag = QStringLiteral("ab\U0001F1F5\U0001F1F9");
        const QString family = QStringLiteral("ab\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("a combining mark") << 4 << jose << QStringLiteral("Jos") << QStringLiteral("Jos");
        QTest::newRow("a skin tone") << 3 << thumb << QStringLiteral("ab") << QStringLiteral("ab");
        QTest::newRow("a flag") << 3 << flag << QStringLiteral("ab") << QStringLiteral("ab");
        QTest::newRow("a family joined") << 6 << family << QStringLiteral("ab") << QString();
        QTest::newRow("the family whole: seven code points") << 7 << family << family << QString();
        QTest::newRow("the accent whole: five code points") << 5 << jose << jose << jose;
    }
    void aPasteIsCutBetweenCharacters()
    {
        QFETCH(int, limit);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QFETCH(QString, keptInField);
        QApplication::clipboard()->setText(pasted);

        QLineEdit field;
        CharacterLimit::apply(&field, limit);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field.text(), keptInField);

        QPlainTextEdit view;
        CharacterLimit::apply(&view, limit, CharacterLimit::Lines::several);
        QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(view.toPlainText(), kept);
    }

    // Pasted between what is there, the paste loses its own end and what follows the caret stays.
    void aPasteInsideKeepsTheTextAfterIt()
    {
        QApplication::clipboard()->setText(QStringLiteral("b\U0001F44D\U0001F3FD"));
        QLineEdit field;
        CharacterLimit::apply(&field, 4);
        field.setText(QStringLiteral("ac"));
        field.setCursorPosition(1);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field.text(), QStringLiteral("abc"));
    }

    // A text the screen sets whole is the bank's or the customer's own: it is kept as it is, with no word of
    // refusal, and only what is typed after it is judged: a letter goes in, a family's joiners do not.
    void aTextSetWholeIsKeptAndOnlyWhatIsTypedIsJudged()
    {
        const QString held = QStringLiteral("Rui \U0001F468\u200D\U0001F469");
        QLineEdit field;
        CharacterLimit::apply(&field, 70);
        QSignalSpy refused(&field, &QLineEdit::inputRejected);
        field.setText(held);
        QCOMPARE(field.text(), held);
        QCOMPARE(refused.count(), 0);
        QTest::keyClick(&field, Qt::Key_S);
        QCOMPARE(field.text(), held + u's');
        QCOMPARE(refused.count(), 0);
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, family(), Qt::NoModifier);
        QCOMPARE(field.text(), held + u's');
        QCOMPARE(refused.count(), 1);
    }

    // What an edit puts in is read whole: an emoji typed before another that begins with the same half is taken.
    void anEmojiTypedBeforeAnotherIsTaken()
    {
        QLineEdit field;
        CharacterLimit::apply(&field, 70);
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QStringLiteral("\U0001F600"), Qt::NoModifier);
        field.setCursorPosition(0);
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QStringLiteral("\U0001F601"), Qt::NoModifier);
        QCOMPARE(field.text(), QStringLiteral("\U0001F601\U0001F600"));
    }

    // A text view refuses, typed or pasted, what the bank refuses in its field: a family's joiners where the bank
    // takes the text on one line, a direction override anywhere; on several lines the family goes in. The text stays
    // as it was, says so, and an undo brings nothing of it back.
    void aTextViewRefusesWhatTheBankRefuses_data()
    {
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<bool>("taken");
        for (const bool pasted : {false, true}) {
            const char *how = pasted ? "pasted" : "typed";
            QTest::addRow("a family on one line, %s", how) << false << family() << pasted << false;
            QTest::addRow("a family on several lines, %s", how) << true << family() << pasted << true;
            QTest::addRow("a direction override on several lines, %s", how)
                << true << QStringLiteral("\u202Egpj") << pasted << false;
            QTest::addRow("a line break on one line, %s", how) << false << QStringLiteral("\n") << pasted << false;
        }
    }
    void aTextViewRefusesWhatTheBankRefuses()
    {
        QFETCH(bool, multiLine);
        QFETCH(QString, entered);
        QFETCH(bool, pasted);
        QFETCH(bool, taken);
        QPlainTextEdit view;
        CharacterLimit::apply(&view, 140, multiLine ? CharacterLimit::Lines::several : CharacterLimit::Lines::one);
        int refusals = 0;
        CharacterLimit::onRefused(&view, &view, [&refusals] { ++refusals; });
        QTest::keyClicks(&view, QStringLiteral("Rui"));
        if (pasted) {
            QApplication::clipboard()->setText(entered);
            QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
        } else if (entered == u"\n") {
            QTest::keyClick(&view, Qt::Key_Return);
        } else {
            QTest::sendKeyEvent(QTest::Click, &view, Qt::Key_unknown, entered, Qt::NoModifier);
        }
        QCOMPARE(view.toPlainText(), taken ? QStringLiteral("Rui") + entered : QStringLiteral("Rui"));
        QCOMPARE(refusals, taken ? 0 : 1);
        QTest::keyClick(&view, Qt::Key_S);
        QCOMPARE(view.toPlainText(), (taken ? QStringLiteral("Rui") + entered : QStringLiteral("Rui")) + u's');
        QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
        if (!taken)
            QVERIFY(!view.toPlainText().contains(entered));
    }

    // The same set whole in a text view: kept, unsaid, and a letter typed after it taken.
    void aTextSetWholeInAViewIsKept()
    {
        const QString held = QStringLiteral("Rui \U0001F468\u200D\U0001F469");
        QPlainTextEdit view;
        CharacterLimit::apply(&view, 140, CharacterLimit::Lines::one);
        int refusals = 0;
        CharacterLimit::onRefused(&view, &view, [&refusals] { ++refusals; });
        view.setPlainText(held);
        QCOMPARE(view.toPlainText(), held);
        view.moveCursor(QTextCursor::End);
        QTest::keyClick(&view, Qt::Key_S);
        QCOMPARE(view.toPlainText(), held + u's');
        QCOMPARE(refusals, 0);
    }

private:
    static QString family() { return QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); }
};

NORVIK_TEST_MAIN(TestCharacterLimit)
} // namespace TestCharacterLimitScope
#include "TestCharacterLimit.moc"
