#include "FavoritesScreen.h"
#include "app/menu/MenuFavoritesCell.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/RootViewController.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxFault.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/TestRegistry.h"
#include "ui/style/BrandPalette.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

namespace TestMenuFavoritesListScope {

using namespace DemoCustomers;

using namespace LoginDriver;

SandboxFault failing()
{
    SandboxFault fault;
    fault.status = 500;
    return fault;
}

// Holds the route's own reply back a little, so that a test can act while the request runs.
SandboxFault delayed()
{
    SandboxFault fault;
    fault.delayMs = 200;
    return fault;
}

// The side menu's favourites: listing, deleting without confirmation, reordering on screen only.
class TestMenuFavoritesList : public AppTestCase
{
    Q_OBJECT

    QPointer<FavoritesScreen> m_screen;

    // maria.santos logged in, her favourites loaded on a screen over the container; the journal emptied.
    bool showFavorites()
    {
        if (!logIn(*m_app, maria, mariaPassword))
            return false;
        m_screen = new FavoritesScreen;
        container(*m_app)->presentViewController(m_screen, false);
        m_screen->list->load();
        const bool loaded = AppFixture::waitFor([&] { return !hasLoader() && shown().size() == 3; });
        m_app->server().clearJournal();
        return loaded;
    }

    MenuFavoritesCell *cell(int item) const
    {
        return static_cast<MenuFavoritesCell *>(m_screen->collection->cellForItemAtIndexPath(IndexPath(0, item)));
    }

    // The aliases on screen, top to bottom.
    QStringList shown() const
    {
        QStringList aliases;
        for (int item = 0; item < m_screen->collection->numberOfItemsInSection(0); ++item) {
            MenuFavoritesCell *itemCell = cell(item);
            aliases.append(itemCell && itemCell->isVisible() ? itemCell->nameLabel()->text() : QString());
        }
        return aliases;
    }

    QStringList requests() const
    {
        // The front screen's own requests (home, its picture) may come in between.
        QStringList sent;
        for (const SandboxRequest &request : m_app->server().journal()) {
            if (request.path.startsWith(u"favorites"))
                sent.append(QString::fromLatin1(request.method) + u' ' + request.path);
        }
        return sent;
    }

    QPoint centreOf(int item) const
    {
        return m_screen->collection->rectForItemAtIndexPath(IndexPath(0, item)).center()
            - m_screen->collection->contentOffset();
    }

private Q_SLOTS:
    void listsTheFavouritesByAlias()
    {
        QVERIFY(showFavorites());
        QCOMPARE(shown(), QStringList({"Mesada da Ana", "Luz de casa", "Poupança mensal"}));
        const int width = m_screen->collection->viewport()->width();
        // The first row right under the header, as in menu mode.
        QCOMPARE(cell(0)->geometry(), QRect(10, 10, width - 90, 40));
        QCOMPARE(cell(1)->geometry().top(), 10 + 40 + 20);
    }

    void deletesWithoutConfirmationAndLoadsAgain()
    {
        QVERIFY(showFavorites());
        QTest::mouseClick(cell(1)->deleteBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return !hasLoader() && shown().size() == 2; }));
        QCOMPARE(requests(), QStringList({"DELETE favorites/F1002", "GET favorites"}));
        QCOMPARE(shown(), QStringList({"Mesada da Ana", "Poupança mensal"}));
        QVERIFY(alerts().isEmpty());
    }

    void failedDeleteKeepsTheList()
    {
        QVERIFY(showFavorites());
        m_app->server().setFault("DELETE", QStringLiteral("favorites/F1002"), failing());
        QTest::mouseClick(cell(1)->deleteBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return !requests().isEmpty() && !hasLoader(); }));
        QCOMPARE(requests(), QStringList{"DELETE favorites/F1002"});
        QCOMPARE(shown(), QStringList({"Mesada da Ana", "Luz de casa", "Poupança mensal"}));
        // The list takes deletes again.
        m_app->server().clearFaults();
        QTest::mouseClick(cell(1)->deleteBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return !hasLoader() && shown().size() == 2; }));
    }

    // The bank deletes the favourite and its reply is lost: the app asks the bank's favourites and shows them, the
    // deleted one gone, told as confirmed. When that question is lost too, the customer reads that nobody could
    // confirm it, and "Tentar novamente" asks again; the list then shows the bank's favourites, with the deleted one
    // gone or, when the deletion never reached the bank, still there.
    void aDeletionWhoseReplyIsLostShowsTheBanksFavourites_data()
    {
        QTest::addColumn<bool>("reached");
        QTest::addColumn<bool>("checkLostToo");
        QTest::newRow("the reply lost") << true << false;
        QTest::newRow("the check lost too") << true << true;
        QTest::newRow("never reached, the check lost too") << false << true;
    }
    void aDeletionWhoseReplyIsLostShowsTheBanksFavourites()
    {
        QFETCH(bool, reached);
        QFETCH(bool, checkLostToo);
        QVERIFY(showFavorites());
        m_app->server().setFault("DELETE", QStringLiteral("favorites/F1002"),
                                 reached ? SandboxFault{.dropReply = true} : SandboxFault{.dropConnection = true});
        if (checkLostToo)
            m_app->server().setFault("GET", QStringLiteral("favorites"), {.dropConnection = true});
        QTest::mouseClick(cell(1)->deleteBtn(), Qt::LeftButton);
        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        // The bank's favourites asked once the deletion's answer was lost (a lost GET Qt itself sends again).
        QCOMPARE(requests().mid(0, 2), QStringList({"DELETE favorites/F1002", "GET favorites"}));
        QCOMPARE(requests().count(u"DELETE favorites/F1002"), 1);
        const QString answer =
            NVLocalized(reached ? "Outcome.Favourite.Delete.Done.Msg" : "Outcome.Favourite.Delete.NotDone.Msg");
        if (checkLostToo) {
            QCOMPARE(alertTexts(alert).value(1), NVLocalized("Outcome.Favourite.Delete.Unconfirmed.Msg"));
            QCOMPARE(shown(), QStringList({"Mesada da Ana", "Luz de casa", "Poupança mensal"}));
            m_app->server().clearFaults();
            QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
            QVERIFY(AppFixture::waitFor([&alert, &answer] {
                alert = alerts().value(0);
                return alert && alertTexts(alert).value(1) == answer;
            }));
        }
        QCOMPARE(alertTexts(alert).value(1), answer);
        const QStringList held = reached ? QStringList({"Mesada da Ana", "Poupança mensal"})
                                         : QStringList({"Mesada da Ana", "Luz de casa", "Poupança mensal"});
        QVERIFY(AppFixture::waitFor([&] { return !hasLoader() && shown() == held; }));
        QCOMPARE(requests().count(u"DELETE favorites/F1002"), 1);
        alert->dismissWithClickedButtonIndex(0, false);
        // The list takes deletes again.
        QTest::mouseClick(cell(1)->deleteBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return !hasLoader() && shown().size() == held.size() - 1; }));
    }

    void failedLoadShowsAnEmptyList()
    {
        QVERIFY(showFavorites());
        m_app->server().setFault("GET", QStringLiteral("favorites"), failing());
        m_screen->list->load();
        QVERIFY(AppFixture::waitFor([&] { return !requests().isEmpty() && !hasLoader(); }));
        QCOMPARE(m_screen->collection->numberOfItemsInSection(0), 0);
        QCOMPARE(m_screen->collection->visibleCells().size(), 0);
    }

    void dragReordersTheScreenOnly()
    {
        QVERIFY(showFavorites());
        QWidget *viewport = m_screen->collection->viewport();
        const QPoint from = centreOf(0);
        const QPoint to = centreOf(2);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(viewport, from + (to - from) * step / 4);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        QCOMPARE(shown(), QStringList({"Luz de casa", "Poupança mensal", "Mesada da Ana"}));
        QCOMPARE(requests(), QStringList());
        // The next load shows the server's order again.
        m_screen->list->load();
        QVERIFY(AppFixture::waitFor([&] { return !hasLoader() && shown().size() == 3; }));
        QCOMPARE(shown(), QStringList({"Mesada da Ana", "Luz de casa", "Poupança mensal"}));
    }

    void secondDeleteWhileOneRunsSendsNothing()
    {
        QVERIFY(showFavorites());
        m_app->server().setFault("DELETE", QStringLiteral("favorites/F1002"), delayed());
        QTest::mouseClick(cell(1)->deleteBtn(), Qt::LeftButton);
        QTest::mouseClick(cell(2)->deleteBtn(), Qt::LeftButton);
        QTest::mouseClick(cell(1)->deleteBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return !hasLoader() && shown().size() == 2; }));
        QCOMPARE(requests(), QStringList({"DELETE favorites/F1002", "GET favorites"}));
        QCOMPARE(shown(), QStringList({"Mesada da Ana", "Poupança mensal"}));
    }

    void replyOfAnEndedSessionChangesNothing()
    {
        QVERIFY(showFavorites());
        m_app->server().setFault("GET", QStringLiteral("favorites"), delayed());
        m_screen->list->load();
        NVSessionManager::sharedManager()->endSession();
        // A later call on the same delayed route ends after the list's reply has come back.
        SandboxFixture::call("GET", QStringLiteral("favorites"));
        QCOMPARE(requests(), QStringList({"GET favorites", "GET favorites"}));
        QCOMPARE(shown(), QStringList());
    }

    void pressHighlightsInDarkGreen()
    {
        QVERIFY(showFavorites());
        QWidget *viewport = m_screen->collection->viewport();
        QCOMPARE(cell(0)->backgroundColor(), BrandPalette::lightGreen());
        QTest::mousePress(viewport, Qt::LeftButton, {}, centreOf(0));
        QCOMPARE(cell(0)->backgroundColor(), BrandPalette::brandGreen());
        QCOMPARE(cell(0)->nameLabel()->palette().color(QPalette::WindowText), BrandPalette::lightBackground());
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, centreOf(0));
        QCOMPARE(cell(0)->backgroundColor(), BrandPalette::lightGreen());
        QCOMPARE(cell(0)->nameLabel()->palette().color(QPalette::WindowText), BrandPalette::brandGreen());
        // Choosing one opens nothing and sends nothing.
        QCOMPARE(container(*m_app)->presentedViewController(), m_screen.data());
        QCOMPARE(requests(), QStringList());
    }
};

NORVIK_TEST_MAIN(TestMenuFavoritesList)
} // namespace TestMenuFavoritesListScope
#include "TestMenuFavoritesList.moc"
