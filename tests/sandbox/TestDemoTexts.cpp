/*
 * Reads every JSON file under the sandbox's data folder and fails at the first text that matches a
 * reformed spelling. Each pattern is a test row of its own, so the folder is walked once per
 * pattern and a failure names the pattern, the file and the text.
 */
#include "support/Orthography.h"
#include "support/TestRegistry.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace TestDemoTextsScope {

// Every text of a JSON value, depth first.
void collectTexts(const QJsonValue &value, QStringList &texts)
{
    // Only values are gathered: object keys are passed over, and numbers, booleans and nulls add
    // nothing.
    if (value.isString())
        texts.append(value.toString());
    else if (value.isArray())
        for (const QJsonValue &item : value.toArray())
            collectTexts(item, texts);
    else if (value.isObject())
        for (const QJsonValue &item : value.toObject())
            collectTexts(item, texts);
}

// The demo data speaks the app's one spelling, in every text of every data file.
class TestDemoTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneOrthography_data()
    {
        QTest::addColumn<QString>("pattern");
        for (const auto &[name, pattern] : Orthography::reformedSpellings())
            QTest::newRow(name) << pattern;
    }
    void oneOrthography()
    {
        QFETCH(QString, pattern);
        // With Unicode properties, \w and \b treat accented letters as part of a word; otherwise a
        // word would appear to end at a "ç" or "ã".
        const QRegularExpression reformed(pattern, QRegularExpression::UseUnicodePropertiesOption);
        int files = 0;
        QDirIterator data(QStringLiteral(NORVIK_SANDBOX_DATA_DIR), {QStringLiteral("*.json")}, QDir::Files,
                          QDirIterator::Subdirectories);
        while (data.hasNext()) {
            QFile file(data.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QJsonParseError error;
            const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
            QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(file.fileName()));
            QStringList texts;
            // A document's root is an array or an object, and each needs its own conversion to a
            // value.
            collectTexts(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), texts);
            for (const QString &text : std::as_const(texts))
                QVERIFY2(!reformed.match(text).hasMatch(), qPrintable(file.fileName() + QStringLiteral(": ") + text));
            ++files;
        }
        // Guards against a wrong or nearly empty folder, where the loop would find nothing to
        // object to.
        QVERIFY(files > 10);
    }
};

NORVIK_TEST_GUILESS_MAIN(TestDemoTexts)
} // namespace TestDemoTextsScope
#include "TestDemoTexts.moc"
