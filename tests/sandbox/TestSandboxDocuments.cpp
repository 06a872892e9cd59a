/*
 * Checks generated documents by reading them back with Qt's own readers instead of comparing
 * bytes. PDFs go through pdfPages, which yields the text of each page, and PNGs through QImage.
 * The tests share no members, so none depends on another having run.
 */
#include "sandbox/SandboxAmounts.h"
#include "sandbox/SandboxDemoData.h"
#include "sandbox/SandboxPdf.h"
#include "sandbox/SandboxPicture.h"
#include "support/TestRegistry.h"

#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryFile>
#include <QTest>

namespace TestSandboxDocumentsScope {

// The text of every page of the PDF, one entry per page; none when it does not open.
QStringList pdfPages(const QByteArray &bytes)
{
    QTemporaryFile file;
    // The PDF is loaded by file name below, so the bytes must first be flushed out of
    // QTemporaryFile's buffer; a short write counts as a failure. The file object stays in scope
    // to the end because its destructor deletes the file.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        return {};
    QPdfDocument document;
    if (document.load(file.fileName()) != QPdfDocument::Error::None)
        return {};
    QStringList pages;
    for (int page = 0; page < document.pageCount(); ++page)
        pages.append(document.getAllText(page).text());
    return pages;
}

class TestSandboxDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aPdfCarriesItsText()
    {
        const QByteArray bytes =
            SandboxPdf::document(QStringLiteral("Comprovativo"),
                                 {QStringLiteral("Operação O1001"), QStringLiteral("Montante: 1.250,00 MZN")});
        QVERIFY(bytes.startsWith("%PDF-"));
        const QStringList pages = pdfPages(bytes);
        // Also guards pages.first() below: a PDF that did not open gives an empty list, and the
        // failed comparison leaves the test here.
        QCOMPARE(pages.size(), 1);
        for (const QString &text : {u"Comprovativo"_qs, u"Operação O1001"_qs, u"Montante: 1.250,00 MZN"_qs})
            QVERIFY2(pages.first().contains(text), qPrintable(pages.first()));
    }

    void aReceiptAndAStatementCarryWhatTheyStandFor()
    {
        SandboxLedger ledger = SandboxDemoData::ledger(QStringLiteral(NORVIK_SANDBOX_DATA_DIR));
        const SandboxAccessGroup &group = ledger.groups().first();
        // The first operation of the demo data is expected to be O1002 over 1.250,00 MZN, so
        // reordering that data breaks these checks. Joining the pages makes it irrelevant which
        // page a line lands on.
        const QString receipt = pdfPages(SandboxPdf::receipt(group.operations.first())).join(u'\n');
        // Money and dates as the app writes them.
        QVERIFY2(receipt.contains(u"O1002") && receipt.contains(u"Montante: 1.250,00 MZN"), qPrintable(receipt));
        QVERIFY2(
            receipt.contains(QStringLiteral("Data: ") + SandboxAmounts::messageDateTime(group.operations.first().date)),
            qPrintable(receipt));

        const SandboxAccount &account = group.accounts.first();
        const QString statement = pdfPages(SandboxPdf::statement(account, account.statements.first())).join(u'\n');
        for (const QString &text : {account.accountNumber, u"01-04-24 a 30-04-24"_qs})
            QVERIFY2(statement.contains(text), qPrintable(statement));
    }

    void aLongPdfTakesMorePages()
    {
        QStringList lines;
        for (int i = 1; i <= 150; ++i)
            lines.append(QStringLiteral("Linha %1").arg(i));
        const QStringList pages = pdfPages(SandboxPdf::document(QStringLiteral("Extracto"), lines));
        QVERIFY2(pages.size() > 1, qPrintable(QString::number(pages.size())));
        QVERIFY(pages.first().contains(u"Linha 1"));
        // 150 is the highest number, so this text matches a single line; present on the last page
        // and absent from the first, it shows that the lines flowed on.
        QVERIFY(pages.last().contains(u"Linha 150"));
        QVERIFY(!pages.first().contains(u"Linha 150"));
    }

    void aPngDecodesToTheSizeAsked_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("label");

        QTest::newRow("square with a label") << QSize(300, 300) << "MS";
        QTest::newRow("card, no label") << QSize(856, 540) << "";
        // A label has no room here, yet the image must still have exactly the size asked.
        QTest::newRow("one pixel") << QSize(1, 1) << "X";
    }

    void aPngDecodesToTheSizeAsked()
    {
        QFETCH(QSize, size);
        QFETCH(QString, label);

        const QByteArray bytes = SandboxPicture::png(size, label);
        QVERIFY(bytes.startsWith("\x89PNG"));
        QImage image;
        QVERIFY(image.loadFromData(bytes, "PNG"));
        QCOMPARE(image.size(), size);
    }
};

NORVIK_TEST_MAIN(TestSandboxDocuments)
} // namespace TestSandboxDocumentsScope
#include "TestSandboxDocuments.moc"
