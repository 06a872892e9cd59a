// Renders every display cell and the two looks of the tab selector to PNG files (shots/ beside the test program,
// when asked for: support/Screenshots.h), for people to look at.

#include "client/models/accounts/BankAccountWrapper.h"
#include "platform/Decimal.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/View.h"
#include "support/AnimationStyle.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/cells/GenericDateCell.h"
#include "ui/cells/GenericHeaderCell.h"
#include "ui/cells/GenericNumberCell.h"
#include "ui/cells/GenericTabSelectorCell.h"
#include "ui/cells/GenericValueCell.h"
#include "ui/cells/NVAccCollectionViewCell.h"
#include "ui/cells/NVAccSimpleCell.h"
#include "ui/cells/NVAmountSimpleCell.h"
#include "ui/cells/NVDescriptionSimpleCell.h"
#include "ui/cells/NVSimpleDescriptionCollectionViewCell.h"
#include "ui/cells/UIPickerCollectionViewCell.h"
#include "ui/controls/ZELTabSelector.h"
#include "ui/controls/ZELTabSelectorDataSource.h"
#include "ui/controls/ZELTabSelectorDelegate.h"
#include "ui/format/AttributedStringNorvik.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"
#include "ui/style/BrandStyle.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

namespace TestCellGalleryScope {

// The generic detail screen's strip: light green background, light green titles, the selected one and the bar
// in brand green, 14-point fonts.
class DetailTabs : public ZELTabSelectorDataSource
{
public:
    // Has to agree with the titles below, whose indexes run from 0 to 2.
    qint64 numberOfTabsInTabSelector(const ZELTabSelector *) override { return 3; }
    QString titleForTabAtIndex(const ZELTabSelector *, qint64 index) override
    {
        // Built once and kept for later calls; value() answers an index outside the list with an
        // empty title.
        static const QStringList titles{QStringLiteral("Geral"), QStringLiteral("Saldos & Limites"),
                                        QStringLiteral("Titulares")};
        return titles.value(index);
    }
    std::optional<QColor> backgroundColorForTabSelector(const ZELTabSelector *) override
    {
        return BrandPalette::lightBackground();
    }
    std::optional<QColor> colorForTabsInTabSelector(const ZELTabSelector *) override
    {
        return BrandPalette::lightGreen();
    }
    std::optional<QColor> colorForSelectedTabSelector(const ZELTabSelector *) override
    {
        return BrandPalette::brandGreen();
    }
    std::optional<QColor> colorForSliderInTabSelector(const ZELTabSelector *) override
    {
        return BrandPalette::brandGreen();
    }
    // The same 14 as the pixel size of the font below, so that the two answers agree.
    std::optional<double> fontPointSizeForTabSelector(const ZELTabSelector *) override { return 14; }
    std::optional<QFont> fontForTabsInTabSelector(const ZELTabSelector *) override { return font(); }
    // The selected tab has the same font as the others, so only colour and the bar set it apart.
    std::optional<QFont> fontForSelectedTabInTabSelector(const ZELTabSelector *) override { return font(); }

private:
    static QFont font()
    {
        QFont font;
        // Sized in pixels, so the text's height does not change with the screen's resolution as a
        // point size would.
        font.setPixelSize(14);
        return font;
    }
};

// The integrated position's strip: one 200-point tab per account, scrolling; no background or fonts answered.
class PositionTabs : public ZELTabSelectorDataSource, public ZELTabSelectorDelegate
{
public:
    qint64 numberOfTabsInTabSelector(const ZELTabSelector *) override { return 4; }
    QString titleForTabAtIndex(const ZELTabSelector *, qint64 index) override
    {
        static const QStringList titles{QStringLiteral("Conta à Ordem Empresas"), QStringLiteral("Depósito a Prazo"),
                                        QStringLiteral("Conta Poupança Habitação Jovem"),
                                        QStringLiteral("Crédito Automóvel")};
        return titles.value(index);
    }
    std::optional<QColor> colorForTabsInTabSelector(const ZELTabSelector *) override
    {
        return BrandPalette::lightGreen();
    }
    std::optional<QColor> colorForSelectedTabSelector(const ZELTabSelector *) override
    {
        return BrandPalette::brandGreen();
    }
    std::optional<QColor> colorForSliderInTabSelector(const ZELTabSelector *) override
    {
        return BrandPalette::brandGreen();
    }
    // Four tabs of 200 make 800, more than twice the gallery page's width of 375, which is why
    // this strip has to scroll.
    std::optional<double> widthForTabsInTabSelector(const ZELTabSelector *) override { return 200; }
    std::optional<bool> shouldScrolltabSelector(const ZELTabSelector *) override { return true; }
};

// An account whose description has angle brackets, an ampersand and accents, so that a cell
// reading it as markup would show in the picture. The number is text, which keeps its leading
// zeros.
std::shared_ptr<BankAccountWrapper> account()
{
    auto account = std::make_shared<BankAccountWrapper>();
    account->accountDescription = QStringLiteral("Conta Ordenado <Principal> & Família");
    account->accountNumber = QStringLiteral("00012345678901");
    return account;
}

QFont valueFont(int size)
{
    QFont font;
    font.setPixelSize(size);
    return font;
}

// Each test slot fills a Page with cells or tab strips and hands it to save, which shows it and
// takes the screenshot. Apart from one check of the chosen tab, the slots compare nothing: the
// pictures are for the eye. Page and save stand outside the slots section, so QtTest does not run
// save as a test.
class TestCellGallery : public QObject
{
    Q_OBJECT

private:
    // A phone-wide page on which cells stack at their heights.
    struct Page
    {
        // Declared before the layout, since members are built in this order and the layout is made
        // on this widget. The widget owns the layout and the cells, and all go with the page.
        QWidget widget;
        QVBoxLayout *layout;

        Page() : layout(new QVBoxLayout(&widget))
        {
            widget.resize(375, 667);
            View::setBackgroundColor(&widget, Qt::white);
            layout->setContentsMargins(0, 0, 0, 0);
            // The one-pixel gap lets the page's background show as a line between cells.
            layout->setSpacing(1);
        }

        template <class Cell>
        Cell *add(int height)
        {
            // The layout gives the cell to the page's widget as its child, so the returned pointer
            // is valid as long as the page and must not be deleted.
            auto *cell = new Cell;
            cell->setFixedHeight(height);
            layout->addWidget(cell);
            return cell;
        }
    };

    // Call this last, as it closes the page with a stretch. A failed QVERIFY leaves only this
    // function, not the slot that called it, though the test still counts as failed.
    void save(Page &page, const QString &name)
    {
        // Takes up the spare height so that the cells stay together at the top. In tableCells six
        // cells and five gaps use 435 of the 667 pixels, and the stretch gets the other 232.
        page.layout->addStretch();
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
        // Pending layout and paint events run before the picture is taken.
        QCoreApplication::processEvents();
        QVERIFY(saveScreenshot(&page.widget, name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // QtTest runs this slot before the others, so animations are instant and the brand's style
        // is in place before the first cell is made.
        AnimationStyle::setInstant(true);
        BrandStyle::apply();
    }

    // The rows of confirmation and result tables.
    void tableCells()
    {
        Page page;
        auto *source = page.add<NVAccSimpleCell>(80);
        source->setLabelText(QStringLiteral("Conta de débito"));
        source->setAccount(account());
        auto *amount = page.add<NVAmountSimpleCell>(60);
        amount->setLabelText(QStringLiteral("Montante"));
        // An amount with thousands and a single decimal digit, so the picture shows how the
        // formatter treats both.
        amount->setAmount(CurrencyFormat::money(Decimal::fromString(u"1234.5"), QStringLiteral("MZN")));
        auto *noAmount = page.add<NVAmountSimpleCell>(60);
        noAmount->setLabelText(QStringLiteral("Comissão"));
        // The dash goes in as plain text, past the currency formatter.
        noAmount->setAmount(QStringLiteral("-"));
        auto *description = page.add<NVDescriptionSimpleCell>(90);
        description->setLabelText(QStringLiteral("Descritivo"));
        // The tags and the ampersand show whether the cell prints its text as written or reads it
        // as markup.
        description->setDescriptionText(QStringLiteral("Renda de Março & condomínio <b>em atraso</b> desde Janeiro, "
                                                       "com a água e a luz"));
        auto *item = page.add<NVAccCollectionViewCell>(80);
        item->setAccount(account());
        auto *note = page.add<NVSimpleDescriptionCollectionViewCell>(60);
        note->title()->setText(QStringLiteral("Referência"));
        note->descr()->setText(QStringLiteral("123 456 789"));
        save(page, "cells-tables");
    }

    // The typed lines of a detail screen and the picker-style fields of payment forms.
    void detailCells()
    {
        // Nine cells of 660 pixels together and eight gaps make 668, one more than the page's
        // starting height; the layout's minimum size lets the window grow to fit.
        Page page;
        // The detail and payment screens' own background, on which the fields' white shows.
        View::setBackgroundColor(&page.widget, BrandPalette::lightBackground());
        auto *tabs = page.add<GenericTabSelectorCell>(65);
        // Handed over by address, so it has to live until the picture is taken.
        DetailTabs detailTabs;
        tabs->tabSelector()->setTabSelectorDatasource(&detailTabs);
        auto *header = page.add<GenericHeaderCell>(70);
        header->lineLabel()->setText(QStringLiteral("Movimento"));
        header->lineValue()->setText(QStringLiteral("Transferência <recebida> & creditada"));
        auto *value = page.add<GenericValueCell>(75);
        value->lineLabel()->setText(QStringLiteral("Ordenante"));
        value->lineValue()->setText(QStringLiteral("João da Silva & Filhos, Lda."));
        auto *number = page.add<GenericNumberCell>(75);
        number->lineLabel()->setText(QStringLiteral("Montante"));
        number->lineNumber()->setFont(valueFont(22));
        // The suffix brings its own leading space, and the negative sign lets the picture show how
        // a debit looks.
        number->setAttribNumber(
            AttributedStringNorvik::formatValueString(Decimal::fromString(u"-1234.5"), QStringLiteral(" MZN")));
        auto *plainNumber = page.add<GenericNumberCell>(75);
        plainNumber->lineLabel()->setText(QStringLiteral("Número de prestações"));
        // A bare number through setNumber, next to the ready-made attributed text of the cell
        // above, so both ways in are on the page.
        plainNumber->setNumber(12.5);
        auto *date = page.add<GenericDateCell>(75);
        date->lineLabel()->setText(QStringLiteral("Data valor"));
        // Day and month are both single digits and differ, so the picture tells their order and
        // whether they are padded with zeros.
        date->setDate(QDateTime(QDate(2016, 3, 5), QTime(10, 30)));
        // Three states of the same cell: editable and empty with its placeholder, editable with a
        // value, and a value with setEditable left uncalled.
        auto *editable = page.add<UIPickerCollectionViewCell>(75);
        editable->setTitle(QStringLiteral("Pacote"));
        editable->setPlaceholder(QStringLiteral("Escolha o pacote"));
        editable->setEditable(true);
        auto *chosen = page.add<UIPickerCollectionViewCell>(75);
        chosen->setTitle(QStringLiteral("Operadora"));
        chosen->setValue(QStringLiteral("DStv Compacto & Plus"));
        chosen->setEditable(true);
        auto *readOnly = page.add<UIPickerCollectionViewCell>(75);
        readOnly->setTitle(QStringLiteral("Entidade"));
        readOnly->setValue(QStringLiteral("EDM - Electricidade de Moçambique"));
        // Shown here already, ahead of save, so that the strip is reloaded at its real size; the
        // second tab is pressed only once the reload has been done. The show in save then changes
        // nothing.
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
        tabs->tabSelector()->reloadData();
        tabs->tabSelector()->pressedTabAtIndex(1);
        save(page, "cells-detail");
    }

    // Puts the fixed three-tab strip and the scrolling four-tab strip on one page, each with its
    // second or third tab chosen after the window is up.
    void tabSelectors()
    {
        Page page;
        page.layout->setSpacing(20);
        auto *detail = new ZELTabSelector;
        detail->setFixedHeight(65);
        page.layout->addWidget(detail);
        DetailTabs detailTabs;
        detail->setTabSelectorDatasource(&detailTabs);

        auto *position = new ZELTabSelector;
        position->setFixedHeight(50);
        page.layout->addWidget(position);
        PositionTabs positionTabs;
        position->setTabSelectorDatasource(&positionTabs);
        // One object plays both parts, so it is passed through both setters.
        position->setTabSelectorDelegate(&positionTabs);
        page.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.widget));
        detail->reloadData();
        position->reloadData();
        // A customer taps the second detail tab and the third account.
        QTest::mouseClick(View::subviews(detail->contentView()).value(1), Qt::LeftButton);
        // By width alone the third tab starts at 2 x 200 = 400, past the 375-wide page, so it is
        // chosen by call first and then clicked as a customer would. The click must leave index 2
        // chosen.
        position->pressedTabAtIndex(2);
        QTest::mouseClick(View::subviews(position->contentView()).value(2), Qt::LeftButton);
        QCOMPARE(position->index(), 2);
        save(page, "tab-selectors");
    }
};

// Registers the class under its own name, the first argument that makes the test program run it.
// It stands inside the namespace because the macro uses the class name unqualified.
NORVIK_TEST_MAIN(TestCellGallery)
} // namespace TestCellGalleryScope
#include "TestCellGallery.moc"
