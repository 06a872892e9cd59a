#include "support/TestRegistry.h"

#include "platform/views/CharacterLimit.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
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
        CharacterLimit::apply(&view, limit);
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
};

NORVIK_TEST_MAIN(TestCharacterLimit)
} // namespace TestCharacterLimitScope
#include "TestCharacterLimit.moc"
