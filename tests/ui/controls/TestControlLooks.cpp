// The look of the controls as the app shows them (brand style applied): the pixels that matter are asserted, and
// screenshots are written under shots/ for people to look at (when asked for: support/Screenshots.h).

#include "platform/lists/EmptyDataSetView.h"
#include "platform/views/View.h"
#include "support/AnimationStyle.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVBadgeView.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELKeyPad.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"
#include "ui/style/BrandStyle.h"

#include <QPainter>
#include <QPushButton>
#include <QtTest>

namespace TestControlLooksScope {

// The pixels of the rectangle (in logical coordinates) that have exactly the colour.
int countOf(const QImage &image, const QRect &rect, const QColor &color)
{
    const qreal ratio = image.devicePixelRatio();
    int count = 0;
    for (int y = int(rect.top() * ratio); y <= int(rect.bottom() * ratio); ++y) {
        for (int x = int(rect.left() * ratio); x <= int(rect.right() * ratio); ++x)
            count += image.pixelColor(x, y) == color ? 1 : 0;
    }
    return count;
}

QColor pixel(const QImage &image, QPoint point)
{
    return image.pixelColor(point * image.devicePixelRatio());
}

// The first column from the left, inside the frame and between the rows, with a pixel darker than the threshold.
int firstInkColumn(const QImage &image, int top, int bottom, int threshold, int from = 4)
{
    for (int x = from; x < image.width(); ++x) {
        for (int y = top; y <= bottom; ++y) {
            if (qGray(image.pixel(x, y)) < threshold)
                return x;
        }
    }
    return -1;
}

// The darkest pixel between the rows, away from the frame.
QColor darkestInside(const QImage &image, int top, int bottom, int left, int right)
{
    QColor darkest = Qt::white;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const QColor color = image.pixelColor(x, y);
            if (qGray(color.rgb()) < qGray(darkest.rgb()))
                darkest = color;
        }
    }
    return darkest;
}

// Where the text's ink starts when drawn from x = 0: its left bearing.
int bearingOf(const QString &text, const QFont &font)
{
    QImage image(200, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(0, 30), text);
    painter.end();
    return firstInkColumn(image, 0, 39, 96, 0);
}

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}

class TestControlLooks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        AnimationStyle::setInstant(true);
        BrandStyle::apply();
    }

    void badgeOnAButtonCornerIsWholeInItsOwnColours()
    {
        QWidget page;
        View::setBackgroundColor(&page, Qt::white);
        page.resize(220, 120);
        auto *holder = new QWidget(&page); // clips what it holds, as any parent does
        holder->setGeometry(20, 30, 140, 60);
        auto *button = new ZELUIButton("Mensagens", holder);
        button->setGeometry(20, 10, 120, 40);
        button->setNormalBackgroundColor(BrandPalette::brandGreen());
        button->setTitleColor(BrandPalette::lightGreen());
        auto *badge = new NVBadgeView(button);
        badge->setTextColor(BrandPalette::badgeYellow());
        badge->setBadgeColor(Qt::red);
        badge->setBadgeValue(8);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(saveScreenshot(&page, "badge-on-button"));

        // Centred on the button's top-right corner, at (160, 40) in the page.
        const QImage image = page.grab().toImage();
        const QRect area(150, 30, 20, 20);
        QCOMPARE(badge->mapTo(&page, badge->rect().center() + QPoint(1, 1)), QPoint(160, 40));
        // Its quarters outside the button are drawn too.
        QCOMPARE(pixel(image, QPoint(154, 36)), QColor(Qt::red));
        QCOMPARE(pixel(image, QPoint(166, 40)), QColor(Qt::red));
        // The border and the count in the badge's own colours, never the button's title colour.
        QCOMPARE(pixel(image, QPoint(151, 40)), BrandPalette::lightBackground());
        QCOMPARE(pixel(image, QPoint(160, 31)), BrandPalette::lightBackground());
        QVERIFY(countOf(image, area, BrandPalette::badgeYellow()) > 3);
        QCOMPARE(countOf(image, area, BrandPalette::lightGreen()), 0);

        // It follows the button when the button moves, and hides with it.
        button->move(0, 10);
        QCOMPARE(badge->mapTo(&page, badge->rect().center() + QPoint(1, 1)), QPoint(140, 40));
        button->hide();
        QVERIFY(badge->isHidden());
        button->show();
        QVERIFY(badge->isVisible());
        delete button;
        QTRY_COMPARE(page.findChildren<NVBadgeView *>().size(), 0);
    }

    void textFieldTextStartsAtThePaddingAlone()
    {
        QWidget page;
        View::setBackgroundColor(&page, Qt::white);
        page.resize(300, 100);
        auto *field = new NVTextField(&page);
        field->setGeometry(10, 10, 280, 36);
        QFont font = field->font();
        font.setPixelSize(18);
        font.setBold(true);
        field->setFont(font);
        field->setPadding(12);
        field->setText("IIII");
        auto *empty = new NVTextField(&page);
        empty->setGeometry(10, 56, 280, 36);
        empty->setFont(font);
        empty->setPadding(12);
        empty->setPlaceholderText("IIII");
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(saveScreenshot(&page, "text-field"));

        // The text starts at the padding (its ink after the glyph's own bearing).
        const QImage text = field->grab().toImage().scaled(field->size());
        const int ink = firstInkColumn(text, 8, 27, 96);
        QCOMPARE(ink, 12 + bearingOf("IIII", font));
        const QImage placeholder = empty->grab().toImage().scaled(empty->size());
        QVERIFY(qAbs(firstInkColumn(placeholder, 8, 27, 200) - ink) <= 0);
        QCOMPARE(darkestInside(placeholder, 8, 27, 6, 270), NVTextField::lightGray());
        QCOMPARE(NVTextField::lightGray(), QColor(170, 170, 170));
    }

    void emptyStateRetryButtonIsFilledGreen()
    {
        EmptyDataSetView empty;
        empty.resize(375, 400);
        empty.setBackgroundColor(BrandPalette::lightBackground());
        empty.setTitle("Não existem movimentos");
        empty.setButtonTitle("Tentar de novo");
        empty.show();
        QVERIFY(QTest::qWaitForWindowExposed(&empty));
        QVERIFY(saveScreenshot(&empty, "empty-state"));
        const QRect button(empty.button()->mapTo(&empty, QPoint()), empty.button()->size());
        const QImage image = empty.grab().toImage();
        QCOMPARE(pixel(image, button.topLeft() + QPoint(6, button.height() / 2)), BrandPalette::brandGreen());
        QVERIFY(countOf(image, button, Qt::white) > 10);
        // Rounded: its very corner is the background.
        QCOMPARE(pixel(image, button.topLeft()), BrandPalette::lightBackground());
    }

    void keyPadTextAndHighlight()
    {
        ZELKeyPad pad;
        View::setBackgroundColor(&pad, BrandPalette::brandGreen());
        pad.resize(300, 200);
        pad.setSelectedButtonColor(BrandPalette::badgeYellow());
        pad.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pad));
        const QRect five = pad.keyRect(QPoint(1, 1)).toRect();
        const QPoint corner = five.topLeft() + QPoint(6, 6);
        QImage image = pad.grab().toImage();
        QVERIFY(countOf(image, five, Qt::white) > 5); // the key's text in the key colour
        QCOMPARE(pixel(image, corner), BrandPalette::brandGreen());

        // Held: the highlight, the selected colour at 0.3 over the background, fills the key to its corners.
        QTest::mousePress(&pad, Qt::LeftButton, {}, five.center());
        image = pad.grab().toImage();
        QVERIFY(saveScreenshot(&pad, "keypad-held"));
        const QColor green = BrandPalette::brandGreen(), yellow = BrandPalette::badgeYellow();
        const QColor expected(qRound(green.red() * 0.7 + yellow.red() * 0.3),
                              qRound(green.green() * 0.7 + yellow.green() * 0.3),
                              qRound(green.blue() * 0.7 + yellow.blue() * 0.3));
        QVERIFY2(near(pixel(image, corner), expected), qPrintable(pixel(image, corner).name()));
        // Only that key.
        QCOMPARE(pixel(image, pad.keyRect(QPoint(0, 0)).toRect().topLeft() + QPoint(6, 6)), green);
        QTest::mouseRelease(&pad, Qt::LeftButton, {}, five.center());
    }
};

NORVIK_TEST_MAIN(TestControlLooks)
} // namespace TestControlLooksScope
#include "TestControlLooks.moc"
