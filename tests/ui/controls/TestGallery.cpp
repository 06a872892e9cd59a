// Renders every control and sample lists to PNG files under the build tree (gallery/), for people to look at.

#include "platform/Decimal.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/CollectionViewCell.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/EmptyDataSetSource.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "platform/views/View.h"
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"
#include "ui/controls/MovControl.h"
#include "ui/controls/NVBadgeView.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/VQCurrencyTextField.h"
#include "ui/controls/ZELKeyPad.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/controls/ZELUIButtonWIthTableView.h"
#include "ui/style/BrandStyle.h"
#include "ui/style/HexString.h"
#include "ui/views/TintedImageView.h"

#include <QDir>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

namespace TestGalleryScope {

// Goes through fromLatin1, so it is meant for plain literals such as "#267228".
QColor hex(const char *text)
{
    return HexString::colorFromHexString(QString::fromLatin1(text));
}

// The label belongs to the parent, and the caller still has to add it to a layout. Plain text
// format keeps Qt from guessing that a caption is rich text. The palette is copied, changed and
// set back, so its other colours stay as they were.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::gray);
    label->setPalette(palette);
    return label;
}

// Gives the page's filled buttons one look, so that the pressed and disabled ones differ only by
// the state the caller sets afterwards. The parent owns the button.
ZELUIButton *primaryButton(const QString &title, QWidget *parent)
{
    auto *button = new ZELUIButton(title, parent);
    button->setNormalBackgroundColor(hex("#267228"));
    button->setHighlitedBackgroundColor(hex("#4E9147"));
    button->setTitleColor(hex("#F2F9ED"));
    button->setCornerRadius(7);
    button->setMinimumHeight(44);
    return button;
}

// A month of movements in two sections, with a row's swipe actions open.
class Movements : public TableViewDataSource, public TableViewDelegate
{
public:
    // 4 + 12 rows of 60 make 960 pixels before any header, more than the 667 of the window, so the
    // table has something to scroll.
    int numberOfSectionsInTableView(TableView *) override { return 2; }
    int numberOfRowsInSection(TableView *, int section) override { return section == 0 ? 4 : 12; }
    QString titleForHeaderInSection(TableView *, int section) override
    {
        return section == 0 ? QStringLiteral("Hoje") : QStringLiteral("Março 2016");
    }
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override
    {
        // A cell to reuse may not be there yet; a new one gets the same identifier so that it can
        // be found later. Both texts are set on either path, because a reused cell still shows its
        // former row.
        TableViewCell *cell = tableView->dequeueReusableCell("movement");
        if (!cell)
            cell = new TableViewCell(TableViewCell::Style::Subtitle, "movement");
        // The tags and the ampersand are part of the text, so the picture shows how the label
        // treats markup characters.
        cell->textLabel()->setText(QStringLiteral("Transferência <b>%1</b> & pagamento").arg(indexPath.row() + 1));
        // Row 0 gives (0 + 3) * 125 = 375, shown as "- 375,50 MZN". The section plays no part, so
        // both sections start from the same amount.
        cell->detailTextLabel()->setText(QStringLiteral("- %1,50 MZN").arg((indexPath.row() + 3) * 125));
        return cell;
    }
    int heightForRowAtIndexPath(TableView *, const IndexPath &) override { return 60; }
    QList<SwipeAction> trailingSwipeActionsForRowAtIndexPath(TableView *, const IndexPath &) override
    {
        return {{"Eliminar", Qt::red, {}}, {"Resolvida", hex("#AED581"), {}}};
    }
};

// Fills cells that the factory registered for "card" in lists() has made; that registration has to
// come first.
class Cards : public CollectionViewDataSource
{
public:
    int numberOfItemsInSection(CollectionView *, int) override { return 7; }
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override
    {
        CollectionViewCell *cell = collectionView->dequeueReusableCell("card", indexPath);
        // Relies on the factory having put a QLabel inside the cell, since findChild returns null
        // when there is none.
        cell->findChild<QLabel *>()->setText(QStringLiteral("Conta %1").arg(indexPath.item() + 1));
        return cell;
    }
};

// Plays both roles for the empty table: as data source it reports no rows, and as empty data set
// source it supplies the texts, button title and colour shown instead.
class EmptyMovements : public TableViewDataSource, public EmptyDataSetSource
{
public:
    int numberOfRowsInSection(TableView *, int) override { return 0; }
    // With a row count of 0 there is no row to make a cell for.
    TableViewCell *cellForRowAtIndexPath(TableView *, const IndexPath &) override { return nullptr; }
    QString titleForEmptyDataSet(ListView *) override { return QStringLiteral("Não existem movimentos"); }
    QString descriptionForEmptyDataSet(ListView *) override
    {
        return QStringLiteral("Não foi possível obter os movimentos desta conta. Tente de novo mais tarde.");
    }
    QString buttonTitleForEmptyDataSet(ListView *) override { return QStringLiteral("Tentar de novo"); }
    QColor backgroundColorForEmptyDataSet(ListView *) override { return hex("#F2F9ED"); }
};

class TestGallery : public QObject
{
    Q_OBJECT

private:
    // Set to the gallery directory by initTestCase, before the first picture is saved.
    QDir m_dir;

    // Shows the widget, lets it paint and writes it as name.png. A failing QVERIFY returns from
    // this helper only: the test is marked failed, but the calling test function goes on.
    void save(QWidget *widget, const QString &name)
    {
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget));
        // Handles layout and paint events still waiting, so that the grab shows the settled state.
        QCoreApplication::processEvents();
        const QString path = m_dir.filePath(name + ".png");
        QVERIFY(widget->grab().save(path));
        QVERIFY(QFileInfo(path).size() > 0);
    }

    // The green ground is needed because a new keypad draws its keys in white.
    ZELKeyPad *keyPad(QWidget *parent, qint64 type, quint64 mode)
    {
        auto *pad = new ZELKeyPad(parent);
        View::setBackgroundColor(pad, hex("#267228"));
        pad->setType(type);
        pad->setMode(mode);
        return pad;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // With animations ending at once, a picture shows the final state and not some step on the
        // way.
        AnimationStyle::setInstant(true);
        BrandStyle::apply();
        m_dir = QDir(QCoreApplication::applicationDirPath());
        // mkpath has to come before cd, which fails for a directory that does not exist. It also
        // succeeds when the directory is already there, so a later run writes over the same
        // pictures.
        m_dir.mkpath("gallery");
        QVERIFY(m_dir.cd("gallery"));
    }

    // Takes two pictures of one page: first with the movement control held down, then with the
    // currency list open. The page is on the stack and its children go with it.
    void controls()
    {
        QWidget page;
        View::setBackgroundColor(&page, Qt::white);
        page.resize(375, 667);
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(20, 20, 20, 20);
        layout->setSpacing(10);

        layout->addWidget(caption("ZELUIButton", &page));
        layout->addWidget(primaryButton("Continuar", &page));
        ZELUIButton *pressed = primaryButton("Continuar (premido)", &page);
        // Sets the state directly, without a mouse press, so it lasts until the picture is taken.
        pressed->setHighlighted(true);
        layout->addWidget(pressed);
        auto *outlined = new ZELUIButton("Pagamentos & Transferências", &page);
        outlined->setNormalBorderColor(hex("#267228"));
        outlined->setTitleColor(hex("#267228"));
        outlined->setCornerRadius(7);
        outlined->setMinimumHeight(44);
        layout->addWidget(outlined);
        ZELUIButton *disabled = primaryButton("Assinar (a aguardar)", &page);
        disabled->setEnabled(false);
        layout->addWidget(disabled);

        layout->addWidget(caption("NVTextField", &page));
        auto *empty = new NVTextField(&page);
        empty->setPadding(10);
        empty->setPlaceholderText("Nome de utilizador");
        layout->addWidget(empty);
        auto *filled = new NVTextField(&page);
        filled->setPadding(10);
        filled->setText("joao.silva");
        layout->addWidget(filled);

        layout->addWidget(caption("VQCurrencyTextField", &page));
        auto *amount = new VQCurrencyTextField(&page);
        amount->setPadding(10);
        amount->setNumberValue(Decimal::fromString(u"1234.5"));
        layout->addWidget(amount);

        layout->addWidget(caption("ZELUIButtonWIthTableView, NVBadgeView, MovControl", &page));
        // The children of this row are placed by hand. Without a layout the row has no size of its
        // own to ask for, so the minimum height keeps it from collapsing. The last child ends at
        // 290 + 40 = 330, inside the 335 left between the page margins.
        auto *row = new QWidget(&page);
        row->setMinimumHeight(60);
        auto *currency = new ZELUIButtonWIthTableView(row);
        currency->setGeometry(0, 10, 120, 40);
        currency->setNormalBorderColor(hex("#267228"));
        currency->setTitleColor(hex("#267228"));
        currency->setCornerRadius(5);
        currency->setTableData({"MZN", "USD", "EUR"});
        auto *messages = new ZELUIButton("Mensagens", row);
        messages->setGeometry(150, 10, 110, 40);
        messages->setNormalBackgroundColor(hex("#267228"));
        messages->setTitleColor(Qt::white);
        messages->setCornerRadius(5);
        // A child of the button, so it is placed relative to the button and moves with it.
        auto *badge = new NVBadgeView(messages);
        badge->setTopOffset(10);
        badge->setRightOffset(10);
        badge->setBadgeValue(12);
        auto *movement = new MovControl(row);
        movement->setGeometry(290, 10, 40, 40);
        // Never shown: it only draws the arrow image. The key colour is set before the image is
        // asked for, because icons are drawn in that colour.
        ZELKeyPad icons;
        icons.setKeyColor(Qt::gray);
        auto *image = new TintedImageView(icons.imageArrowWithWithSize(QSizeF(), 1), movement);
        image->setGeometry(10, 10, 20, 20);
        // Pressed at the centre of the 40 x 40 control and released only after save(), so the
        // picture shows it held.
        QTest::mousePress(movement, Qt::LeftButton, {}, QPoint(20, 20));
        layout->addWidget(row);
        // Takes up the height left over, which keeps the controls together at the top.
        layout->addStretch();
        save(&page, "controls");
        QTest::mouseRelease(movement, Qt::LeftButton, {}, QPoint(20, 20));

        // The same page is used again, now with the list open; the check makes sure there is a
        // list before the second picture.
        QTest::mouseClick(currency, Qt::LeftButton);
        QVERIFY(currency->tableView());
        save(&page, "dropdown");
    }

    void keyPads()
    {
        QWidget page;
        page.resize(375, 667);
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        ZELKeyPad *pin = keyPad(&page, 0, 0);
        pin->setBordersEnabled(true);
        pin->setBorderColor(hex("#4E9147"));
        // Stretch 3 against 2 for each of the three pads below: of 667 - 3 * 2 = 661 pixels, this
        // pad gets about 220 and the others about 147 each.
        layout->addWidget(pin, 3);
        for (quint64 mode : {0u, 1u, 2u})
            layout->addWidget(keyPad(&page, 1, mode), 2);
        // The page has to be laid out before the press, since keyRect depends on the size the
        // layout gives the keypad.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // A finger held on the 5.
        QTest::mousePress(pin, Qt::LeftButton, {}, pin->keyRect(QPoint(1, 1)).center().toPoint());
        save(&page, "keypads");
        QTest::mouseRelease(pin, Qt::LeftButton, {}, pin->keyRect(QPoint(1, 1)).center().toPoint());

        // Every icon, large.
        QWidget sheet;
        sheet.resize(375, 140);
        ZELKeyPad *large = keyPad(&sheet, 2, 0);
        // The sheet has no layout, so the keypad is given the whole sheet by hand, after the sheet
        // has its size.
        large->setGeometry(sheet.rect());
        large->setFontSize(40);
        // Two rows of six keys, each about 62 x 70. The "_imgDraw:" prefix names an icon to draw,
        // and "<&img>" in the last key splits it into an icon and a text.
        large->setRows({{"_imgDraw:backspace", "_imgDraw:enter", "_imgDraw:space", "_imgDraw:shift",
                         "_imgDraw:shift_selected", "_imgDraw:shift_caps"},
                        {"_imgDraw:cross", "_imgDraw:arrow_left", "_imgDraw:arrow_right", "_imgDraw:arrow_up",
                         "_imgDraw:arrow_down", "_imgDraw:cross<&img>Limpar"}});
        large->setBordersEnabled(true);
        large->setBorderColor(hex("#4E9147"));
        save(&sheet, "keypad-icons");
    }

    void lists()
    {
        TableView table;
        Movements movements;
        table.setDataSource(&movements);
        table.setDelegate(&movements);
        table.resize(375, 667);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // The first section's rows take 4 * 60 = 240 pixels, so an offset of 120 leaves part of it
        // in view above the selected row and the row with open actions, both in the second
        // section.
        table.setContentOffset(QPoint(0, 120));
        table.selectRowAtIndexPath(IndexPath(1, 1));
        table.showSwipeActionsForRowAtIndexPath(IndexPath(1, 3));
        save(&table, "table");

        CollectionView collection;
        Cards cards;
        // Registered before the data source is set, because Cards asks for "card" cells. The label
        // made here is the one Cards finds again and fills.
        collection.registerCell("card", [] {
            auto *cell = new CollectionViewCell;
            cell->setBackgroundColor(hex("#267228"));
            auto *label = new QLabel(cell->contentView());
            label->setGeometry(10, 10, 150, 20);
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, Qt::white);
            label->setPalette(palette);
            return cell;
        });
        View::setBackgroundColor(collection.viewport(), hex("#F2F9ED"));
        // The insets leave 375 - 20 = 355 pixels across, room for two items of 170 but not three,
        // so the seven cards need at least four rows.
        collection.setItemSize(QSize(170, 100));
        collection.setSectionInset(QMargins(10, 10, 10, 10));
        collection.setDataSource(&cards);
        collection.resize(375, 667);
        save(&collection, "collection");

        TableView emptyTable;
        EmptyMovements none;
        emptyTable.setDataSource(&none);
        // One object serves as both sources: its zero rows call for the empty state, and its texts
        // fill it.
        emptyTable.setEmptyDataSetSource(&none);
        emptyTable.resize(375, 667);
        save(&emptyTable, "empty");
    }
};

NORVIK_TEST_MAIN(TestGallery)
} // namespace TestGalleryScope
#include "TestGallery.moc"
