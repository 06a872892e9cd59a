/*
 * Walks the payments menu as a signed-in customer against the sandbox server. The tests tap rows
 * by title, go back, and then compare the section sizes, the selected indexes and the cells with
 * the operator tree. The categories show as rows of a single section; inside a category each
 * company has its own section, with its operators below it when unfolded. Tests that need another
 * tree, a slow logo or a failing load set it as a fault on the server before opening the menu,
 * because opening it loads the tree. Logo requests are counted from the server's journal.
 */
#include "app/base/GenericViewController.h"
#include "app/base/NVEmptyView.h"
#include "client/models/payments/PaymentOperatorWrapper.h"
#include "features/payments/cells/PaymentsMenuCell.h"
#include "features/payments/screens/PaymentsMenuViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AlertView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxResponse.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/PaymentsMenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/RemoteImageView.h"
#include "ui/views/TintedImageView.h"

#include <QAction>
#include <QJsonArray>
#include <QLabel>
#include <QTest>

namespace TestPaymentsMenuScope {

using namespace PaymentsMenuDriver;

// Titles of two categories in the sandbox's own tree. Rows are found by title, so these texts must
// match it letter for letter.
const QString services = QStringLiteral("Água, luz e telecomunicações");
const QString state = QStringLiteral("Estado");

// Has no leading slash, the form in which the journal keeps request paths. The same text serves to
// set a fault, to count requests and to extend the base URL.
QString logo(const QString &file)
{
    return QStringLiteral("payments/logos/") + file;
}

// The name doubles as the id, and rows are tapped by name, so the trees built here give each node
// a different one. Without children the node is a leaf.
QJsonObject node(const QString &name, const QString &imageURL, const QJsonArray &children = {})
{
    return {{"id", name}, {"name", name}, {"imageURL", imageURL}, {"children", children}};
}

// The operator list replaced by the stand-in's envelope around the given tree.
void serveTree(AppFixture &app, const QJsonArray &tree)
{
    // A fault can carry a whole reply, so an ordinary successful envelope is passed through it to
    // take the place of the sandbox's own list.
    const SandboxResponse reply = SandboxResponse::envelope(QStringLiteral("ok"), QString(), tree);
    app.server().setFault("GET", QStringLiteral("payments/operators"),
                          {.status = reply.status, .contentType = reply.contentType, .body = reply.body});
}

// Counts requests for logos of whatever name, repeats included. Together with a count per file it
// shows that nothing beyond the expected files was asked.
int logoRequests(AppFixture &app)
{
    int count = 0;
    for (const SandboxRequest &request : app.server().journal())
        count += request.path.startsWith(QStringLiteral("payments/logos/"));
    return count;
}

// At the category level use section 0 and the row as item. Inside a category the section is the
// company, item 0 its own row and items from 1 its operators. Gives null if there is no payments
// cell at that place.
PaymentsMenuCell *cellAt(PaymentsMenuViewController *menu, int section, int item)
{
    return qobject_cast<PaymentsMenuCell *>(menu->collectionView()->cellForItemAtIndexPath(IndexPath(section, item)));
}

// The payments menu: the operator tree level by level, folding, logos, operators without a screen, failures.
class TestPaymentsMenu : public AppTestCase
{
    Q_OBJECT

    PaymentsMenuViewController *openAsMaria()
    {
        // Loads the operator list on the way, so a fault meant for it must be set before this
        // call. The result can be null and is checked by each test.
        return openMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
    }

private Q_SLOTS:
    void categoriesThenFoldedCompanies()
    {
        PaymentsMenuViewController *menu = openAsMaria();
        QVERIFY(menu);
        QCOMPARE(menu->navigationItem()->title(), NVLocalized("MENU_PAYMENTS"));
        QCOMPARE(rowTitles(menu), (QStringList{services, QStringLiteral("Televisão"), state}));
        // Three categories share one section here; after the tap the three companies have one
        // section each, {1, 1, 1}.
        QCOMPARE(sectionSizes(menu), QList<int>{3});
        QCOMPARE(cellAt(menu, 0, 0)->reuseIdentifier(), QString::fromLatin1(PaymentsMenuCell::categoryIdentifier));
        // Kept to compare with the back button later. Taking value(0) gives null for an empty
        // list, which the next check catches.
        QAction *menuButton = menu->navigationItem()->leftBarButtonItems().value(0);
        QVERIFY(menuButton);

        QVERIFY(tapRow(menu, services));
        QCOMPARE(rowTitles(menu), (QStringList{"EDM", "FIPAG Águas", "Vodacom"}));
        QCOMPARE(sectionSizes(menu), (QList<int>{1, 1, 1}));
        // The tapped category is the first row, so its item is 0. Entering a category unfolds no
        // company yet.
        QCOMPARE(menu->selectedCategoryIndex().item(), 0);
        QVERIFY(!menu->selectedCompanyIndex().isValid());
        PaymentsMenuCell *company = cellAt(menu, 0, 0);
        QCOMPARE(company->reuseIdentifier(), QString::fromLatin1(PaymentsMenuCell::itemIdentifier));
        QCOMPARE(company->arrowView()->image(), imageNamed(QStringLiteral("icon-arrow-down")));
        // The back button has taken the side-menu button's place.
        QCOMPARE(menu->navigationItem()->leftBarButtonItems().size(), 1);
        QVERIFY(menu->navigationItem()->leftBarButtonItems().constFirst() != menuButton);
    }

    void foldingAndUnfolding_data()
    {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<int>("unfolded");

        // EDM has two operators, so unfolded its section holds 1 + 2 = 3 rows. A second tap folds
        // it again, and the section of the cleared index reads -1.
        QTest::newRow("unfold") << QStringList{"EDM"} << QList<int>{3, 1, 1} << 0;
        QTest::newRow("fold") << QStringList{"EDM", "EDM"} << QList<int>{1, 1, 1} << -1;
        QTest::newRow("unfold again") << QStringList{"EDM", "EDM", "EDM"} << QList<int>{3, 1, 1} << 0;
        // One company at a time is unfolded: tapping Vodacom, section 2, also folds EDM, which
        // leaves {1, 1, 3}.
        QTest::newRow("A then B") << QStringList{"EDM", "Vodacom"} << QList<int>{1, 1, 3} << 2;
    }
    void foldingAndUnfolding()
    {
        QFETCH(QStringList, taps);
        QFETCH(QList<int>, sizes);
        QFETCH(int, unfolded);

        PaymentsMenuViewController *menu = openAsMaria();
        QVERIFY(menu);
        QVERIFY(tapRow(menu, services));
        for (const QString &company : taps)
            QVERIFY(tapRow(menu, company));
        QCOMPARE(sectionSizes(menu), sizes);
        QCOMPARE(menu->selectedCompanyIndex().section(), unfolded);
        for (int section = 0; section < sizes.size(); ++section) {
            // With unfolded at -1 no section matches, so after a fold each company is expected
            // closed.
            const bool open = section == unfolded;
            PaymentsMenuCell *company = cellAt(menu, section, 0);
            QCOMPARE(company->backgroundColor(), open ? BrandPalette::brandGreen() : QColor(Qt::transparent));
            QCOMPARE(company->arrowView()->image(),
                     imageNamed(open ? QStringLiteral("icon-arrow-up") : QStringLiteral("icon-arrow-down")));
            // Asks for visibility within the cell, so the answer does not depend on whether the
            // cell or its window is on the screen.
            QVERIFY(company->logoView()->isVisibleTo(company));
        }
        if (unfolded >= 0) {
            // Item 1 is the first operator below the company. Operator rows differ from company
            // rows by a white background, no logo and an arrow to the right.
            PaymentsMenuCell *operatorRow = cellAt(menu, unfolded, 1);
            QCOMPARE(operatorRow->backgroundColor(), QColor(Qt::white));
            QVERIFY(!operatorRow->logoView()->isVisibleTo(operatorRow));
            QCOMPARE(operatorRow->arrowView()->image(), imageNamed(QStringLiteral("icon-arrow-right-template")));
        }
    }

    void companyWithoutOperatorsUnfoldsAlone()
    {
        serveTree(*m_app,
                  {node(QStringLiteral("Categoria"), QString(),
                        {node(QStringLiteral("Sem operadores"), QString()),
                         node(QStringLiteral("Outra"), QString(), {node(QStringLiteral("Operador"), {})})})});
        PaymentsMenuViewController *menu = openAsMaria();
        QVERIFY(menu);
        QVERIFY(tapRow(menu, QStringLiteral("Categoria")));
        QVERIFY(tapRow(menu, QStringLiteral("Sem operadores")));
        // The section keeps its one row, so the size cannot tell that the company is unfolded; the
        // selected index and the arrow do.
        QCOMPARE(sectionSizes(menu), (QList<int>{1, 1}));
        QCOMPARE(menu->selectedCompanyIndex().section(), 0);
        QCOMPARE(cellAt(menu, 0, 0)->arrowView()->image(), imageNamed(QStringLiteral("icon-arrow-up")));
        QVERIFY(tapRow(menu, QStringLiteral("Outra")));
        // The other company has one operator, so unfolding it gives 1 + 1 = 2 rows.
        QCOMPARE(sectionSizes(menu), (QList<int>{1, 2}));
    }

    void backClearsBothIndexes()
    {
        PaymentsMenuViewController *menu = openAsMaria();
        QVERIFY(menu);
        QVERIFY(tapRow(menu, services));
        QVERIFY(tapRow(menu, QStringLiteral("EDM")));
        // Goes back with a company still unfolded, so that there are two indexes to clear. One
        // left behind would show in the section sizes or in the next category.
        QVERIFY(tapBack(menu));
        QVERIFY(!menu->selectedCategoryIndex().isValid());
        QVERIFY(!menu->selectedCompanyIndex().isValid());
        QCOMPARE(sectionSizes(menu), QList<int>{3});
        QCOMPARE(cellAt(menu, 0, 0)->reuseIdentifier(), QString::fromLatin1(PaymentsMenuCell::categoryIdentifier));
        // The side-menu button is back: it opens the menu, and closes it again.
        QVERIFY(MenuDriver::openMenu(*m_app));
        menu->navigationItem()->leftBarButtonItems().constFirst()->trigger();
        // The side menu may take a moment to close, so its state is waited for and not read at
        // once.
        QVERIFY(AppFixture::waitFor([&] { return !MenuDriver::isMenuOpen(*m_app); }));

        QVERIFY(tapRow(menu, state));
        QCOMPARE(rowTitles(menu),
                 (QStringList{"Ministério da Economia e Finanças", "Balcão Único e Segurança Social"}));
        // Both companies of the other category start folded, although one was unfolded in the
        // category visited before.
        QCOMPARE(sectionSizes(menu), (QList<int>{1, 1}));
    }

    // Each logo is asked once per tree, also when its row shows again while it loads; an empty logo address and
    // one that is not a URL ask nothing.
    void eachLogoAskedOnce()
    {
        SandboxFault slow;
        // The delay keeps EDM's logo loading while the test goes back and enters the category
        // again, so its row shows a second time with the first request still open.
        slow.delayMs = 300;
        m_app->server().setFault("GET", logo(QStringLiteral("edm.png")), slow);
        PaymentsMenuViewController *menu = openAsMaria();
        QVERIFY(menu);
        QVERIFY(tapRow(menu, services));
        QVERIFY(tapBack(menu));
        QVERIFY(tapRow(menu, services));
        // Unfold, fold, unfold: the operator rows show twice, and their logos must still be asked
        // just once.
        QVERIFY(tapRow(menu, QStringLiteral("EDM")));
        QVERIFY(tapRow(menu, QStringLiteral("EDM")));
        QVERIFY(tapRow(menu, QStringLiteral("EDM")));
        QVERIFY(AppFixture::waitForRequestsDone());
        // Three categories, EDM and its two operators make six files. The operators' logos are
        // loaded although their rows keep the logo view hidden.
        const QStringList asked{"servicos.png", "televisao.png",   "estado.png",
                                "edm.png",      "edm-factura.png", "credelec.png"};
        for (const QString &file : asked)
            QVERIFY2(m_app->requestsTo(logo(file)) == 1, qPrintable(file));
        // With one request per listed file, a total of six leaves no room for a request to another
        // logo.
        QCOMPARE(logoRequests(*m_app), asked.size());

        // The images are kept in the tree's nodes, not in the cells, which is how a row shown
        // again can find its logo without asking.
        const auto companies = menu->items().constFirst()->children;
        QVERIFY(!companies.at(0)->image.isNull());
        QVERIFY(companies.at(1)->image.isNull());             // no address: nothing shown, nothing kept
        QCOMPARE(companies.at(2)->image.size(), QSize(1, 1)); // not a URL: the clear image
        QCOMPARE(cellAt(menu, 0, 0)->logoView()->image(), companies.at(0)->image);
        // No address and not a URL show one placeholder alike: the name's first letter on a light disc.
        for (int section : {1, 2}) {
            RemoteImageView *placeholder = cellAt(menu, section, 0)->logoView();
            // The view holds no image in either case, even though the third company's node keeps a
            // 1 by 1 one. The placeholder is painted, so it has to be grabbed to be checked.
            QVERIFY(placeholder->image().isNull());
            const QImage shown = placeholder->grab().toImage();
            // Samples the middle column near the top edge, where the disc shows and the letter in
            // the centre does not reach.
            QCOMPARE(shown.pixelColor(shown.width() / 2, 3), BrandPalette::lightGreen());
        }
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("payments-menu-logo-placeholders")));

        // The same walk once more, now with the images loaded: the total must stay at six.
        QVERIFY(tapBack(menu));
        QVERIFY(tapRow(menu, services));
        QVERIFY(tapRow(menu, QStringLiteral("EDM")));
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(logoRequests(*m_app), asked.size());
    }

    // A logo elsewhere than below the base URL is never asked, and one that fails is asked once: the clear image
    // stands in for both.
    void unreachableLogosStayClear()
    {
        const QString base = m_app->server().baseUrl().toString();
        const int port = m_app->server().baseUrl().port();
        // The same address with another scheme, and below with the next port, so 5000 would become
        // 5001. Each differs from the base URL in that one respect.
        const QString plain = QString(base).replace(QStringLiteral("https:"), QStringLiteral("http:"));
        const QString otherServer = QString(base).replace(QString::number(port), QString::number(port + 1));
        // Four categories, so their logos come up together on the first level. Each uses a file of
        // its own, so the counts show which address was asked.
        serveTree(*m_app,
                  {node(QStringLiteral("Segura"), base + logo(QStringLiteral("servicos.png")),
                        {node(QStringLiteral("Empresa"), QString())}),
                   node(QStringLiteral("Sem TLS"), plain + logo(QStringLiteral("edm.png"))),
                   node(QStringLiteral("Outro servidor"), otherServer + logo(QStringLiteral("jue.png"))),
                   node(QStringLiteral("Em falta"), base + logo(QStringLiteral("missing.gif")))});
        PaymentsMenuViewController *menu = openAsMaria();
        QVERIFY(menu);
        // Entering a category and going back shows the four rows a second time, which would bring
        // a second request for the failed logo if its failure were not remembered.
        QVERIFY(tapRow(menu, QStringLiteral("Segura")));
        QVERIFY(tapBack(menu));
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->requestsTo(logo(QStringLiteral("servicos.png"))), 1);
        QCOMPARE(m_app->requestsTo(logo(QStringLiteral("missing.gif"))), 1);
        // The two counted above are the whole total, so the plain address and the one on another
        // port brought no request.
        QCOMPARE(logoRequests(*m_app), 2);
        // In the order of the tree: the logo that loaded, then the clear 1 by 1 image for the
        // three that did not.
        const QList<QSize> sizes{QSize(96, 96), QSize(1, 1), QSize(1, 1), QSize(1, 1)};
        for (int item = 0; item < sizes.size(); ++item)
            QCOMPARE(menu->items().at(item)->image.size(), sizes.at(item));
    }

    void unavailableOperators_data()
    {
        // The titles to tap from the category through the company to the operator; the last tap is
        // the one that raises the alert.
        QTest::addColumn<QStringList>("road");
        QTest::newRow("FIPAG Factura") << QStringList{services, "FIPAG Águas", "FIPAG Factura"};
        QTest::newRow("Documento DLI") << QStringList{state, "Ministério da Economia e Finanças", "Documento DLI"};
        QTest::newRow("Taxas municipais")
            << QStringList{state, "Ministério da Economia e Finanças", "Taxas municipais"};
    }
    void unavailableOperators()
    {
        QFETCH(QStringList, road);
        PaymentsMenuViewController *menu = openAsMaria();
        QVERIFY(menu);
        for (const QString &name : road)
            QVERIFY(tapRow(menu, name));
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert),
                 (QStringList{GenericViewController::appName(), NVLocalized("Payments.Operator.Unavailable")}));
        QCOMPARE(alert->buttonTitleAtIndex(0), NVLocalized("Generic.OK"));
        // The menu is still in front, so the tap opened no payment screen.
        QCOMPARE(MenuDriver::frontScreen(*m_app), menu);
        // Closed without animation, so the next tap does not meet an alert that is still going
        // away.
        alert->dismissWithClickedButtonIndex(0, false);
        // The menu takes taps again: the operator's company folds.
        QVERIFY(tapRow(menu, road.at(1)));
        QVERIFY(!menu->selectedCompanyIndex().isValid());
    }

    void failedOrEmptyLoad_data()
    {
        // An empty message means that the exact text is not fixed, just that there is one. The
        // retry column tells a failure, which offers the button, from a successful reply with
        // nothing in it, which does not.
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("retry");

        const SandboxResponse refused =
            SandboxResponse::failure(500, QStringLiteral("error"), QStringLiteral("Serviço indisponível."));
        QTest::newRow("server's message")
            << SandboxFault{.status = refused.status, .contentType = refused.contentType, .body = refused.body}
            << QStringLiteral("Serviço indisponível.") << true;
        QTest::newRow("dropped connection") << SandboxFault{.dropConnection = true} << QString() << true;
        const SandboxResponse empty = SandboxResponse::envelope(QStringLiteral("ok"), QString(), QJsonArray());
        QTest::newRow("empty tree") << SandboxFault{.status = empty.status,
                                                    .contentType = empty.contentType,
                                                    .body = empty.body}
                                    << QString() << false;
    }
    // No section; a failure shows the reason in the empty state, and its retry loads the tree.
    void failedOrEmptyLoad()
    {
        QFETCH(SandboxFault, fault);
        QFETCH(QString, message);
        QFETCH(bool, retry);

        m_app->server().setFault("GET", QStringLiteral("payments/operators"), fault);
        PaymentsMenuViewController *menu = openAsMaria();
        QVERIFY(menu);
        CollectionView *list = menu->collectionView();
        QCOMPARE(list->numberOfSections(), 0);
        QVERIFY(list->isEmptyDataSetVisible());
        NVEmptyView *empty = menu->emptyView();
        QCOMPARE(empty->emptyButton()->isVisibleTo(empty), retry);
        // For the empty tree there is no button to press, so the test ends here.
        if (!retry)
            return;
        if (message.isEmpty())
            QVERIFY(!empty->emptyLabel()->text().isEmpty());
        else
            QCOMPARE(empty->emptyLabel()->text(), message);

        // The faults go first, or the retry would meet the same failure again.
        m_app->server().clearFaults();
        QTest::mouseClick(empty->emptyButton(), Qt::LeftButton);
        // The categories share one section, so a count of 1 means that the tree has arrived. The
        // titles are read after the loader has gone.
        QVERIFY(AppFixture::waitFor([&] { return list->numberOfSections() == 1; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(rowTitles(menu), (QStringList{services, QStringLiteral("Televisão"), state}));
        QVERIFY(!list->isEmptyDataSetVisible());
    }
};

NORVIK_TEST_MAIN(TestPaymentsMenu)
} // namespace TestPaymentsMenuScope
#include "TestPaymentsMenu.moc"
