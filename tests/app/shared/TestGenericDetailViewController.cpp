/*
 * Feeds the generic detail screen with replies fetched from the test server and compares what its
 * list shows, row by row, as flat strings. The case setup routes the sample paths to a JSON file,
 * and a hook logs a customer in, since the requests carry a token. A test presents the screen,
 * fetches a case by its id, hands over the decoded wrapper and reloads the list before reading any
 * cell. The tab tests go on to click the strip in row 0 and load a second reply into the same
 * screen, to see which tab index survives.
 */
#include "app/shared/GenericDetailViewController.h"
#include "client/core/Service.h"
#include "client/models/accounts/GenericDetailWrapper.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/Window.h"
#include "sandbox/DataFileRoutes.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/TestRegistry.h"
#include "ui/cells/GenericDateCell.h"
#include "ui/cells/GenericHeaderCell.h"
#include "ui/cells/GenericNumberCell.h"
#include "ui/cells/GenericTabSelectorCell.h"
#include "ui/cells/GenericValueCell.h"
#include "ui/controls/ZELTabSelector.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

namespace TestGenericDetailViewControllerScope {

// The {caseId} part stands where the service below fills in %1, so the route pattern and the
// service path have to change together.
const QString casesPattern = QStringLiteral("samples/genericDetail/{caseId}");

// A detail document of the stand-in's fixture table, as the detail screens' requests ask for theirs.
class GenericDetailCaseService : public Service
{
public:
    // The wrapper is decoded from the "data" member of the reply, not from its root, so a fixture
    // entry without that member gives the screen nothing to show.
    explicit GenericDetailCaseService(const QString &caseId)
        : Service({.path = path(QStringLiteral("samples/genericDetail/%1"), caseId),
                   .token = true,
                   .keyPath = QStringLiteral("data"),
                   .model = modelClass<GenericDetailWrapper>()})
    {
    }
};

// What a row shows: "value|label|text|height", "number|...", "date|...", "header|...", or "tabs|titles|height".
QString describe(CollectionView *list, int row)
{
    // A row without a cell becomes a text of its own, so the comparison fails with a readable
    // difference instead of a null pointer being followed.
    CollectionViewCell *cell = list->cellForItemAtIndexPath(IndexPath(0, row));
    if (!cell)
        return QStringLiteral("no cell");
    // The height comes from the list's layout and not from the cell widget, so the last field of
    // each string checks the size that the list gives the row, such as 75 for a value and 65 for
    // the tab strip.
    const QString height = QString::number(list->rectForItemAtIndexPath(IndexPath(0, row)).height());
    // The class of the cell selects the prefix. Each cast gives null for another class and the
    // chain falls through, so a cell class derived from one tested here would have to be tried
    // before its base.
    if (auto *strip = qobject_cast<GenericTabSelectorCell *>(cell)) {
        QStringList titles;
        // Titles are joined in tab order: three tabs of height 65 read
        // "tabs|Conta,Titulares,Saldos|65".
        for (qint64 i = 0; i < strip->tabSelector()->numberOfTabs(); ++i)
            titles.append(strip->tabSelector()->titleAtIndex(i));
        return QStringLiteral("tabs|") + titles.join(u',') + u'|' + height;
    }
    if (auto *header = qobject_cast<GenericHeaderCell *>(cell))
        return QStringList{QStringLiteral("header"), header->lineLabel()->text(), header->lineValue()->text(), height}
            .join(u'|');
    if (auto *value = qobject_cast<GenericValueCell *>(cell))
        return QStringList{QStringLiteral("value"), value->lineLabel()->text(), value->lineValue()->text(), height}
            .join(u'|');
    if (auto *date = qobject_cast<GenericDateCell *>(cell))
        return QStringList{QStringLiteral("date"), date->lineLabel()->text(), date->lineDate()->text(), height}.join(
            u'|');
    if (auto *number = qobject_cast<GenericNumberCell *>(cell))
        return QStringList{QStringLiteral("number"), number->lineLabel()->text(), number->lineNumber()->text(), height}
            .join(u'|');
    return QStringLiteral("unknown cell");
}

// The row count is taken from the list itself, so an extra or absent row changes the length of the
// result and fails the comparison too. Only section 0 is read.
QStringList describeAll(GenericDetailViewController *screen)
{
    QStringList rows;
    CollectionView *list = screen->collectionView();
    for (int row = 0; row < list->numberOfItemsInSection(0); ++row)
        rows.append(describe(list, row));
    return rows;
}

// Finds a tab's button by its position among the direct children of the strip's content view, so
// it relies on the buttons being added in tab order. The result is null when row 0 is no tab strip
// or the index is out of range.
QAbstractButton *tab(GenericDetailViewController *screen, int index)
{
    auto *strip = qobject_cast<GenericTabSelectorCell *>(screen->collectionView()->cellForItemAtIndexPath({0, 0}));
    return strip
        ? strip->tabSelector()->contentView()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly).value(index)
        : nullptr;
}

// The generic detail screen on replies of the stand-in's fixture table: rows, cells, sizes, tabs and currency.
class TestGenericDetailViewController : public AppTestCase
{
    Q_OBJECT

    GenericDetailViewController *presentScreen()
    {
        auto *screen = new GenericDetailViewController(AppFixture::calls());
        m_app->window()->rootViewController()->presentViewController(screen, false);
        return screen;
    }

    // The reply of the case, decoded by the client.
    static std::shared_ptr<GenericDetailWrapper> reply(const QString &caseId)
    {
        return callThrough(std::make_shared<GenericDetailCaseService>(caseId)).model<GenericDetailWrapper>();
    }

    // The wrapper is set before the reload, so the list asks for its rows when the new reply is
    // already in place.
    static void show(GenericDetailViewController *screen, const QString &caseId)
    {
        screen->setWrapper(reply(caseId));
        screen->collectionView()->reloadData();
    }

protected:
    void initCase() override
    {
        // Each route is a method, a path pattern and a data file. A case id used by a test needs
        // its entry in that file.
        const QList<DataFileRoute> rows{{"GET", casesPattern, QStringLiteral("shared/generic-detail-cases.json")}};
        m_app->server().addRoutes(
            std::make_unique<DataFileRoutes>(m_app->sandbox().sharedBank(), m_app->server().dataDirectory(), rows));
    }
    void initTest() override { QVERIFY(SandboxFixture::logIn(DemoCustomers::maria, DemoCustomers::mariaPassword)); }

private Q_SLOTS:
    void rows_data()
    {
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("currency");

        // These rows serve two cases: alone for a single group, which gets no tab strip, and
        // behind the strip for three groups, where the first one is selected at the start. A
        // no-break space separates amount and currency, so an ordinary space would not match.
        const QStringList conta{
            QStringLiteral("header|Conta à Ordem|00012345678901|70"),
            QStringLiteral("value|Titular|Maria João Santos|75"),
            QStringLiteral("number|Saldo disponível|") + QStringLiteral("+ 120.430,50\u00A0MZN")
                + QStringLiteral("|75"),
        };
        QTest::newRow("one group") << QStringLiteral("one-group") << conta << QStringLiteral("MZN");
        QTest::newRow("three groups") << QStringLiteral("three-groups")
                                      << QStringList{QStringLiteral("tabs|Conta,Titulares,Saldos|65")} + conta
                                      << QStringLiteral("MZN");
        QTest::newRow("negative amount, currency of the first amount that has one")
            << QStringLiteral("negative-amount")
            << QStringList{QStringLiteral("number|Montante|") + QStringLiteral("- 1.500,50\u00A0MZN")
                               + QStringLiteral("|75"),
                           QStringLiteral("number|Comissão|") + QStringLiteral("- 25,00\u00A0MZN")
                               + QStringLiteral("|75")}
            << QStringLiteral("MZN");
        // Without a currency the amount ends after its decimals, with no trailing space. The rate
        // 0.25 and the count 12 get neither a sign nor a fixed number of decimals, unlike the
        // amount in the row above them.
        QTest::newRow("no currency") << QStringLiteral("no-currency")
                                     << QStringList{QStringLiteral("number|Montante|") + QStringLiteral("+ 1.500,50")
                                                        + QStringLiteral("|75"),
                                                    QStringLiteral("number|Taxa de juro|0.25|75"),
                                                    QStringLiteral("number|Prestações|12|75")}
                                     << QString();
        // The currency stays empty although a row shows MZN: that is the text of a value line, and
        // such a line does not set the screen's currency.
        QTest::newRow("header line") << QStringLiteral("header-line")
                                     << QStringList{QStringLiteral("header|Conta à Ordem|00012345678901|70"),
                                                    QStringLiteral("value|Moeda|MZN|75")}
                                     << QString();
        // A selected group without lines leaves the strip as the only row, so the other tab can
        // still be reached.
        QTest::newRow("empty selected group") << QStringLiteral("empty-selected-group")
                                              << QStringList{QStringLiteral("tabs|Vazio,Conta|65")} << QString();
        QTest::newRow("line type 11 as a value")
            << QStringLiteral("unknown-type") << QStringList{QStringLiteral("value|Referência|REF-0042|75")}
            << QString();
        // Each absent or unreadable value is shown as a dash, whatever the kind of cell. The
        // currency is still found, even though no amount here can be formatted.
        QTest::newRow("missing date and non-numeric amounts")
            << QStringLiteral("missing-values")
            << QStringList{QStringLiteral("date|Data-valor|-|75"), QStringLiteral("number|Montante|-|75"),
                           QStringLiteral("number|Taxa|-|75"), QStringLiteral("value|Descritivo|-|75")}
            << QStringLiteral("MZN");
    }

    void rows()
    {
        QFETCH(QString, caseId);
        QFETCH(QStringList, rows);
        QFETCH(QString, currency);

        GenericDetailViewController *screen = presentScreen();
        show(screen, caseId);
        QCOMPARE(describeAll(screen), rows);
        QCOMPARE(screen->manager().currency(), currency);
        for (const QString &row : rows)
            QVERIFY2(!row.contains(QStringLiteral("NaN")), qPrintable(row));
    }

    void fontSizesByDisplayType()
    {
        GenericDetailViewController *screen = presentScreen();
        show(screen, QStringLiteral("display-types"));
        QList<int> sizes;
        for (int row = 0; row < 2; ++row) {
            // The check after the cast ends the test before a row with another cell class could be
            // dereferenced.
            auto *cell = qobject_cast<GenericValueCell *>(screen->collectionView()->cellForItemAtIndexPath({0, row}));
            QVERIFY(cell);
            sizes.append(cell->lineValue()->font().pixelSize());
        }
        // Both rows are value cells and differ only in font size: 22 pixels in the first, 16 in
        // the second.
        QCOMPARE(sizes, (QList<int>{22, 16}));
    }

    void theChosenTabShowsItsGroupAndStaysForANewReply()
    {
        GenericDetailViewController *screen = presentScreen();
        show(screen, QStringLiteral("three-groups"));
        QTest::mouseClick(tab(screen, 1), Qt::LeftButton);
        QCOMPARE(screen->tabIndex(), 1);
        const QStringList titulares{QStringLiteral("tabs|Conta,Titulares,Saldos|65"),
                                    QStringLiteral("value|Primeiro titular|Maria João Santos|75"),
                                    QStringLiteral("value|Telefone|+258 84 123 4567|75")};
        QCOMPARE(describeAll(screen), titulares);

        // The second reply has three groups again, so the kept index 1 is still valid and the same
        // rows must come back.
        show(screen, QStringLiteral("three-groups"));
        QCOMPARE(screen->tabIndex(), 1);
        QCOMPARE(describeAll(screen), titulares);
        // The strip is fetched again after the reload, and its own index is compared besides the
        // screen's, because the two are read from different objects and must agree.
        auto *strip = qobject_cast<GenericTabSelectorCell *>(screen->collectionView()->cellForItemAtIndexPath({0, 0}));
        QCOMPARE(strip->tabSelector()->index(), 1);
    }

    void fewerGroupsThanTheKeptTabStartAtTheFirst()
    {
        GenericDetailViewController *screen = presentScreen();
        show(screen, QStringLiteral("three-groups"));
        QTest::mouseClick(tab(screen, 2), Qt::LeftButton);
        QCOMPARE(screen->tabIndex(), 2);

        // The kept index 2 was valid for groups 0 to 2 but lies outside the two groups of this
        // reply. The screen goes back to 0 and not to the nearest valid index, which would be 1.
        show(screen, QStringLiteral("two-groups"));
        QCOMPARE(screen->tabIndex(), 0);
        // Only the strip and the first row of the group are compared, which is enough to tell that
        // the first group is shown.
        QCOMPARE(describeAll(screen).mid(0, 2),
                 (QStringList{QStringLiteral("tabs|Conta,Titulares|65"),
                              QStringLiteral("header|Conta à Ordem|00012345678901|70")}));
    }
};

NORVIK_TEST_MAIN(TestGenericDetailViewController)
} // namespace TestGenericDetailViewControllerScope
#include "TestGenericDetailViewController.moc"
