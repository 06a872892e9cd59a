// Multipart uploads over pinned HTTPS after a real login: what the stand-in receives, and how replies and
// failures reach the caller.
#include "support/CallOutcome.h"
#include "support/RecordingScreen.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"

#include "client/core/Quillon.h"
#include "client/core/Service.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/http/DataTask.h"
#include "sandbox/SandboxPicture.h"
#include "support/DemoCustomers.h"

#include <QImage>
#include <QJsonObject>
#include <QTest>

using MakeUpload = std::function<std::shared_ptr<RestService>(const QImage &image)>;
// Qt Test keeps the values of a data column in QVariant, which needs the function type to be a
// known metatype. The macro specialises a Qt template, so it has to stand outside any namespace
// and ahead of the addColumn and QFETCH that use the type.
Q_DECLARE_METATYPE(MakeUpload)

namespace TestUploadsScope {

// Each path is used both by the request and by the sandbox's route or fault, so the two sides
// cannot drift apart.
const QString photoPath = QStringLiteral("test/photo");
const QString documentPath = QStringLiteral("test/documents/7/replace");
const QString picturePath = QStringLiteral("test/picture");

// The profile photo's form: a POST with a PNG part. Its model and key path must not be applied.
class PhotoUpload : public Service
{
public:
    explicit PhotoUpload(const QImage &image)
        : Service({.method = POST,
                   .path = photoPath,
                   .token = true,
                   .keyPath = QStringLiteral("data"),
                   .model = modelClass<BaseWrapper>(),
                   .upload = FilePart{QStringLiteral("image"), QStringLiteral("file.png"), "image/png", {}}})
    {
        setUploadImage(image);
    }
};

// The document replacement's form: a PUT whose part the server wants typed "multipart/form-data".
class DocumentReplace : public Service
{
public:
    explicit DocumentReplace(const QImage &image)
        : Service({.method = PUT,
                   .path = documentPath,
                   .token = true,
                   .upload = FilePart{QStringLiteral("file"), QStringLiteral("file.png"), "multipart/form-data", {}}})
    {
        // The value holds a space on purpose: it has to survive the query's encoding and arrive as
        // "ID CARD".
        setQueryField(QStringLiteral("fileType"), QStringLiteral("ID CARD"));
        setUploadImage(image);
    }
};

// The Image decoder makes the result a QImage, whereas the uploads here give back JSON; the
// concurrent test relies on that difference.
class PictureDownload : public Service
{
public:
    PictureDownload() : Service({.method = GET, .path = picturePath, .token = true, .decoder = Image}) {}
};

// 40 by 30, unlike the 5 by 4 picture the download route serves, so that a size check tells which
// of the two was decoded.
QImage picture()
{
    QImage image(40, 30, QImage::Format_RGB32);
    // A QImage built from a size alone starts with undefined pixels.
    image.fill(Qt::darkGreen);
    return image;
}

// "key=value" of the query pairs, in the order received.
QStringList pairsOf(const SandboxFields &fields)
{
    // A list rather than a map, so that a wrong order or a repeated key shows up in the
    // comparison.
    QStringList pairs;
    for (const auto &[key, value] : fields.pairs)
        pairs.append(key + u'=' + value);
    return pairs;
}

class TestUploads : public SandboxTestCase
{
    Q_OBJECT

    void answerWithFault(const QByteArray &method, const QString &path, const SandboxFault &fault)
    {
        m_sandbox->server().setFault(method, path, fault);
    }

protected:
    void initCase() override
    {
        // An envelope that the pipeline would act on: a new session time and a challenge.
        const auto envelope = [](const SandboxRequest &request) {
            // 42 differs from the 600 seconds set before each test, so a session time wrongly
            // taken from an upload's reply cannot go unnoticed.
            SandboxEnvelopeOptions options;
            options.remainingSecondsForSessionExpire = 42;
            options.challenge =
                QJsonObject{{QStringLiteral("id"), QStringLiteral("c-1")}, {QStringLiteral("typeId"), 2}};
            // The count of parts is worked out from the request itself, so the reply to a one-file
            // upload reports 1.
            return SandboxResponse::envelope(QStringLiteral("ok"), QStringLiteral("Guardado"),
                                             QJsonObject{{QStringLiteral("parts"), request.parts.size()}}, options);
        };
        m_sandbox->server().addRoute("POST", photoPath, envelope);
        m_sandbox->server().addRoute("PUT", documentPath, envelope);
        m_sandbox->server().addRoute("GET", picturePath, [](const SandboxRequest &) {
            return SandboxResponse::image(SandboxPicture::png(QSize(5, 4)));
        });
    }
    void initTest() override
    {
        QVERIFY(SandboxFixture::logIn(DemoCustomers::maria, DemoCustomers::mariaPassword));
        // Set after the login, so that the test starts from a known figure whatever the login
        // left.
        SessionCalls::shared()->session()->updateSessionTime(600);
    }

private Q_SLOTS:
    void uploadOnTheWire_data()
    {
        QTest::addColumn<MakeUpload>("make");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QStringList>("query");
        QTest::addColumn<QStringList>("part"); // name, file name, Content-Type
        // Both rows expect these two pairs first, since the query is compared in order. The PUT
        // row, for example, comes to appVersion, clientApp, fileType, token.
        const QStringList open{QStringLiteral("appVersion=" NORVIK_VERSION), QStringLiteral("clientApp=iOS")};
        // The rows are built before the runs that use them, so the token cannot be written here:
        // "$session" keeps its place until the test puts in the token of the current login.
        QTest::newRow("POST") << MakeUpload([](const QImage &image) { return std::make_shared<PhotoUpload>(image); })
                              << "POST " + photoPath << open + QStringList{"token=$session"}
                              << QStringList{"image", "file.png", "image/png"};
        QTest::newRow("PUT") << MakeUpload([](const QImage &image) { return std::make_shared<DocumentReplace>(image); })
                             << "PUT " + documentPath << open + QStringList{"fileType=ID CARD", "token=$session"}
                             << QStringList{"file", "file.png", "multipart/form-data"};
    }
    void uploadOnTheWire()
    {
        QFETCH(MakeUpload, make);
        QFETCH(QString, request);
        QFETCH(QStringList, query);
        QFETCH(QStringList, part);
        // The count of one and the first entry read below must concern this upload alone.
        m_sandbox->server().clearJournal();
        // Filled by reference from the progress callback, so it has to outlive the transfer; the
        // wait below sees to that.
        QList<Progress> progress;
        CallOutcome outcome;
        outcome.start(make(picture()), nullptr,
                      {.progress = [&progress](const Progress &step) { progress.append(step); }});
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.successes(), 1);

        const QList<SandboxRequest> journal = m_sandbox->server().journal();
        QCOMPARE(journal.size(), 1);
        const SandboxRequest &received = journal.first();
        QCOMPARE(QString::fromLatin1(received.method) + u' ' + received.path, request);
        query.replaceInStrings(QStringLiteral("$session"), SandboxFixture::sessionToken());
        QCOMPARE(pairsOf(received.query), query);
        // Only the beginning is compared, because the boundary that follows is the sender's
        // choice.
        QVERIFY(received.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QVERIFY(received.bodyError.isEmpty());
        // Also guards first(), which must not be called on an empty list: a failed comparison
        // leaves the test here.
        QCOMPARE(received.parts.size(), 1);
        const SandboxPart &sent = received.parts.first();
        QCOMPARE((QStringList{sent.name, sent.fileName, QString::fromLatin1(sent.contentType)}), part);
        QImage decoded;
        // The format is named, so the bytes must be PNG even in the PUT row, where the part is
        // typed "multipart/form-data".
        QVERIFY(decoded.loadFromData(sent.data, "PNG"));
        QCOMPARE(decoded.size(), QSize(40, 30));

        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().completedUnitCount, progress.last().totalUnitCount);
        // The total is that of the whole multipart body, boundaries and part headers included, not
        // of the picture alone.
        QCOMPARE(progress.last().totalUnitCount, qint64(received.body.size()));
    }

    void replyReachesTheCallerAsItCame()
    {
        RecordingScreen screen;
        const CallOutcome outcome = callThrough(std::make_shared<PhotoUpload>(picture()), &screen);
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(outcome.successes(), 1);
        // Neither parsed at the key path nor into the model: the decoded envelope, challenge included.
        const QJsonValue reply = outcome.result().value<QJsonValue>();
        QCOMPARE(reply[QLatin1String("challenge")][QLatin1String("id")].toString(), QStringLiteral("c-1"));
        // toString() gives an empty string for a JSON number, so this holds only if the count,
        // written as a number by the route, reaches the caller as text.
        QCOMPARE(reply[QLatin1String("data")][QLatin1String("parts")].toString(), QStringLiteral("1"));
        // No session time taken, no challenge shown.
        QCOMPARE(SessionCalls::shared()->session()->secondsLeft(), qint64(600));
        QVERIFY(screen.errors.isEmpty());
    }

    void failureReachesTheCallerThenIsTold()
    {
        SandboxFault fault;
        fault.status = 413;
        fault.contentType = "application/json";
        fault.body = R"({"code":"photo_too_large","message":"A fotografia é grande demais."})";
        answerWithFault("POST", photoPath, fault);
        QStringList events;
        // The screen and the failure callback write to the same list, which is what lets the test
        // compare their order.
        RecordingScreen screen(&events);
        CallOutcome outcome;
        // Called directly rather than through outcome.start(), so that the failure callback can be
        // wrapped to note its moment before passing the error on.
        SessionCalls::shared()->call(std::make_shared<PhotoUpload>(picture()), &screen, {}, outcome.responseSuccess(),
                                     [&events, failure = outcome.responseFailure()](const Error &error) {
                                         events.append(QStringLiteral("failure"));
                                         failure(error);
                                     });
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.calls(), 1);
        QCOMPARE(outcome.failures(), 1);
        QCOMPARE(outcome.serverCode(), QStringLiteral("photo_too_large"));
        QCOMPARE(events, (QStringList{"failure", "told"}));
        // The screen is told of the same server reply that the caller was given.
        QCOMPARE(screen.errors.first().responseObject(), outcome.error().responseObject());
    }

    void failureAfterTheScreenWentAwayReachesNobody()
    {
        SandboxFault fault;
        fault.status = 500;
        fault.contentType = "application/json";
        fault.body = R"({"code":"error","message":"Falhou."})";
        answerWithFault("POST", photoPath, fault);
        QStringList events;
        // Held by pointer so that it can be destroyed while the call is still running.
        auto screen = std::make_unique<RecordingScreen>(&events);
        CallOutcome outcome;
        auto upload = std::make_shared<PhotoUpload>(picture());
        outcome.start(upload, screen.get());
        screen.reset();
        // A send runs on to its outcome once its screen has gone; the outcome reaches nothing.
        QTRY_COMPARE(m_sandbox->server().journal().size(), 1);
        // No callback will come to wait for, so the end of the send is read from the task going
        // away. The journal is checked first: before the send has begun there may be no task
        // either, and this would pass too soon.
        QTRY_VERIFY(!upload->currentTask());
        QCOMPARE(outcome.calls(), 0);
        QVERIFY(events.isEmpty());
    }

    void downloadDuringAnUploadDecodesItsOwnReply()
    {
        // The upload's reply is held back until the download has been sent.
        SandboxFault slow;
        // Only a delay is set, so the route's own envelope is still what the upload receives.
        slow.delayMs = 300;
        answerWithFault("POST", photoPath, slow);
        auto upload = std::make_shared<PhotoUpload>(picture());
        CallOutcome uploaded;
        uploaded.start(upload);
        // The download must start while the upload is under way, or the two would not overlap.
        QTRY_VERIFY(upload->currentTask());
        CallOutcome downloaded;
        downloaded.start(std::make_shared<PictureDownload>());

        QVERIFY(downloaded.wait());
        QVERIFY(uploaded.wait());
        QCOMPARE(downloaded.successes(), 1);
        // 5 by 4 is the route's picture: the download was given its own reply, not the upload's
        // envelope.
        QCOMPARE(downloaded.result().value<QImage>().size(), QSize(5, 4));
        QCOMPARE(uploaded.successes(), 1);
        QVERIFY(uploaded.result().value<QJsonValue>().isObject());
    }

    // An upload is bounded as a data task is: by the client's timeout, or by a shorter one of its own.
    void uploadHasTheDataTasksTimeout_data()
    {
        QTest::addColumn<int>("own");
        QTest::addColumn<int>("expected");
        // 0 stands for no timeout of its own, so the task is expected to carry the client's; the
        // 45'000 of the next row is expected unchanged.
        QTest::newRow("the client's") << 0 << Quillon::sharedClient()->timeout();
        QTest::newRow("its own") << 45'000 << 45'000;
    }
    void uploadHasTheDataTasksTimeout()
    {
        QFETCH(int, own);
        QFETCH(int, expected);
        // The reply is held back, so that the task is there to be read.
        answerWithFault("POST", photoPath, SandboxFault{.delayMs = 300});
        auto upload = std::make_shared<PhotoUpload>(picture());
        upload->setTimeout(own);
        CallOutcome outcome;
        outcome.start(upload);
        int timeout = 0;
        // The second condition ends the wait if the call finishes before its task could be seen.
        QTRY_VERIFY((upload->currentTask() && upload->currentTask()->reply()) || outcome.calls() > 0);
        // If the task has already gone, timeout stays 0 and the last comparison reports it,
        // instead of a null task being followed.
        if (upload->currentTask())
            timeout = upload->currentTask()->reply()->request().transferTimeout();
        // The timeout is compared only after the call has ended, so a mismatch does not leave the
        // test with an upload still running.
        QVERIFY(outcome.wait());
        QCOMPARE(outcome.successes(), 1);
        QCOMPARE(timeout, expected);
    }
};

NORVIK_TEST_MAIN(TestUploads)
} // namespace TestUploadsScope
#include "TestUploads.moc"
