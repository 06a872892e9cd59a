/*
 * Checks how a picker lays out rows that have a picture beside their text, and that restyling
 * loses neither the selection nor the pictures. Rows and pictures go in as two lists matched by
 * index, where a null image stands for no picture. The tests then look inside the picker's list
 * widget for the labels built for a row.
 */
#include "platform/views/PickerView.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

namespace TestPickerViewScope {

QImage picture()
{
    // Twice the 50 by 40 limit checked below in both directions, so the row has to scale the
    // picture down.
    QImage image(100, 80, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

// The widget drawn for a row, null for a text-only row.
QWidget *rowWidget(PickerView &picker, int row)
{
    auto *list = picker.findChild<QListWidget *>();
    return list->itemWidget(list->item(row));
}

// The wheel's rows with a leading picture: where the picture and the text sit, and rows without one.
class TestPickerView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsWithAPictureShowItBesideTheirText()
    {
        PickerView picker;
        picker.setTextColor(QColor(0x26, 0x72, 0x28));
        picker.setRows({QStringLiteral("4285 <b>71</b>"), QStringLiteral("plain")}, {picture(), QImage()});
        picker.resize(320, 216);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));

        QWidget *first = rowWidget(picker, 0);
        QVERIFY(first);
        const QList<QLabel *> labels = first->findChildren<QLabel *>();
        QCOMPARE(labels.size(), 2);
        // The two labels are told apart by which one holds a pixmap, so this test does not depend
        // on their order.
        QLabel *image = labels.at(0)->pixmap().isNull() ? labels.at(1) : labels.at(0);
        QLabel *text = image == labels.at(0) ? labels.at(1) : labels.at(0);
        QCOMPARE(image->geometry(), PickerView::pictureFrame);
        QVERIFY(image->pixmap().width() <= 50 && image->pixmap().height() <= 40);
        QCOMPARE(text->x(), PickerView::pictureTextX);
        QCOMPARE(text->text(), QStringLiteral("4285 <b>71</b>"));
        // As plain text, the markup in the row shows as typed instead of turning the number bold.
        QCOMPARE(text->textFormat(), Qt::PlainText);
        QVERIFY(text->alignment() & Qt::AlignLeft);
        QVERIFY(text->styleSheet().contains(QStringLiteral("#267228")));

        // A row whose picture is null is a plain centred row.
        QVERIFY(!rowWidget(picker, 1));
        QCOMPARE(picker.findChild<QListWidget *>()->item(1)->text(), QStringLiteral("plain"));
    }

    void restylingKeepsTheChosenRowAndThePictures()
    {
        PickerView picker;
        picker.setRows({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                       {picture(), picture(), picture()});
        QCOMPARE(picker.selectedRow(), 0);
        picker.selectRow(2);
        picker.setTextColor(Qt::blue);
        picker.setRowHeight(50);
        // Row 2 is chosen before the colour and height change; a selection reset by either would
        // read 0, the initial row.
        QCOMPARE(picker.selectedRow(), 2);
        QCOMPARE(picker.pictures().size(), 3);
        QVERIFY(rowWidget(picker, 2));
        // Here the text label is taken to be the last label of the row, unlike the test above.
        QVERIFY(
            rowWidget(picker, 2)->findChildren<QLabel *>().constLast()->styleSheet().contains(QColor(Qt::blue).name()));
    }
};

NORVIK_TEST_MAIN(TestPickerView)
} // namespace TestPickerViewScope
#include "TestPickerView.moc"
