/*
 * Checks how RemoteImageView loads, shares, refuses and drops pictures, with the journal of a
 * sandbox server telling how many requests were really sent. Before a test, initTest logs in and
 * empties the journal, so that the counts start from nothing. A test then hands a view an address,
 * the session's pictures and a completion that records into an Outcome, and runs the event loop
 * until the expected number of calls is reached. Faults set for a path delay or replace the
 * server's answer.
 */
#include "client/core/Quillon.h"
#include "client/session/RemotePictures.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "sandbox/SandboxFault.h"
#include "support/AppFixture.h"
#include "support/DemoCustomers.h"
#include "support/SandboxFixture.h"
#include "support/SandboxTestCase.h"
#include "support/TestRegistry.h"
#include "ui/views/RemoteImageView.h"

#include <QNetworkReply>
#include <QTest>

#include <memory>

namespace TestRemoteImageViewScope {

// Relative to the server's base URL. The same path names a picture in a fault and in the journal,
// and url() puts the base before it for a view.
const QString logos = QStringLiteral("payments/logos/");

QString logo(const char *file)
{
    return logos + QLatin1String(file);
}

// The count tells a completion that never ran from one that ran with a null image, as both leave
// the image null.
struct Outcome
{
    int calls = 0;
    QImage image;
};

// The lambda keeps the bare pointer, so the Outcome has to live for as long as the completion may
// still run.
RemoteImageView::Completion recording(Outcome *outcome)
{
    return [outcome](const QImage &image) {
        ++outcome->calls;
        outcome->image = image;
    };
}

// At 8 by 8 it cannot be mistaken for a loaded logo, which is 96 by 96 in the test that checks the
// size.
QImage placeholder()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::black);
    return image;
}

// Pictures named by URL, loaded from the stand-in bank through the shared client into the session's pictures.
class TestRemoteImageView : public SandboxTestCase
{
    Q_OBJECT

    QString url(const QString &path) const { return m_sandbox->server().baseUrl().toString() + path; }

    // The picture's reply comes a little later, so that a test can act while it loads.
    void holdBack(const QString &path)
    {
        SandboxFault slow;
        slow.delayMs = 300;
        m_sandbox->server().setFault("GET", path, slow);
    }

    // Counts what reached the server, by path alone, so a picture taken from the cache adds
    // nothing.
    int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const SandboxRequest &request : m_sandbox->server().journal())
            count += request.path == path;
        return count;
    }

    // Looked up on each call, since some tests log in again halfway and need the pictures of the
    // session that is then current.
    static RemotePictures *pictures() { return &SessionCalls::shared()->session()->pictures(); }

protected:
    void initTest() override
    {
        QVERIFY(SandboxFixture::logIn(DemoCustomers::maria, DemoCustomers::mariaPassword));
        // Must come after the login, whose own requests would otherwise stand in the journal and
        // break the tests that expect it to be empty.
        m_sandbox->server().clearJournal();
    }

private Q_SLOTS:
    // A picture is asked once, without the session token, and then comes from the cache at once.
    void loadsOnceAndCaches()
    {
        RemoteImageView first;
        first.setPlaceholder(placeholder());
        Outcome loaded;
        first.setImageWithURL(url(logo("edm.png")), pictures(), recording(&loaded));
        // While the load runs, image() stays null: the placeholder is not reported as the view's
        // picture.
        QVERIFY(first.image().isNull());
        QVERIFY(QTest::qWaitFor([&] { return loaded.calls == 1; }));
        QCOMPARE(loaded.image.size(), QSize(96, 96));
        QCOMPARE(first.image(), loaded.image);
        QCOMPARE(requestsTo(logo("edm.png")), 1);
        QVERIFY(!m_sandbox->last(logo("edm.png")).query.contains(QStringLiteral("token")));

        RemoteImageView second;
        Outcome cached;
        second.setImageWithURL(url(logo("edm.png")), pictures(), recording(&cached));
        // There is no wait before this check, so the completion must have run inside
        // setImageWithURL.
        QCOMPARE(cached.calls, 1);
        QCOMPARE(second.image(), loaded.image);
        QCOMPARE(requestsTo(logo("edm.png")), 1);

        // The next session loads it again.
        QVERIFY(SandboxFixture::logIn(DemoCustomers::maria, DemoCustomers::mariaPassword));
        Outcome again;
        // The view already shows this very URL and must still ask again. The journal was not
        // cleared after the second login, so the count goes from 1 to 2.
        second.setImageWithURL(url(logo("edm.png")), pictures(), recording(&again));
        QVERIFY(QTest::qWaitFor([&] { return again.calls == 1; }));
        QCOMPARE(requestsTo(logo("edm.png")), 2);
    }

    // Views asking for a URL that is still loading wait for the same request.
    void oneRequestWhileLoading()
    {
        // The delay keeps the first load open while the second view asks.
        holdBack(logo("dstv.png"));
        RemoteImageView first;
        RemoteImageView second;
        Outcome one;
        Outcome two;
        first.setImageWithURL(url(logo("dstv.png")), pictures(), recording(&one));
        second.setImageWithURL(url(logo("dstv.png")), pictures(), recording(&two));
        // One reply has to serve both completions.
        QVERIFY(QTest::qWaitFor([&] { return one.calls == 1 && two.calls == 1; }));
        QVERIFY(!first.image().isNull());
        QCOMPARE(second.image(), first.image());
        QCOMPARE(requestsTo(logo("dstv.png")), 1);
    }

    // In every row but the last a session is at hand, so the address alone must cause the refusal.
    // Most rows change one part of a good address, to show that this part is checked.
    void refusedAtOnce_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("inSession");
        const QString base = m_sandbox->server().baseUrl().toString();
        const int port = m_sandbox->server().baseUrl().port();
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("not a URL") << QStringLiteral("sem logotipo") << true;
        QTest::newRow("relative") << logo("edm.png") << true;
        QTest::newRow("http") << QString(base).replace(QStringLiteral("https:"), QStringLiteral("http:"))
                + logo("edm.png")
                              << true;
        // The port is the sandbox's own, so a check that compared ports and not hosts would let
        // this through.
        QTest::newRow("another host") << QStringLiteral("https://localhost:%1/internet-banking/api/internet/").arg(port)
                + logo("edm.png") << true;
        QTest::newRow("another port") << QString(base).replace(QString::number(port), QString::number(port + 1))
                + logo("edm.png") << true;
        QTest::newRow("user info") << QString(base).replace(QStringLiteral("https://"),
                                                            QStringLiteral("https://maria@"))
                + logo("edm.png") << true;
        // The text still begins with the base, and only resolving the dots shows that the path
        // leaves it. A plain comparison of prefixes would accept it.
        QTest::newRow("above the base") << base + QStringLiteral("../") + logo("edm.png") << true;
        // %2E is an escaped dot, so a search for a literal ".." would miss this one.
        QTest::newRow("above, escaped") << base + QStringLiteral("%2E%2E/") + logo("edm.png") << true;
        QTest::newRow("the base itself") << base << true;
        // The address is a good one; the null pictures passed for this row are the sole reason to
        // refuse.
        QTest::newRow("no session") << base + logo("edm.png") << false;
    }

    // Nothing is sent; the placeholder stays and the completion learns it at once.
    void refusedAtOnce()
    {
        QFETCH(QString, address);
        QFETCH(bool, inSession);
        RemoteImageView view;
        view.setPlaceholder(placeholder(), Qt::green);
        Outcome outcome;
        view.setImageWithURL(address, inSession ? pictures() : nullptr, recording(&outcome));
        // Checked before the event loop runs again, so the completion must have been called within
        // setImageWithURL.
        QCOMPARE(outcome.calls, 1);
        QVERIFY(outcome.image.isNull());
        QVERIFY(view.image().isNull());
        // The view keeps the address it was given even though it refused to load it.
        QCOMPARE(view.imageURL(), address);
        // A request sent late would not be in the journal yet, so an empty journal means something
        // only after this wait.
        QVERIFY(AppFixture::waitUntilQuiet());
        QVERIFY(m_sandbox->server().journal().isEmpty());
    }

    // A status of 0 sets no fault and leaves the answer to the server itself. The two rows with
    // 200 claim to be image/png, so the failure has to be noticed from the body and not from the
    // status or the type.
    void failureLeavesThePlaceholder_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not found") << logo("edm.gif") << 0 << QByteArray();
        QTest::newRow("not a picture") << logo("edm.png") << 200 << QByteArray("not a picture");
        QTest::newRow("empty reply") << logo("edm.png") << 200 << QByteArray();
        QTest::newRow("server error") << logo("edm.png") << 500 << QByteArray();
    }

    void failureLeavesThePlaceholder()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        if (status) {
            SandboxFault fault;
            fault.status = status;
            fault.contentType = QByteArray("image/png");
            fault.body = body;
            m_sandbox->server().setFault("GET", path, fault);
        }
        RemoteImageView view;
        view.setPlaceholder(placeholder());
        Outcome outcome;
        view.setImageWithURL(url(path), pictures(), recording(&outcome));
        QVERIFY(QTest::qWaitFor([&] { return outcome.calls == 1; }));
        QVERIFY(outcome.image.isNull());
        QVERIFY(view.image().isNull());
        // A failed load is not tried a second time.
        QCOMPARE(requestsTo(path), 1);
    }

    // A reused view shows its latest URL's picture, whichever reply comes last.
    void latestURLWins()
    {
        // Holding back the first URL lets the reply for the second one come before it.
        holdBack(logo("edm.png"));
        RemoteImageView view;
        Outcome earlier;
        Outcome latest;
        view.setImageWithURL(url(logo("edm.png")), pictures(), recording(&earlier));
        view.setImageWithURL(url(logo("jue.png")), pictures(), recording(&latest));
        // The earlier completion still runs, with its own picture; it is only the view that no
        // longer takes it.
        QVERIFY(QTest::qWaitFor([&] { return earlier.calls == 1 && latest.calls == 1; }));
        QVERIFY(!earlier.image.isNull());
        // If the two logos were alike, the next comparison would prove nothing.
        QVERIFY(earlier.image != latest.image);
        QCOMPARE(view.image(), latest.image);
        QCOMPARE(view.imageURL(), url(logo("jue.png")));
    }

    // A picture at hand shown meanwhile stays when the earlier URL's reply comes.
    void pictureAtHandWins()
    {
        holdBack(logo("edm.png"));
        RemoteImageView view;
        Outcome earlier;
        view.setImageWithURL(url(logo("edm.png")), pictures(), recording(&earlier));
        const QImage atHand = placeholder();
        // Besides showing the picture this drops the view's URL, as the last check confirms, so
        // the late reply no longer belongs to what the view shows.
        view.setImage(atHand);
        QVERIFY(QTest::qWaitFor([&] { return earlier.calls == 1; }));
        QVERIFY(!earlier.image.isNull());
        QCOMPARE(view.image(), atHand);
        QVERIFY(view.imageURL().isEmpty());
    }

    // A session's end cancels a load under way: its picture reaches no view and is not cached, and a view of the
    // next session that asks loads it again.
    void aSessionsEndCancelsTheLoadsUnderWay()
    {
        holdBack(logo("edm.png"));
        RemoteImageView view;
        view.setPlaceholder(placeholder());
        Outcome cleared;
        view.setImageWithURL(url(logo("edm.png")), pictures(), recording(&cleared));
        // Waits until the server has the request, so that the session ends during a real load. The
        // reply is still held back at that moment.
        QVERIFY(QTest::qWaitFor([&] { return requestsTo(logo("edm.png")) == 1; }));

        SessionCalls::shared()->endSession();
        const QList<QNetworkReply *> replies = Quillon::sharedClient()->findChildren<QNetworkReply *>();
        // A cancelled reply may exist until it is deleted, so the check is that none is still
        // running, not that none is left.
        QVERIFY(std::none_of(replies.cbegin(), replies.cend(), [](const QNetworkReply *reply) {
            return reply->isRunning() && reply->url().path().endsWith(u"edm.png");
        }));

        QVERIFY(SandboxFixture::logIn(DemoCustomers::maria, DemoCustomers::mariaPassword));
        RemoteImageView later;
        Outcome again;
        later.setImageWithURL(url(logo("edm.png")), pictures(), recording(&again));
        QVERIFY(QTest::qWaitFor([&] { return again.calls == 1; }));
        QVERIFY(!later.image().isNull());
        // The cancelled request and the new one make 2. Had the first picture been cached, the
        // count would have stayed at 1.
        QCOMPARE(requestsTo(logo("edm.png")), 2);
        // Checked only now, after the event loop has run through a whole later load, to give a
        // stray completion time to show itself.
        QCOMPARE(cleared.calls, 0);
        QVERIFY(view.image().isNull());
    }

    // A view that goes away while its picture loads is left alone; the picture is still cached.
    void viewGoneWhileLoading()
    {
        auto *view = new RemoteImageView;
        Outcome gone;
        view->setImageWithURL(url(logo("inss.png")), pictures(), recording(&gone));
        // The event loop has not run since the request was made, so the reply cannot have been
        // handled before the view goes.
        delete view;
        RemoteImageView later;
        Outcome outcome;
        later.setImageWithURL(url(logo("inss.png")), pictures(), recording(&outcome));
        QVERIFY(QTest::qWaitFor([&] { return outcome.calls == 1; }));
        QVERIFY(!later.image().isNull());
        QCOMPARE(gone.calls, 0);
        // A count of 1 shows that the second view was served by the load the deleted view had
        // started.
        QCOMPARE(requestsTo(logo("inss.png")), 1);
    }
};

NORVIK_TEST_MAIN(TestRemoteImageView)
} // namespace TestRemoteImageViewScope
#include "TestRemoteImageView.moc"
