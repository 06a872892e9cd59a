/*
 * Checks the access-group cell on its own, with no app or server started: each test builds a cell,
 * sets an index, a group or the selection on it, and reads back its labels, style sheet or
 * background. The colour and kind tests take their rows from the function of the same name ending
 * in _data, which Qt Test runs first.
 */
#include "app/menu/AccessGroupCell.h"
#include "client/models/session/AccountGroupWrapper.h"
#include "support/TestRegistry.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QTest>

namespace TestAccessGroupCellScope {

// A row of the access-group list: the initials' colour of its row, the kind of group and the selected look.
class TestAccessGroupCell : public QObject
{
    Q_OBJECT

    static std::shared_ptr<AccountGroupWrapper> group(const QString &name, const QString &type)
    {
        auto group = std::make_shared<AccountGroupWrapper>();
        group->name = name;
        group->type = type;
        return group;
    }

private Q_SLOTS:
    void initialsColour_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("colour");

        // The colours repeat after eight, so row 9 gives 9 - 8 = 1, the second colour again. A
        // negative row has no place in that cycle and gets the brand green.
        QTest::newRow("0") << 0 << QColor::fromRgbF(0.91f, 0.45f, 0.02f);
        QTest::newRow("1") << 1 << QColor::fromRgbF(0.91f, 0.02f, 0.02f);
        QTest::newRow("7") << 7 << QColor::fromRgbF(0.76f, 0.03f, 0.61f);
        QTest::newRow("8 takes the colour of 0") << 8 << QColor::fromRgbF(0.91f, 0.45f, 0.02f);
        QTest::newRow("9 takes the colour of 1") << 9 << QColor::fromRgbF(0.91f, 0.02f, 0.02f);
        QTest::newRow("negative") << -3 << BrandPalette::brandGreen();
    }

    void initialsColour()
    {
        QFETCH(int, index);
        QFETCH(QColor, colour);

        QCOMPARE(AccessGroupCell::colorForCompanyAtIndex(index), colour);

        AccessGroupCell cell;
        cell.setIndexRow(index);
        cell.setGroup(group(QStringLiteral("Pescas do Norte SA"), QStringLiteral("EMPRESA")));
        // The first letters of the first two words, each in its own case: "Pescas do" gives "Pd".
        QCOMPARE(cell.initialsLabel()->text(), QStringLiteral("Pd"));
        // name() is the #rrggbb form, for row 0 "#e87305", so the style sheet has to write the
        // colour that way.
        QVERIFY(cell.initialsLabel()->styleSheet().contains(colour.name()));
    }

    void kindOfGroup_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");

        // Only the exact, upper-case "PARTICULAR" counts as personal; another case or an empty
        // type falls to the company kind. A personal group's title is its kind, a company's is its
        // own name.
        QTest::newRow("personal") << "PARTICULAR"
                                  << "Contas Pessoais"
                                  << "Contas Pessoais";
        QTest::newRow("company") << "EMPRESA"
                                 << "Empresas"
                                 << "Tecnomar Lda";
        QTest::newRow("other case") << "particular"
                                    << "Empresas"
                                    << "Tecnomar Lda";
        QTest::newRow("no type") << ""
                                 << "Empresas"
                                 << "Tecnomar Lda";
    }

    void kindOfGroup()
    {
        QFETCH(QString, type);
        QFETCH(QString, kind);
        QFETCH(QString, title);

        AccessGroupCell cell;
        const auto shown = group(QStringLiteral("Tecnomar Lda"), type);
        cell.setGroup(shown);
        QCOMPARE(cell.kindLabel()->text(), kind);
        // The name label keeps the group's name even for a personal group, where titleOf() gives
        // "Contas Pessoais" instead.
        QCOMPARE(cell.nameLabel()->text(), QStringLiteral("Tecnomar Lda"));
        QCOMPARE(AccessGroupCell::titleOf(*shown), title);
    }

    void selectedLook()
    {
        AccessGroupCell cell;
        cell.setCellSelected(true);
        QCOMPARE(cell.backgroundColor(), QColor(QStringLiteral("#AED581")));
        // Unselecting the same cell shows that the white comes back, which a fresh cell would not
        // prove.
        cell.setCellSelected(false);
        QCOMPARE(cell.backgroundColor(), QColor(Qt::white));
    }
};

NORVIK_TEST_MAIN(TestAccessGroupCell)
} // namespace TestAccessGroupCellScope
#include "TestAccessGroupCell.moc"
