#include "support/TestRegistry.h"
#include "ui/controls/NoticeBand.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace TestNoticeBandScope {

// A screen with a field the customer types into.
struct Form
{
    QWidget screen;
    QLineEdit *field = new QLineEdit(&screen);

    Form()
    {
        screen.resize(375, 667);
        field->setGeometry(20, 300, 200, 30);
        screen.show();
        QApplication::setActiveWindow(&screen);
        field->setFocus();
    }
};

class TestNoticeBand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Bands stack from the screen's top, each as wide as the screen; one that goes makes room for the next.
    void bandsStackFromTheTop()
    {
        Form form;
        auto *first = new NoticeBand(&form.screen, QStringLiteral("Primeira"), QStringLiteral("OK"), {});
        auto *second = new NoticeBand(&form.screen, QStringLiteral("Segunda"), QStringLiteral("OK"), {});
        QCOMPARE(first->geometry().topLeft(), QPoint(0, 0));
        QCOMPARE(first->width(), form.screen.width());
        QCOMPARE(second->y(), first->height());
        QTest::mouseClick(first->buttons().constFirst(), Qt::LeftButton);
        QCOMPARE(NoticeBand::shownOn(&form.screen), QList<NoticeBand *>{second});
        QCOMPARE(second->y(), 0);
        form.screen.resize(320, 667);
        QCOMPARE(second->width(), 320);
    }

    // The screen's laid-out content moves below the bands, so the field being typed in is never under one, and
    // comes back up when they go.
    void theContentMovesBelowTheBands()
    {
        QWidget screen;
        screen.resize(375, 667);
        screen.setContentsMargins(0, 8, 0, 0);
        auto *layout = new QVBoxLayout(&screen);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *field = new QLineEdit(&screen);
        layout->addWidget(field);
        layout->addStretch(1);
        screen.show();
        auto *band = new NoticeBand(&screen, QStringLiteral("Texto"), QStringLiteral("OK"), {});
        QTRY_COMPARE(field->y(), band->height() + 8);
        QTest::mouseClick(band->buttons().constFirst(), Qt::LeftButton);
        QTRY_COMPARE(field->y(), 8);
    }

    // A press closes the band and says which button, as an alert does; the keys stay in the field.
    void aPressSaysWhichButtonAndLeavesTheKeys_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("the closing one") << 0;
        QTest::newRow("another") << 1;
    }
    void aPressSaysWhichButtonAndLeavesTheKeys()
    {
        QFETCH(int, button);
        Form form;
        int chosen = -1;
        auto *band = new NoticeBand(&form.screen, QStringLiteral("<b>Texto</b>"), QStringLiteral("OK"),
                                    {QStringLiteral("Tentar novamente")}, [&chosen](int index) { chosen = index; });
        QCOMPARE(band->textLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(band->buttons().at(1)->text(), QStringLiteral("Tentar novamente"));
        QTest::mouseClick(band->buttons().at(button), Qt::LeftButton);
        QCOMPARE(chosen, button);
        QVERIFY(NoticeBand::shownOn(&form.screen).isEmpty());
        QCOMPARE(QApplication::focusWidget(), form.field);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(QApplication::focusWidget(), form.field);
    }
};

NORVIK_TEST_MAIN(TestNoticeBand)

} // namespace TestNoticeBandScope

#include "TestNoticeBand.moc"
