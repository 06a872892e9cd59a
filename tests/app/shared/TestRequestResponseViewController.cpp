/*
 * Checks the screen that tells how a request ended, for four kinds of response, each both pushed
 * and presented. Except where there is no response at all, a fault set on a server route fixes the
 * status and body, and what the client makes of them is given to the screen. The opener acts as
 * delegate and records the flag it receives when the button is pressed. The tests then confirm
 * that the result screen has gone and the opener is uncovered, and that the close item leaves
 * without a word to the delegate.
 */
#include "app/shared/RequestResponseDelegate.h"
#include "app/shared/RequestResponseViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxFault.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace TestRequestResponseViewControllerScope {

const QString failingPath = QStringLiteral("operations/status");

// The screen that opened the result, answering as the request forms do.
class Opener : public GenericViewController, public RequestResponseDelegate
{
public:
    Opener() : GenericViewController(AppFixture::calls()) {}
    // Every answer is appended, so the list shows how often the delegate was called as well as
    // with which flag; an empty list means it was not called.
    void didPressNewRequest(bool hadReply) override { answers.append(hadReply); }
    QList<bool> answers;
};

bool sameImage(const QLabel *view, const QString &name)
{
    // The named image is scaled to the size of the one shown, with the aspect ratio kept and
    // smoothing on, because the comparison is pixel by pixel. The null check matters: for a label
    // without a picture both sides would be null images, which compare equal.
    const QImage expected = QPixmap::fromImage(imageNamed(name))
                                .scaled(view->pixmap().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                .toImage();
    return !view->pixmap().isNull() && view->pixmap().toImage() == expected;
}

// The request result screen: the outcome of a real reply or error, the message, the delegate's answer, and how
// it leaves when pushed or presented.
class TestRequestResponseViewController : public AppTestCase
{
    Q_OBJECT

    // The reply or error a call to the stand-in gives when the route answers with the status and body.
    QVariant responseFrom(const QString &kind)
    {
        // An invalid variant stands for a screen opened without any response, so no call is made.
        if (kind == u"none")
            return {};
        SandboxFault fault;
        fault.contentType = "application/json";
        if (kind == u"error") {
            fault.status = 500;
            fault.body = R"({"code":"service_error","message":"<b>Serviço</b> indisponível."})";
        } else if (kind == u"message") {
            fault.body = R"({"code":"ok","message":"Pedido <b>registado</b> com o número 42."})";
        } else {
            fault.body = R"({"code":"ok"})";
        }
        // The fault has to be in place before the call, since it decides what the route answers.
        m_app->server().setFault("GET", failingPath, fault);
        const CallOutcome outcome = SandboxFixture::call("GET", failingPath, {}, {}, false);
        if (!AppFixture::waitFor([&] { return outcome.calls() == 1; }))
            return QStringLiteral("no answer");
        // A failed call hands over the error object and a successful one the decoded result, which
        // is the difference the screen's icon and comment depend on.
        if (outcome.failures())
            return QVariant::fromValue(outcome.error());
        return outcome.result();
    }

private Q_SLOTS:
    void theFactoryMakesIt()
    {
        ViewController *screen = StoryboardNorvik::instantiateViewController(ScreenId::requestResponseViewController,
                                                                             StoryboardName::operations);
        // The factory returns the base class, so the cast proves which screen was built. It is
        // never shown, hence the delete by hand.
        QVERIFY(qobject_cast<RequestResponseViewController *>(screen));
        delete screen;
    }

    void outcome_data()
    {
        QTest::addColumn<QString>("response");
        QTest::addColumn<bool>("pushed");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<bool>>("answers");

        // Four kinds in two ways of showing give eight rows, with the same expectations for both
        // ways.
        for (const bool pushed : {true, false}) {
            const char *how = pushed ? "pushed" : "presented";
            // No response counts as success on the screen, yet the delegate is told false, because
            // the flag says whether there was a reply and not whether the request succeeded.
            QTest::addRow("none, %s", how) << QStringLiteral("none") << pushed << QStringLiteral("icon_success")
                                           << NVLocalized("REQUEST_SUCCEEDED") << QString() << QList<bool>{false};
            QTest::addRow("reply with a message, %s", how)
                << QStringLiteral("message") << pushed << QStringLiteral("icon_success")
                << NVLocalized("REQUEST_SUCCEEDED") << QStringLiteral("Pedido <b>registado</b> com o número 42.")
                << QList<bool>{true};
            QTest::addRow("reply without a message, %s", how)
                << QStringLiteral("plain") << pushed << QStringLiteral("icon_success")
                << NVLocalized("REQUEST_SUCCEEDED") << QString() << QList<bool>{true};
            // The error body carries a message, but the screen is expected to leave the message
            // label empty and show only the general failure text.
            QTest::addRow("error, %s", how) << QStringLiteral("error") << pushed << QStringLiteral("icon_failed")
                                            << NVLocalized("REQUEST_FAILED") << QString() << QList<bool>{false};
        }
    }

    void outcome()
    {
        QFETCH(QString, response);
        QFETCH(bool, pushed);
        QFETCH(QString, icon);
        QFETCH(QString, comment);
        QFETCH(QString, message);
        QFETCH(QList<bool>, answers);

        auto *opener = new Opener;
        // The opener is the root of a navigation controller, so the result can be pushed on top of
        // it or presented over it.
        auto *navigation = new NavigationController(opener);
        m_app->window()->rootViewController()->presentViewController(navigation, false);
        auto *result = new RequestResponseViewController(AppFixture::calls());
        result->setDelegate(opener);
        result->setResponseObject(responseFrom(response));
        if (pushed)
            navigation->pushViewController(result, false);
        else
            opener->presentViewController(result, false);

        QVERIFY(sameImage(result->imageView(), icon));
        QCOMPARE(result->commentLabel()->text(), comment);
        QCOMPARE(result->messageLabel()->text(), message);
        // With plain text format the <b> tags in a server message appear as characters and are not
        // read as markup.
        QCOMPARE(result->messageLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(result->requestButton()->text(), NVLocalized("NEW_REQUEST"));
        // Only a presented screen brings its own bar. A pushed one sits under the navigation
        // controller's bar, so its title is read from the screen and not from the navigation item.
        QCOMPARE(result->ownBar() != nullptr, !pushed);
        QCOMPARE(pushed ? result->title() : result->navigationItem()->title(), NVLocalized("REQUEST_RESPONSE"));
        if (!pushed)
            QCOMPARE(result->ownBar()->geometry(), QRect(0, 0, result->width(), 64));

        // The click first reaches the delegate and then makes the screen leave. Its destruction is
        // deferred, so the pending deletions are flushed before the guarded pointer is checked.
        QPointer<RequestResponseViewController> screen(result);
        QTest::mouseClick(result->requestButton(), Qt::LeftButton);
        QCOMPARE(opener->answers, answers);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(screen.isNull());
        // Both checks hold for either way of showing: a pushed result has been popped off the
        // stack, and a presented one was never on it.
        QCOMPARE(navigation->topViewController(), opener);
        QCOMPARE(opener->presentedViewController(), nullptr);
    }

    void theCloseItemDismissesWithoutTellingTheDelegate()
    {
        auto *opener = new Opener;
        m_app->window()->rootViewController()->presentViewController(new NavigationController(opener), false);
        auto *result = new RequestResponseViewController(AppFixture::calls());
        result->setDelegate(opener);
        // A title set before presenting replaces the default text of the button, which the outcome
        // test expects to be NEW_REQUEST.
        result->setBtnTitle(NVLocalized("OK"));
        opener->presentViewController(result, false);
        QCOMPARE(result->requestButton()->text(), NVLocalized("OK"));

        // The bar may hold tool buttons that are not visible, so those are dropped first; exactly
        // one must remain, the close item.
        QList<QToolButton *> items = result->ownBar()->findChildren<QToolButton *>();
        items.removeIf([](QToolButton *button) { return !button->isVisible(); });
        QCOMPARE(items.size(), 1);
        QTest::mouseClick(items.first(), Qt::LeftButton);
        QCOMPARE(opener->presentedViewController(), nullptr);
        // Closing records nothing at all, whereas pressing the main button without a response
        // would have recorded false.
        QVERIFY(opener->answers.isEmpty());
    }
};

NORVIK_TEST_MAIN(TestRequestResponseViewController)
} // namespace TestRequestResponseViewControllerScope
#include "TestRequestResponseViewController.moc"
