/*
 * Works through the cheque-book request with key presses, from the quantity to the instructions to
 * the send button. The one test waits for the form's loads, types in both fields, then checks
 * where Tab puts the focus and the ring before Return sends the order. Each key goes to wherever
 * the previous step left the focus, so the order of the steps matters.
 */
#include "features/accounts/screens/BankCheckViewController.h"
#include "platform/views/FocusRing.h"
#include "platform/views/Window.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/KeyboardDriver.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>

namespace TestBankCheckKeyboardScope {

const QString sendPath = QStringLiteral("checks/issue/sendmail");
const QStringList checkKeys{QStringLiteral("MENU_CHECKSCARDS"), QStringLiteral("MENU_CHECKSCARDS_CHECKS")};

// The cheque-book request with the keyboard alone: its multi-line instructions pass Tab on like any field, so the
// request is reached going forward and sent with what was typed.
class TestBankCheckKeyboard : public AppTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void tabLeavesTheInstructionsForTheSendButton()
    {
        auto *form = AccountsDriver::openAsMaria<BankCheckViewController>(*m_app, checkKeys);
        QVERIFY(form);
        QVERIFY(AppFixture::waitFor([form] { return !form->isLoading(); }) && LoginDriver::waitForNoLoader());
        QApplication::setActiveWindow(m_app->window());
        QVERIFY(KeyboardDriver::tabTo([form] { return form->amountTextField(); }));
        QTest::keyClicks(form->amountTextField(), QStringLiteral("1"));
        QVERIFY(KeyboardDriver::tabTo([form] { return form->instructionsTextView(); }));
        QTest::keyClicks(form->instructionsTextView(), QStringLiteral("Entregar pela manha"));

        KeyboardDriver::press(Qt::Key_Tab);
        // A QPlainTextEdit takes Tab as text by default, so a tab character at the end here would
        // mean the key never left the field.
        QCOMPARE(form->instructionsTextView()->toPlainText(), QStringLiteral("Entregar pela manha"));
        QCOMPARE(QApplication::focusWidget(), form->sendRequestBtn());
        QCOMPARE(FocusRing::ringed(), form->sendRequestBtn());
        // Scrolled into view: the whole button shows inside the form's area.
        auto *area = form->findChild<QScrollArea *>();
        QVERIFY(area);
        // QPoint() is the button's own top-left corner, mapped into viewport coordinates.
        // contains() needs the whole rectangle inside, so a partly scrolled button fails.
        const QRect shown(form->sendRequestBtn()->mapTo(area->viewport(), QPoint()), form->sendRequestBtn()->size());
        QVERIFY(area->viewport()->rect().contains(shown));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("keyboard-cheque-send")));

        KeyboardDriver::press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form->instructionsTextView());
        KeyboardDriver::press(Qt::Key_Tab);
        // Cleared just before Return, so the single request counted below comes from that key
        // press.
        m_app->server().clearJournal();
        KeyboardDriver::press(Qt::Key_Return);
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(sendPath) == 1; }));
    }
};

NORVIK_TEST_MAIN(TestBankCheckKeyboard)
} // namespace TestBankCheckKeyboardScope
#include "TestBankCheckKeyboard.moc"
