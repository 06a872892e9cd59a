/*
 * Checks which screen pays an operator, going from the server's flow text through
 * flowTypeForFlow() to the flow type and from there through identifierForFlow() to the screen's
 * identifier. An empty identifier means that no screen pays the flow. Each data row runs both
 * conversions together, so a change in either one shows here.
 */
#include "app/shell/ScreenIdentifiers.h"
#include "client/models/payments/PaymentOperatorWrapper.h"
#include "features/payments/PaymentScreens.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace TestPaymentScreensScope {

// The fixed table from an operator's flow to the screen that pays it.
class TestPaymentScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void identifierForFlow_data()
    {
        QTest::addColumn<QString>("flow");
        QTest::addColumn<QString>("identifier");

        QTest::newRow("reference") << "interbancos_reference" << ScreenId::paymentsInterbancosReferenceController;
        QTest::newRow("recharge") << "interbancos_recharge" << ScreenId::paymentsInterbancosRechargeController;
        QTest::newRow("multichoice") << "interbancos_multichoice" << ScreenId::paymentsInterbancosMultichoiceController;
        QTest::newRow("JUE") << "sa_jue_reference" << ScreenId::paymentsSysappController;
        QTest::newRow("INSS, like JUE") << "sa_inss_reference" << ScreenId::paymentsSysappController;
        // One row for each flow, named by its text so that a failure tells which one it was.
        for (const char *unpaid : {"emis_service", "emis_voucher", "emis_refill", "emis_special_service", "minfin"})
            QTest::newRow(unpaid) << unpaid << QString();
        // The server's text never names a screen of its own.
        QTest::newRow("unknown flow") << "autarquias" << QString();
        // The text must match exactly, capitals included; a near match counts as unknown and gives
        // no screen.
        QTest::newRow("another case") << "Interbancos_Reference" << QString();
        QTest::newRow("a screen's own name") << "payments_list_controller" << QString();
        QTest::newRow("none") << "" << QString();
    }
    void identifierForFlow()
    {
        QFETCH(QString, flow);
        QFETCH(QString, identifier);
        QCOMPARE(PaymentScreens::identifierForFlow(PaymentOperatorWrapper::flowTypeForFlow(flow)), identifier);
    }
};

NORVIK_TEST_MAIN(TestPaymentScreens)
} // namespace TestPaymentScreensScope
#include "TestPaymentScreens.moc"
