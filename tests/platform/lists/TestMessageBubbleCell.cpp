/*
 * Checks that text is measured as it wraps and that a message cell fits its balloon around that
 * measure. The balloon test runs once for either side: it sets font, image, insets and message,
 * then compares balloonRect() with the TextMeasure size plus the cell's margins. A grab of the
 * cell at the end shows what was really painted.
 */
#include "platform/lists/MessageBubbleCell.h"
#include "platform/views/TextMeasure.h"
#include "support/TestRegistry.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTest>

namespace TestMessageBubbleCellScope {

QImage solid(const QColor &color)
{
    QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

class TestMessageBubbleCell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void measuresTextAsWrappedAtTheWidth()
    {
        QFont font;
        font.setPixelSize(16);
        const QFontMetrics metrics(font);
        QCOMPARE(TextMeasure::sizeForText("Olá", font, 240).height(), metrics.height());
        // Twenty repeats make 160 characters, enough to need three lines or more at 16 pixels in a
        // width of 240.
        const QString longText = QString("palavra ").repeated(20);
        const QSize wrapped = TextMeasure::sizeForText(longText, font, 240);
        QVERIFY(wrapped.width() <= 240);
        QVERIFY(wrapped.height() >= 3 * metrics.height());
        QCOMPARE(TextMeasure::sizeForText(QString(), font, 240).width(), 0);
    }

    void balloonSitsOnItsSideAroundThePlainText_data()
    {
        QTest::addColumn<bool>("fromMe");
        QTest::addColumn<QMargins>("insets");
        QTest::newRow("mine, right") << true << QMargins(0, 0, 3, 0);
        QTest::newRow("theirs, left") << false << QMargins(3, 0, 0, 0);
    }

    void balloonSitsOnItsSideAroundThePlainText()
    {
        QFETCH(bool, fromMe);
        QFETCH(QMargins, insets);
        MessageBubbleCell cell("sendCell", 240);
        cell.resize(375, 100);
        QFont font;
        font.setPixelSize(16);
        cell.setMessageFont(font);
        cell.setBalloonImage(solid(Qt::green), QMargins(21, 17, 27, 16));
        cell.setContentInsets(insets);
        cell.setMessage("<b>Olá</b>", fromMe);
        QCOMPARE(cell.textView()->textFormat(), Qt::PlainText);

        // The tags count as ordinary characters here, so a cell that read them as markup would get
        // a smaller balloon than expected.
        const QSize text = TextMeasure::sizeForText("<b>Olá</b>", font, 240);
        const QRect balloon = cell.balloonRect();
        QCOMPARE(balloon.size(),
                 text
                     + QSize(MessageBubbleCell::textMarginLeft + MessageBubbleCell::textMarginRight,
                             MessageBubbleCell::textMarginTop + MessageBubbleCell::textMarginBottom));
        // The inset bounds the outer edge: 375 - 3 = 372. The other bound, 355, pins the side
        // without fixing the exact gap.
        if (fromMe)
            QVERIFY(balloon.right() >= 375 - 20 && balloon.right() <= 375 - 3);
        else
            QVERIFY(balloon.left() > 3 && balloon.left() <= 20);
        QVERIFY(balloon.contains(cell.textView()->geometry().center()));

        // The balloon is drawn behind the text.
        const QImage shot = cell.grab().toImage();
        // A plain green image stays green however it is stretched, so one pixel near the left edge
        // is enough.
        QCOMPARE(QColor(shot.pixel(balloon.left() + 2, balloon.center().y())), QColor(Qt::green));
    }
};

NORVIK_TEST_MAIN(TestMessageBubbleCell)
} // namespace TestMessageBubbleCellScope
#include "TestMessageBubbleCell.moc"
