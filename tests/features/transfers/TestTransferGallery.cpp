/*
 * Walks the real app through the transfer screens with demo customers and saves a picture at each
 * stage. Each test logs in, picks the first source card, fills the form and goes on from there, so
 * a screen that does not come stops the rest of its pictures. Pictures are taken through shot(),
 * which waits until the app is quiet and fails if that or the saving fails. Nothing compares the
 * images: the tests check only that screens arrive and pictures are saved.
 */
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "features/transfers/cells/NVAccBeneCell.h"
#include "features/transfers/screens/FinalTransferViewController.h"
#include "features/transfers/screens/TransfersConfirmViewController.h"
#include "features/transfers/screens/TransfersViewController.h"
#include "platform/views/AlertView.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"

#include <QTest>

using Row = TransfersViewController::Row;

namespace TestTransferGalleryScope {

// Pictures of the transfer screens for a person to look at.
class TestTransferGallery : public AppTestCase
{
    Q_OBJECT

    bool shot(const QString &name) { return AppFixture::waitUntilQuiet() && saveScreenshot(m_app->window(), name); }

private Q_SLOTS:
    // One continuous road from picker to result; each picture needs the state left by the steps
    // before it.
    void intraBankRoad()
    {
        OperationAccPickerViewController *picker = TransferDriver::openPicker(
            *m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, TransferDriver::intraBank);
        QVERIFY(picker);
        QVERIFY(shot(QStringLiteral("transfers-picker")));
        QVERIFY(TransferDriver::tapCard(picker, 0));
        TransfersViewController *form = TransferDriver::waitForForm(*m_app);
        QVERIFY(form);
        // The amount is typed as digits that end in the cents: "150000" stands for 1.500,00.
        TransferDriver::fillForm(form, QStringLiteral("00045678901234"), QStringLiteral("Tecnomar"),
                                 QStringLiteral("150000"), QStringLiteral("Renda de Maio"));
        TransferDriver::cellAt(form->tableView(), 0);
        QVERIFY(shot(QStringLiteral("transfers-form-intra-bank")));
        TransferDriver::chooseOwner(form, 1);
        QVERIFY(shot(QStringLiteral("transfers-form-own-account")));
        TransferDriver::chooseOwner(form, 0);
        // The switch to an own account and back has dropped the typed destination, so it is typed
        // again; without it Continue would be refused and no confirmation would come.
        TransferDriver::typeInto(TransferDriver::fieldOf(form, Row::destination), QStringLiteral("00045678901234"));
        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        QVERIFY(shot(QStringLiteral("transfers-confirmation")));
        TransferDriver::tapTransfer(confirm);
        FinalTransferViewController *result = TransferDriver::waitForResult(*m_app);
        QVERIFY(result);
        QVERIFY(shot(QStringLiteral("transfers-result-done")));
    }

    void interBankWithACard()
    {
        OperationAccPickerViewController *picker = TransferDriver::openPicker(
            *m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, TransferDriver::interBank);
        QVERIFY(picker && TransferDriver::tapCard(picker, 0));
        TransfersViewController *form = TransferDriver::waitForForm(*m_app);
        QVERIFY(form);
        // The beneficiary is built here and handed straight to the form's selection method, so the
        // picture does not depend on a list of saved ones.
        auto beneficiary = std::make_shared<BeneficiaryWrapper>();
        beneficiary->identifier = QStringLiteral("B2");
        beneficiary->name = QStringLiteral("Graça Nhantumbo");
        beneficiary->genericDestination = QStringLiteral("MZ59000300001234567890118");
        form->didSelectBeneficiary(beneficiary);
        QVERIFY(shot(QStringLiteral("transfers-form-beneficiary-card")));
        auto *cell = qobject_cast<NVAccBeneCell *>(TransferDriver::rowCell(form, Row::destination));
        // The card is put in its other state by a direct call, with no gesture to simulate, just
        // before its picture.
        cell->setConstraintsToShowButton(false);
        QVERIFY(shot(QStringLiteral("transfers-form-card-open")));
        // No amount has been entered, so Continue must stop at an alert, which is the next
        // picture.
        TransferDriver::tapContinue(form);
        QVERIFY(LoginDriver::waitForAlert());
        QVERIFY(shot(QStringLiteral("transfers-validation-alert")));
    }

    // The company customer's transfer waits for signatures, which gives the pending form of the
    // result instead of the done one.
    void companyPendingResult()
    {
        OperationAccPickerViewController *picker = TransferDriver::openPicker(
            *m_app, DemoCustomers::joao, DemoCustomers::joaoPassword, TransferDriver::intraBank);
        QVERIFY(picker && TransferDriver::tapCard(picker, 0));
        TransfersViewController *form = TransferDriver::waitForForm(*m_app);
        QVERIFY(form);
        // The payee's name is left empty and the description at its default, so the result is
        // pictured without them.
        TransferDriver::fillForm(form, QStringLiteral("00012345678901"), QString(), QStringLiteral("25000"));
        TransferDriver::tapContinue(form);
        TransferDriver::tapTransfer(TransferDriver::waitForConfirmation(*m_app));
        QVERIFY(TransferDriver::waitForResult(*m_app));
        QVERIFY(shot(QStringLiteral("transfers-result-pending")));
    }
};

NORVIK_TEST_MAIN(TestTransferGallery)
} // namespace TestTransferGalleryScope
#include "TestTransferGallery.moc"
