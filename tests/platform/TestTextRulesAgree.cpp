/*
 * Runs one table of text samples through two separate rules, the one in CharacterCount and the one
 * in SandboxTextLimits, and requires the same verdict from both. The table holds no expected
 * verdict, so a change made to both rules alike still passes, while a change to just one fails on
 * the samples it affects.
 */
#include "platform/CharacterCount.h"
#include "sandbox/SandboxTextLimits.h"
#include "support/TestRegistry.h"

#include <QJsonObject>
#include <QTest>

namespace TestTextRulesAgreeScope {

// The app's fields refuse what the bank refuses, and take what it takes: the client's rule and the stand-in's agree
// on every sample, in a name (one line) and in a message's text (several lines).
class TestTextRulesAgree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theClientAndTheBankAgree_data()
    {
        QTest::addColumn<QString>("text");
        const auto row = [](const char *name, const QString &text) { QTest::newRow(name) << text; };
        row("letters and accents", QStringLiteral("Graça Nhantumbo, Lda."));
        row("a combining accent", QStringLiteral("Jose\u0301"));
        // Both code points lie above U+FFFF, so each takes two UTF-16 units in the QString: four
        // units for one visible symbol.
        row("an emoji", QString::fromUcs4(U"Rui \U0001F44D\U0001F3FD"));
        row("a flag", QString::fromUcs4(U"\U0001F1F2\U0001F1FF"));
        row("a family with its joiners", QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467"));
        row("a zero-width space", QStringLiteral("Rui\u200BTembe"));
        row("a right-to-left mark", QStringLiteral("Rui\u200F"));
        row("an Arabic letter mark", QStringLiteral("Rui\u061C"));
        row("a byte-order mark", QStringLiteral("\uFEFFRui"));
        row("a direction override", QStringLiteral("Rui\u202Egpj.exe"));
        row("a direction isolate", QStringLiteral("Rui\u2066x\u2069"));
        row("a line break", QStringLiteral("Rui\nTembe"));
        row("a carriage return", QStringLiteral("Rui\rTembe"));
        row("a tab", QStringLiteral("Rui\tTembe"));
        row("a line separator", QStringLiteral("Rui\u2028Tembe"));
        row("a paragraph separator", QStringLiteral("Rui\u2029Tembe"));
        row("a NUL", QString(QStringLiteral("Rui")).append(QChar(0)));
        row("a delete", QStringLiteral("Rui\u007F"));
        row("a C1 control", QStringLiteral("Rui\u0085"));
        row("a noncharacter", QStringLiteral("Rui\uFDD0"));
        row("a plane's last code point", QString::fromUcs4(U"Rui\U0001FFFF"));
        // A universal character name cannot denote a surrogate, so the two lone halves are added
        // as QChar values. The low one stands at the front, where no high half can precede it and
        // complete a pair.
        row("a lone high surrogate", QString(QStringLiteral("Rui")).append(QChar(0xd83d)));
        row("a lone low surrogate", QString(QChar(0xdc4d)).append(QStringLiteral("Rui")));
        row("a no-break space", QStringLiteral("Rui\u00A0Tembe"));
    }
    void theClientAndTheBankAgree()
    {
        QFETCH(QString, text);
        // The bank picks its rule by the JSON key, the client by the flag, so each key is paired
        // with the flag that matches it.
        for (const auto &[key, multiLine] : {std::pair{"name", false}, std::pair{"text", true}}) {
            const QString bank = SandboxTextLimits::problem(QJsonObject{{QLatin1String(key), text}});
            // An empty problem means that the bank accepts the text; otherwise its wording goes
            // into the failure message.
            QVERIFY2(CharacterCount::isTaken(text, multiLine) == bank.isEmpty(),
                     qPrintable(QStringLiteral("%1: the bank says \"%2\"").arg(QLatin1String(key), bank)));
        }
    }
};

NORVIK_TEST_MAIN(TestTextRulesAgree)
} // namespace TestTextRulesAgreeScope
#include "TestTextRulesAgree.moc"
