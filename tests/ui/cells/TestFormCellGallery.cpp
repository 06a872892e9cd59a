// Renders a demo form with every form row, made by the factory, and the form with its picker up, to PNG files
// (shots/ beside the test program, when asked for: support/Screenshots.h), for people to look at.

#include "client/models/accounts/BankAccountWrapper.h"
#include "platform/lists/TableView.h"
#include "platform/views/InputView.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/cells/Cells.h"
#include "ui/cells/NVAccPickerCell.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVButtonPickerStyleCell.h"
#include "ui/cells/NVCurrencyTextFieldCell.h"
#include "ui/cells/NVLabelCell.h"
#include "ui/cells/NVPickerCell.h"
#include "ui/cells/NVSegmentedCell.h"
#include "ui/cells/NVTextFieldCell.h"
#include "ui/cells/NVTextViewCell.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"
#include "ui/style/BrandStyle.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace TestFormCellGalleryScope {

// The checks prove only that rows are made, a picker opens and the pictures are saved. Whether the
// form looks right is judged by eye, so a pass says nothing about layout or colours.
class TestFormCellGallery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // With instant animations a single round of events is enough for a picker to be fully up
        // when its picture is taken.
        AnimationStyle::setInstant(true);
        BrandStyle::apply();
    }

    void demoForm()
    {
        Window window;
        window.resize(Window::phoneWidth, Window::phoneHeight);
        View::setBackgroundColor(&window, Qt::white);
        // Never shown and without a parent. It is destroyed before the window, which does no harm
        // to the rows on show, since the layout has made them children of the window.
        TableView table; // holds the prototypes
        Cells::registerFormCells(&table);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(1);
        // QVERIFY returns from the lambda only: a null cell fails the test, but demoForm still
        // goes on with the next row. The fixed height keeps the layout from stretching the row.
        const auto add = [layout](TableViewCell *cell, int height) {
            QVERIFY(cell);
            cell->setFixedHeight(height);
            layout->addWidget(cell);
        };

        add(Cells::segmentedCellWithLabelText(&table, QStringLiteral("Destino"),
                                              {QStringLiteral("Outra pessoa"), QStringLiteral("Própria conta")},
                                              nullptr),
            64);
        auto account = std::make_shared<BankAccountWrapper>();
        account->accountId = QStringLiteral("A1001");
        account->accountDescription = QStringLiteral("Conta à Ordem");
        account->accountNumber = QStringLiteral("0001 2345 6789");
        account->currency = QStringLiteral("MZN");
        NVAccPickerCell *picker = Cells::accPickerCellWithLabelText(&table, QStringLiteral("SOURCE_ACCOUNT"), nullptr);
        // Checked here as well as in add(), because setAccList is called on the row first.
        QVERIFY(picker);
        // The first account of the list becomes the chosen one, so the row shows its details
        // without a click.
        picker->setAccList({account});
        add(picker, 76);
        auto *amount = Cells::currencyCellWithTextLabel(&table, QStringLiteral("Montante"), nullptr);
        amount->textField()->setPlaceholderText(QStringLiteral("0,00"));
        add(amount, 64);
        // Follows add() because the currency label takes the height of the row, and add() is what
        // sets that to 64.
        Cells::addCurrencyString(QStringLiteral("MZN"), amount);
        auto *name = Cells::textFieldCellWithLabelText(&table, QStringLiteral("Referência"), nullptr);
        name->textField()->setText(QStringLiteral("Renda de Março"));
        add(name, 64);
        // The flag picks the kind of picker: true gives dates, false a wheel over the titles set
        // with setPickerArray, as in the next row but one.
        auto *date = Cells::pickerCellWithTextLabel(&table, QStringLiteral("Data"), true, nullptr);
        date->setBtnTitle(QStringLiteral("14-12-26"));
        add(date, 64);
        auto *list = Cells::pickerCellWithTextLabel(&table, QStringLiteral("Moeda"), false, nullptr);
        list->setPickerArray({QStringLiteral("USD"), QStringLiteral("EUR"), QStringLiteral("ZAR")});
        list->setBtnTitle(QStringLiteral("USD"));
        add(list, 64);
        add(Cells::buttonPickerSyleCellWithTextLabel(&table, QStringLiteral("Balcão"),
                                                     QStringLiteral("Escolher balcão"), nullptr),
            64);
        add(Cells::textViewCellWithLabelText(&table, QStringLiteral("Descrição"), nullptr), 90);
        add(Cells::labelCellWithTextLabel(&table,
                                          QStringLiteral("As transferências feitas depois das 15h seguem no "
                                                         "dia útil seguinte.")),
            56);
        add(Cells::buttonCellWithTitle(&table, QStringLiteral("Continuar"), nullptr), 64);
        // Takes up the spare height, so the rows stay together at the top.
        layout->addStretch();

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Being exposed does not mean that every posted layout and paint event has run, so they
        // are handled before the picture is taken.
        QCoreApplication::processEvents();
        QVERIFY(saveScreenshot(&window, QStringLiteral("form-cells")));

        QTest::mouseClick(list->dateBtn(), Qt::LeftButton);
        QVERIFY(list->inputView()->isPresented());
        QCoreApplication::processEvents();
        QVERIFY(saveScreenshot(&window, QStringLiteral("form-cells-list-picker")));
        // Closes the first picker before the other row opens its own, so the last picture shows
        // just one.
        QTest::mouseClick(list->inputView()->cancelButton(), Qt::LeftButton);

        QTest::mouseClick(date->dateBtn(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(saveScreenshot(&window, QStringLiteral("form-cells-date-picker")));
    }
};

NORVIK_TEST_MAIN(TestFormCellGallery)
} // namespace TestFormCellGalleryScope
#include "TestFormCellGallery.moc"
