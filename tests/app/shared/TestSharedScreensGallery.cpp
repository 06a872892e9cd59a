/*
 * Saves pictures of the shared screens in fixed states: the alerts, a detail with tabs, the two
 * request results and an open floating menu. Each test presents its screen over the window's root
 * without animation, fills it and saves the whole window under a name of its own. Only the detail
 * goes through the server; the other screens show texts written here. Beyond the saving itself
 * little is checked, since the pictures are meant to be judged by eye.
 */
#include "app/base/GenericViewController.h"
#include "app/shared/FloatingMenuButton.h"
#include "app/shared/GenericAlert.h"
#include "app/shared/GenericDetailViewController.h"
#include "app/shared/RequestResponseViewController.h"
#include "client/core/Service.h"
#include "client/models/accounts/GenericDetailWrapper.h"
#include "platform/Error.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "sandbox/DataFileRoutes.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/style/BrandPalette.h"

#include <QJsonObject>
#include <QLabel>
#include <QTest>

namespace TestSharedScreensGalleryScope {

// Fetches one detail sample. Its path has to match the route added in initCase, with the case id
// in the place of {caseId}, and the request carries a token, so a login must come first.
class GenericDetailCaseService : public Service
{
public:
    explicit GenericDetailCaseService(const QString &caseId)
        : Service({.path = path(u"samples/genericDetail/%1", caseId),
                   .token = true,
                   .keyPath = QStringLiteral("data"),
                   .model = modelClass<GenericDetailWrapper>()})
    {
    }
};

// A summary screen as the approvals show in the body-controller dialog.
class SummaryScreen : public ViewController
{
public:
    SummaryScreen()
    {
        View::setBackgroundColor(this, BrandPalette::lightBackground());
        QLabel *text = View::plainLabel(this, 15, BrandPalette::brandGreen());
        text->setText(QStringLiteral("3 operações seleccionadas\nTotal: 12.500,00 MZN"));
        text->setAlignment(Qt::AlignCenter);
        // The label measures 300 by 100, the same as the body size passed to the alert that hosts
        // this screen, so the text is centred in the whole body. Change both together.
        text->setGeometry(0, 0, 300, 100);
    }
};

// Pictures of the shared screens for a person to look at.
class TestSharedScreensGallery : public AppTestCase
{
    Q_OBJECT

    GenericViewController *presentTitledScreen()
    {
        // The screen is wrapped in a navigation controller, which gives it a bar for its title.
        // The inner screen is returned, because the alerts and the floating menu are attached to
        // it and not to the controller.
        auto *screen = new GenericViewController(AppFixture::calls());
        screen->setTitle(QStringLiteral("Transferências"));
        QLabel *text = View::plainLabel(screen, 16, Qt::black);
        text->setText(QStringLiteral("Conta à Ordem\n00012345678901\n\nSaldo disponível\n120.430,50 MZN"));
        text->setGeometry(20, 20, 335, 140);
        m_app->window()->rootViewController()->presentViewController(new NavigationController(screen), false);
        return screen;
    }

    // The picture is taken before the alerts are closed, and closing them here keeps one dialog
    // from showing up in the picture of the next. A failed save leaves this function at once, so
    // the end of the case closes alerts as well.
    void shoot(const QString &name)
    {
        QVERIFY(saveScreenshot(m_app->window(), name));
        GenericAlert::closeSessionAlerts();
    }

protected:
    void initCase() override
    {
        const QList<DataFileRoute> rows{{"GET", QStringLiteral("samples/genericDetail/{caseId}"),
                                         QStringLiteral("shared/generic-detail-cases.json")}};
        m_app->server().addRoutes(
            std::make_unique<DataFileRoutes>(m_app->sandbox().sharedBank(), m_app->server().dataDirectory(), rows));
    }
    void cleanupCase() override { GenericAlert::closeSessionAlerts(); }

private Q_SLOTS:
    void alerts()
    {
        // One host screen serves all six dialogs in turn, which works because each call to shoot
        // clears the dialog it has just saved.
        GenericViewController *screen = presentTitledScreen();
        GenericAlert::showSimpleAlertIn(screen, QStringLiteral("Aviso"),
                                        QStringLiteral("A sua transferência foi agendada para amanhã."));
        shoot(QStringLiteral("shared-alert-ok"));
        GenericAlert::showQueryInViewController(screen, QStringLiteral("Favoritos"),
                                                QStringLiteral("Deseja apagar este favorito?"), {});
        shoot(QStringLiteral("shared-alert-query"));
        GenericAlert::showAlertInViewController(screen, 0, QStringLiteral("Tema 0"),
                                                QStringLiteral("Um diálogo com cabeçalho e botão de fechar."),
                                                Qt::black, {QStringLiteral("OK")}, {});
        shoot(QStringLiteral("shared-alert-theme0"));
        // The same call as for theme 0, with 1 as the theme and two buttons instead of one, so the
        // two pictures can be compared side by side.
        GenericAlert::showAlertInViewController(screen, 1, QStringLiteral("Tema 1"),
                                                QStringLiteral("Um diálogo sem botão de fechar."), Qt::black,
                                                {QStringLiteral("Generic.Cancel"), QStringLiteral("OK")}, {});
        shoot(QStringLiteral("shared-alert-theme1"));
        GenericAlert::displayFailureAlertInVC(screen, QString(), {});
        shoot(QStringLiteral("shared-alert-failure"));
        // This overload takes the size of the body and a view controller to fill it, in place of a
        // message text.
        GenericAlert::showAlertInViewController(screen, QSize(300, 100), nullptr, QStringLiteral("Resumo"), 1,
                                                new SummaryScreen,
                                                {QStringLiteral("Generic.Cancel"), QStringLiteral("Generic.YES")}, {});
        shoot(QStringLiteral("shared-alert-body-controller"));
    }

    void genericDetailWithThreeTabs()
    {
        // The login is done in this test alone, as no other one here sends a request.
        QVERIFY(SandboxFixture::logIn(DemoCustomers::maria, DemoCustomers::mariaPassword));
        auto *screen = new GenericDetailViewController(AppFixture::calls());
        screen->setTitle(QStringLiteral("Detalhe"));
        m_app->window()->rootViewController()->presentViewController(new NavigationController(screen), false);
        const CallOutcome outcome =
            callThrough(std::make_shared<GenericDetailCaseService>(QStringLiteral("three-groups")));
        const auto detail = outcome.model<GenericDetailWrapper>();
        // A call that gives no model ends the test here, before a null wrapper could reach the
        // screen.
        QVERIFY(detail);
        screen->setWrapper(detail);
        // The list was already on display before the wrapper arrived, so it has to be told to read
        // its rows again.
        screen->collectionView()->reloadData();
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("shared-generic-detail-tabs")));
    }

    void resultScreens()
    {
        auto *opener = new GenericViewController(AppFixture::calls());
        opener->setTitle(QStringLiteral("Pedido de cheques"));
        auto *navigation = new NavigationController(opener);
        m_app->window()->rootViewController()->presentViewController(navigation, false);
        auto *success = new RequestResponseViewController(AppFixture::calls());
        // The response is built by hand in the form the screen takes from a real call: a JSON
        // value inside a variant, with the text to show under "message".
        success->setResponseObject(QVariant::fromValue(QJsonValue(QJsonObject{
            {QStringLiteral("code"), QStringLiteral("ok")},
            {QStringLiteral("message"), QStringLiteral("O seu pedido de livro de cheques foi registado.")}})));
        navigation->pushViewController(success, false);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("shared-result-success-pushed")));

        // The failure is presented over the navigation controller's content while the success
        // screen is still on the stack. Together the two pictures show both ways in: pushed under
        // the shared bar, and presented with a bar of its own.
        auto *failure = new RequestResponseViewController(AppFixture::calls());
        failure->setResponseObject(QVariant::fromValue(Error(QStringLiteral("Sandbox"), 500, QStringLiteral("x"))));
        opener->presentViewController(failure, false);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("shared-result-failure-presented")));
    }

    void floatingMenuOpen()
    {
        GenericViewController *screen = presentTitledScreen();
        auto *menu = new FloatingMenuButton(screen);
        // An offset of 64 for a button of 44 leaves a margin of 20 at the right and at the bottom:
        // on a screen 375 wide it runs from x = 311 to 355.
        menu->setGeometry(screen->width() - 64, screen->height() - 64, 44, 44);
        View::setBackgroundColor(menu, BrandPalette::brandGreen());
        menu->setDelegate(screen);
        // Each entry is a map with an icon name and a title. The entries are set before the click,
        // which opens the menu with them.
        menu->setItems({{{QStringLiteral("icon"), QStringLiteral("icon_success")},
                         {QStringLiteral("name"), QStringLiteral("Aprovar")}},
                        {{QStringLiteral("icon"), QStringLiteral("icon_failed")},
                         {QStringLiteral("name"), QStringLiteral("Rejeitar")}},
                        {{QStringLiteral("icon"), QStringLiteral("icon_user")},
                         {QStringLiteral("name"), QStringLiteral("Limpar selecção")}}});
        // A child widget added to a parent that is already visible stays hidden until it is shown,
        // so without this call the button would be absent from the picture.
        menu->show();
        menu->click();
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("shared-floating-menu-open")));
    }
};

NORVIK_TEST_MAIN(TestSharedScreensGallery)
} // namespace TestSharedScreensGalleryScope
#include "TestSharedScreensGallery.moc"
