/*
 * Logs a demo customer in, presents the favourites list on a screen of its own and saves two
 * screenshots, one at rest and one with a row held down. The pictures are compared with nothing;
 * the test checks that they could be saved.
 */
#include "FavoritesScreen.h"
#include "app/shell/RootViewController.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestMenuFavoritesGalleryScope {

using namespace DemoCustomers;

using namespace LoginDriver;

// Pictures of the side menu's favourites, to look at.
class TestMenuFavoritesGallery : public AppTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void favourites()
    {
        QVERIFY(logIn(*m_app, maria, mariaPassword));
        auto *screen = new FavoritesScreen;
        CollectionView *collection = screen->collection;
        container(*m_app)->presentViewController(screen, false);
        screen->list->load();
        // Without this wait the first picture could show a loader or an empty list.
        QVERIFY(AppFixture::waitFor([&] { return !hasLoader() && collection->numberOfItemsInSection(0) == 3; }));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("menu-favourites")));
        const QPoint second = collection->rectForItemAtIndexPath(IndexPath(0, 1)).center();
        // The button stays down until the second picture is saved, since the release would end the
        // pressed look.
        QTest::mousePress(collection->viewport(), Qt::LeftButton, {}, second);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("menu-favourites-pressed")));
        QTest::mouseRelease(collection->viewport(), Qt::LeftButton, {}, second);
    }
};

NORVIK_TEST_MAIN(TestMenuFavoritesGallery)
} // namespace TestMenuFavoritesGalleryScope
#include "TestMenuFavoritesGallery.moc"
