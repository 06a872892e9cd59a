/*
 * Checks that the brand colours reach the screen: first in the application palette and style
 * sheet, then in pixels grabbed from a navigation bar and a picker inside an input view. The style
 * is applied once, before the first test, and the tests after it read that application-wide state
 * without changing it.
 */
#include "platform/views/InputView.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/PickerView.h"
#include "support/TestRegistry.h"
#include "ui/style/BrandPalette.h"
#include "ui/style/BrandStyle.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace TestBrandPaletteScope {

class TestBrandPalette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { BrandStyle::apply(); }

    void theApplicationPaletteCarriesTheBrandRoles()
    {
        QCOMPARE(QApplication::palette().color(QPalette::Highlight), BrandPalette::brandGreen());
        QCOMPARE(QApplication::palette().color(QPalette::HighlightedText), QColor(Qt::white));
    }

    void theStyleSheetHasThePaletteColoursInPlaceOfTheirNames()
    {
        const QString sheet = qApp->styleSheet();
        // An at sign followed by a word character would be a colour name left unreplaced; on
        // failure the whole sheet is printed so that it can be found.
        QVERIFY2(!sheet.contains(QRegularExpression(QStringLiteral("@\\w"))), qPrintable(sheet));
        // QColor::name() gives lower-case #rrggbb and contains() minds case, so the sheet has to
        // hold the colours in lower case.
        for (const QColor &color : {BrandPalette::brandGreen(), BrandPalette::lightGreen(),
                                    BrandPalette::secondaryGreen(), BrandPalette::lightBackground()})
            QVERIFY2(sheet.contains(color.name()), qPrintable(color.name()));
    }

    void theNavigationBarIsBrandGreen()
    {
        NavigationBar bar;
        bar.resize(320, NavigationBar::barHeight);
        QCOMPARE(bar.barTintColor(), BrandPalette::brandGreen());
        // Reads a painted pixel too, since the property alone does not show that the bar fills
        // itself with the tint.
        QCOMPARE(bar.grab().toImage().pixelColor(10, 10), BrandPalette::brandGreen());
    }

    void aPickerSitsOnTheLightBackgroundUnderTheLightGreenToolbar()
    {
        auto *picker = new PickerView;
        picker->setRows({QStringLiteral("MZN"), QStringLiteral("EUR")});
        InputView input(picker);
        input.resize(input.sizeHint());
        input.show();
        QVERIFY(QTest::qWaitForWindowExposed(&input));
        // Two pixels in from the left and bottom edges, where the picker's background shows and no
        // row covers it.
        const QPoint belowTheRows(2, input.height() - 2);
        const QImage image = input.grab().toImage();
        QCOMPARE(image.pixelColor(input.width() / 2, 2), BrandPalette::lightGreen());
        QCOMPARE(image.pixelColor(belowTheRows), BrandPalette::lightBackground());
        QCOMPARE(input.doneButton()->palette().color(QPalette::ButtonText), BrandPalette::brandGreen());

        // A colour the picker is given wins over the sheet's.
        picker->setBackgroundColor(Qt::white);
        QCOMPARE(input.grab().toImage().pixelColor(belowTheRows), QColor(Qt::white));
    }
};

NORVIK_TEST_MAIN(TestBrandPalette)
} // namespace TestBrandPaletteScope
#include "TestBrandPalette.moc"
