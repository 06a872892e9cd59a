// Document and picture replies over pinned HTTPS after a real login: what the stand-in serves, and the faults it
// can be made to answer instead.
#include "support/CallOutcome.h"
#include "support/RecordingScreen.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include "client/core/ErrorCodes.h"
#include "client/core/ImageResponseSerializer.h"
#include "client/core/ServerCode.h"
#include "client/core/Service.h"
#include "client/session/SessionCalls.h"
#include "sandbox/SandboxPdf.h"
#include "sandbox/SandboxPicture.h"
#include "support/DemoCustomers.h"

#include <QBuffer>
#include <QImage>
#include <QJsonObject>
#include <QTest>

// Exercises document and picture downloads end to end: a request goes through Service to a sandbox
// server, and the decoded result or the error comes back both to the caller and to a recording
// screen. Two routes serve a valid PDF and a valid PNG, and a test that needs another reply first
// sets a fault on the same path. The small builders make bodies whose headers declare one thing
// while their data holds another. Data-driven tests share one set of failure columns and one
// check, and ErrorCode is made a metatype so that it can be a column.
Q_DECLARE_METATYPE(ErrorCode)

namespace TestDocumentAndPictureRepliesScope {

// Route, fault and download all use these same constants; a fault set on a different path would
// leave the normal route answering.
const QString documentPath = QStringLiteral("test/document");
const QString picturePath = QStringLiteral("test/picture");

// A minimal GET request that differs from test to test only in path and decoder. It asks for the
// token, which is why initTest logs in before each test.
class Download : public Service
{
public:
    Download(const QString &path, Decoder decoder)
        : Service({.method = GET, .path = path, .token = true, .decoder = decoder})
    {
    }
};

// The code is pasted in unescaped, so it must hold no quotes or backslashes. Wrapping the first
// literal in QByteArray makes the + join text.
QByteArray jsonError(const char *code)
{
    return QByteArray("{\"code\":\"") + code + "\",\"message\":\"Sessão expirada\",\"errorLevel\":\"ERROR\"}";
}

// A PNG whose header declares width × height pixels; the picture data itself is one pixel's.
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    QByteArray png = SandboxPicture::png(QSize(1, 1));
    // IHDR follows the 8-byte signature: length (4), "IHDR" (4), width (4), height (4), ..., then its CRC.
    const auto putBigEndian = [&png](qsizetype at, quint32 value) {
        // Most significant byte first: 20000 is 0x4E20, so the shifts by 24, 16, 8 and 0 write 00
        // 00 4E 20.
        for (int i = 0; i < 4; ++i)
            png[at + i] = char(value >> (24 - 8 * i));
    };
    // Width sits at 8 + 4 + 4 = 16 and height four bytes later.
    putBigEndian(16, width);
    putBigEndian(20, height);
    // The checksum has to be recomputed after the patch. With the old one, a decoder could reject
    // the chunk as corrupt before it looked at the declared size, and the test would see the wrong
    // error.
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 12; i < 29; ++i) { // the chunk's type and its 13 bytes of data
        crc ^= quint8(png.at(i));
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    // The CRC follows the 17 bytes just covered (12 to 28) and is stored inverted, as PNG
    // requires.
    putBigEndian(29, ~crc);
    return png;
}

// An SVG picture that declares side x side pixels.
QByteArray svgDeclaring(int side)
{
    // A single arg() call fills all four %1 markers, so the picture and its rectangle get the same
    // side.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\">"
                          "<rect width=\"%1\" height=\"%1\" fill=\"red\"/></svg>")
        .arg(side)
        .toLatin1();
}

// The bytes in gzip's format, as a compressed SVG file (.svgz) holds them.
QByteArray gzip(const QByteArray &bytes)
{
    // qCompress gives a 4-byte length, then a zlib stream: a 2-byte header, the deflate data, a 4-byte checksum.
    const QByteArray zlib = qCompress(bytes, 9);
    // Skips 4 + 2 bytes at the front and drops 4 at the end, 10 in all, leaving the bare deflate
    // data that gzip wraps in its own header and trailer.
    const QByteArray deflate = zlib.mid(6, zlib.size() - 10);
    // Gzip needs a CRC-32 of the uncompressed bytes. The zlib stream ends in a different checksum,
    // Adler-32, so that one can't be reused.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    // The explicit length is needed because the header contains zero bytes, at which a plain C
    // string would end.
    QByteArray gz("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    gz += deflate;
    // The trailer is the CRC and then the uncompressed length, both least significant byte first,
    // the reverse of the PNG helper's order.
    for (const quint32 value : {crc, quint32(bytes.size())}) {
        for (int i = 0; i < 4; ++i)
            gz += char(value >> (8 * i));
    }
    return gz;
}

// JPEG is lossy, so tests can compare the decoded size but should not expect exact pixels.
QByteArray jpeg(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// A JPEG whose frame header declares width x height pixels; its data is a small picture's.
QByteArray jpegDeclaring(quint16 width, quint16 height)
{
    QByteArray bytes = jpeg(QSize(8, 8));
    // The baseline frame marker, its length (2), precision (1), then height and width, big-endian.
    const qsizetype frame = bytes.indexOf("\xff\xc0");
    // Marker, length and precision take 2 + 2 + 1 = 5 bytes, so height starts at offset 5 and
    // width at 7. For 20000 each pair becomes 4E 20. Swapping the pairs would go unnoticed with a
    // square size.
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width);
    return bytes;
}

class TestDocumentAndPictureReplies : public SandboxTestCase
{
    Q_OBJECT

    QByteArray m_pdf;
    // Its 30 x 20 size is what the first row of pictureDecodes expects.
    QByteArray m_png;

    // Runs a download with an executing screen: the outcome, and the errors the screen was handed.
    CallOutcome download(const QString &path, RestService::Decoder decoder, RecordingScreen &screen)
    {
        // The screen is passed by pointer and must outlive the call; each test keeps it on its own
        // stack and reads its errors afterwards.
        return callThrough(std::make_shared<Download>(path, decoder), &screen);
    }

    // A fault that answers status, content type and body in place of the route.
    void answer(const QString &path, int status, const QByteArray &contentType, const QByteArray &body)
    {
        SandboxFault fault;
        fault.status = status;
        // An empty content type means that the fault keeps its own default, not that an empty
        // header is sent.
        if (!contentType.isEmpty())
            fault.contentType = contentType;
        fault.body = body;
        m_sandbox->server().setFault("GET", path, fault);
    }

    // Both failure tables use these columns, so each row must stream its values in this order and
    // with these types. A plain string literal is stored as a QString, which suits serverCode.
    static void addFailureColumns()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<ErrorCode>("error");
        QTest::addColumn<QString>("serverCode"); // under "responseObject"; empty for none
    }

    // One failure callback with the error, then the same error told by the screen.
    static void verifyFailure(const CallOutcome &outcome, const RecordingScreen &screen, const ErrorCode &error,
                              const QString &serverCode)
    {
        // A failed check returns from this helper only, not from the test that called it, so
        // callers make it their last step.
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(outcome.failures(), 1);
        QVERIFY2(error.matches(outcome.error()),
                 qPrintable(outcome.error().domain() + u' ' + QString::number(outcome.error().code())));
        QCOMPARE(outcome.serverCode(), serverCode);
        // The response object must read as a dictionary exactly when a server code is expected;
        // for HTML, empty or binary bodies it must not.
        QCOMPARE(RestService::dictionary(outcome.error().responseObject()).has_value(), !serverCode.isEmpty());
        // The count comes before first(), which must not be called on an empty list.
        QCOMPARE(screen.errors.size(), 1);
        QCOMPARE(screen.errors.first().responseObject(), outcome.error().responseObject());
    }

protected:
    void initCase() override
    {
        m_pdf = SandboxPdf::document(QStringLiteral("Extrato"), {QStringLiteral("Conta 1")});
        m_png = SandboxPicture::png(QSize(30, 20), QStringLiteral("N"));
        // The handlers capture their own copy of the bytes, so they don't reach back into this
        // object when a request arrives.
        m_sandbox->server().addRoute("GET", documentPath,
                                     [pdf = m_pdf](const SandboxRequest &) { return SandboxResponse::pdf(pdf); });
        m_sandbox->server().addRoute("GET", picturePath,
                                     [png = m_png](const SandboxRequest &) { return SandboxResponse::image(png); });
    }
    void initTest() override { QVERIFY(SandboxFixture::logIn(DemoCustomers::maria, DemoCustomers::mariaPassword)); }

private Q_SLOTS:
    void documentsAreJudgedByTheirBytes_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("marked as PDF") << QByteArray("application/pdf");
        QTest::newRow("marked as JSON") << QByteArray("application/json");
        QTest::newRow("marked as bytes") << QByteArray("application/octet-stream");
    }
    void documentsAreJudgedByTheirBytes()
    {
        QFETCH(QByteArray, contentType);
        // The same PDF bytes go out under each label, and every row must succeed, so the content
        // type alone may not decide.
        answer(documentPath, 200, contentType, m_pdf);
        RecordingScreen screen;
        const CallOutcome outcome = download(documentPath, RestService::Document, screen);
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(outcome.successes(), 1);
        QCOMPARE(outcome.result().toByteArray(), m_pdf);
        QVERIFY(screen.errors.isEmpty());
    }

    void documentFailures_data()
    {
        addFailureColumns();
        const QByteArray html = "<html><body>Erro</body></html>";
        // The status passes here, so the error comes from the body not being a PDF; the server's
        // code must still be read from it. With status 401 in the next row, the bad status is
        // reported instead.
        QTest::newRow("JSON error, status 200") << 200 << QByteArray("application/json") << jsonError("expired_token")
                                                << ErrorCodes::notADocument << "expired_token";
        QTest::newRow("JSON error, status 401") << 401 << QByteArray("application/json") << jsonError("expired_token")
                                                << ErrorCodes::badStatus << "expired_token";
        QTest::newRow("JSON error marked as PDF") << 200 << QByteArray("application/pdf") << jsonError("not_found")
                                                  << ErrorCodes::notADocument << "not_found";
        QTest::newRow("HTML page") << 200 << QByteArray("text/html") << html << ErrorCodes::notADocument << "";
        QTest::newRow("HTML page, status 500") << 500 << QByteArray("text/html") << html << ErrorCodes::badStatus << "";
        // An empty document is a failure, unlike an empty picture, which counts as a success.
        QTest::newRow("empty body") << 200 << QByteArray() << QByteArray() << ErrorCodes::notADocument << "";
    }
    void documentFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(ErrorCode, error);
        QFETCH(QString, serverCode);
        answer(documentPath, status, contentType, body);
        RecordingScreen screen;
        const CallOutcome outcome = download(documentPath, RestService::Document, screen);
        verifyFailure(outcome, screen, error, serverCode);
    }

    void pictureDecodes_data()
    {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QSize>("size");
        // The empty body is a signal to set no fault, so the route from initCase answers with its
        // 30 x 20 PNG.
        QTest::newRow("the stand-in's logo") << QByteArray() << QByteArray() << QSize(30, 20);
        QTest::newRow("a JPEG") << QByteArray("image/jpeg") << jpeg(QSize(64, 48)) << QSize(64, 48);
        QTest::newRow("a PNG labelled JPEG")
            << QByteArray("image/jpeg") << SandboxPicture::png(QSize(8, 6)) << QSize(8, 6);
    }
    void pictureDecodes()
    {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QSize, size);
        // Because empty means "use the route" here, an empty reply can't be tested in this table
        // and has a test of its own.
        if (!body.isEmpty())
            answer(picturePath, 200, contentType, body);
        RecordingScreen screen;
        const CallOutcome outcome = download(picturePath, RestService::Image, screen);
        QCOMPARE(outcome.successes(), 1);
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(outcome.result().value<QImage>().size(), size);
    }

    void emptyPictureIsASuccessWithoutPicture()
    {
        answer(picturePath, 200, QByteArray(), QByteArray());
        RecordingScreen screen;
        const CallOutcome outcome = download(picturePath, RestService::Image, screen);
        QCOMPARE(outcome.successes(), 1);
        QCOMPARE(outcome.calls(), 1);
        // Success with an invalid QVariant is how the caller learns that there is no picture.
        QVERIFY(!outcome.result().isValid());
        QVERIFY(screen.errors.isEmpty());
    }

    void pictureFailures_data()
    {
        addFailureColumns();
        const QByteArray png = "image/png";
        QTest::newRow("corrupt bytes") << 200 << png << QByteArray("\x89PNG\r\n\x1a\n not a picture")
                                       << ErrorCodes::cannotDecodeContent << "";
        // The signature and header chunk take 8 + 25 = 33 bytes, so a cut at 40 leaves a readable,
        // acceptable size and a failure only in the picture data.
        QTest::newRow("the start of a picture")
            << 200 << png << SandboxPicture::png(QSize(30, 20)).left(40) << ErrorCodes::cannotDecodeContent << "";
        // The body is tiny but would decode to 400 million pixels, so the size has to be judged
        // from the header.
        QTest::newRow("a header of 20,000 x 20,000 pixels")
            << 200 << png << pngDeclaring(20000, 20000) << ErrorCodes::imageTooLarge << "";
        // Only 9,000 pixels in total, so this row covers a picture with one overlong side rather
        // than a large area.
        QTest::newRow("a header of 9,000 x 1 pixels")
            << 200 << png << pngDeclaring(9000, 1) << ErrorCodes::imageTooLarge << "";
        // The huge declared side must not lead to imageTooLarge: the format itself is refused,
        // whatever size it claims.
        QTest::newRow("a vector picture labelled PNG")
            << 200 << png << svgDeclaring(30000) << ErrorCodes::cannotDecodeContent << "";
        // Compression hides the SVG text from a look at the first bytes, so this form needs its
        // own row.
        QTest::newRow("a compressed vector picture labelled PNG")
            << 200 << png << gzip(svgDeclaring(30000)) << ErrorCodes::cannotDecodeContent << "";
        QTest::newRow("a JPEG header of 20,000 x 20,000 pixels")
            << 200 << QByteArray("image/jpeg") << jpegDeclaring(20000, 20000) << ErrorCodes::imageTooLarge << "";
        QTest::newRow("a GIF") << 200 << QByteArray("image/gif") << QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;")
                               << ErrorCodes::cannotDecodeContent << "";
        // One byte over the limit. The zeros aren't a picture either, so expecting replyTooLarge
        // fixes the order: length is judged before decoding.
        QTest::newRow("more bytes than a picture may have")
            << 200 << png << QByteArray(ImageResponseSerializer::maximumImageReplySize + 1, '\0')
            << ErrorCodes::replyTooLarge << "";
        QTest::newRow("JSON error, status 401") << 401 << QByteArray("application/json") << jsonError("expired_token")
                                                << ErrorCodes::badStatus << "expired_token";
        // Decoding fails, yet the server's code in the JSON must still reach the caller.
        QTest::newRow("JSON error, status 200") << 200 << QByteArray("application/json") << jsonError("no_photo")
                                                << ErrorCodes::cannotDecodeContent << "no_photo";
        QTest::newRow("HTML page, status 404")
            << 404 << QByteArray("text/html") << QByteArray("<html></html>") << ErrorCodes::badStatus << "";
    }
    void pictureFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(ErrorCode, error);
        QFETCH(QString, serverCode);
        answer(picturePath, status, contentType, body);
        RecordingScreen screen;
        const CallOutcome outcome = download(picturePath, RestService::Image, screen);
        verifyFailure(outcome, screen, error, serverCode);
    }

    void expiredTokenOnADownloadReachesTheScreenAsAClientCode()
    {
        answer(documentPath, 401, "application/json", jsonError("expired_token"));
        RecordingScreen screen;
        const CallOutcome outcome = download(documentPath, RestService::Document, screen);
        QCOMPARE(screen.errors.size(), 1);
        // The text code "expired_token" must arrive as the numeric InvalidToken. The cast gives
        // QCOMPARE the same type on both sides.
        QCOMPARE(ServerCode::of(screen.errors.first()), qint64(ServerCode::InvalidToken));
        // The accented letter also shows that the message survives the trip as UTF-8.
        QCOMPARE(outcome.error().responseObject().value<QJsonValue>()[QLatin1String("message")].toString(),
                 QStringLiteral("Sessão expirada"));
    }
};

NORVIK_TEST_MAIN(TestDocumentAndPictureReplies)
} // namespace TestDocumentAndPictureRepliesScope
#include "TestDocumentAndPictureReplies.moc"
