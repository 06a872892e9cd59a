#include "ReferencePaymentDriver.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/requests/payments/OperatorListService.h"
#include "features/payments/cells/TextParameterCell.h"
#include "features/payments/screens/IBPaymentViewController.h"
#include "features/payments/screens/PaymentAccViewController.h"
#include "features/payments/screens/PaymentsMenuViewController.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/NavigationController.h"
#include "support/AppFixture.h"
#include "support/CallOutcome.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/PaymentsMenuDriver.h"
#include "support/TransferDriver.h"
#include "ui/controls/NVStepIndicatorView.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELStepButtonsView.h"
#include "ui/controls/ZELUIButton.h"

#include <QLabel>
#include <QTest>

namespace {

using Node = std::shared_ptr<PaymentOperatorWrapper>;

Node findNode(const QList<Node> &nodes, const QString &name)
{
    for (const auto &node : nodes) {
        if (node->name == name)
            return node;
        if (auto found = findNode(node->children, name))
            return found;
    }
    return nullptr;
}

// The operator node as the stand-in lists it for the customer logged in.
Node operatorNamed(const QString &name)
{
    CallOutcome outcome;
    std::make_shared<OperatorListService>()->executeResponse(outcome.responseSuccess(), outcome.responseFailure());
    if (!outcome.wait())
        return nullptr;
    return findNode(ResultModels::listOf<PaymentOperatorWrapper>(outcome.result()), name);
}

std::shared_ptr<BankAccountWrapper> accountWithId(OperationAccPickerViewController *picker, const QString &id)
{
    for (const auto &account : picker->accountArray()) {
        if (account->accountId == id)
            return account;
    }
    return nullptr;
}

IBPaymentViewController *waitForScreen(AppFixture &app)
{
    IBPaymentViewController *screen = nullptr;
    AppFixture::waitFor([&] {
        screen = qobject_cast<IBPaymentViewController *>(MenuDriver::frontScreen(app));
        return screen && screen->isVisible();
    });
    return screen;
}

} // namespace

namespace ReferencePaymentDriver {

IBPaymentViewController *openPayment(AppFixture &app, const QString &user, const QString &password,
                                     const QString &accountId, const QJsonValue &changedDetail)
{
    OperationAccPickerViewController *picker = TransferDriver::openPicker(app, user, password, TransferDriver::intraBank);
    if (!picker)
        return nullptr;
    Node node = operatorNamed(edmFactura);
    const auto account = accountWithId(picker, accountId);
    if (!node || !account)
        return nullptr;
    if (!changedDetail.isUndefined()) {
        node = std::make_shared<PaymentOperatorWrapper>(*node);
        node->detail = changedDetail;
    }
    auto *screen = qobject_cast<IBPaymentViewController *>(StoryboardNorvik::instantiateViewController(
        ScreenId::paymentsInterbancosReferenceController, StoryboardName::operations));
    if (!screen)
        return nullptr;
    screen->setSourceAccount(account);
    screen->setWrapper(node);
    MenuDriver::frontStack(app)->pushViewController(screen, false);
    return waitForScreen(app);
}

IBPaymentViewController *openFromMenu(AppFixture &app, const QString &accountId)
{
    PaymentsMenuViewController *menu = PaymentsMenuDriver::openMenu(app, LoginDriver::maria, LoginDriver::mariaPassword);
    if (!menu)
        return nullptr;
    PaymentAccViewController *picker = PaymentsMenuDriver::openPicker(
        app, menu, {QStringLiteral("Água, luz e telecomunicações"), QStringLiteral("EDM"), edmFactura});
    if (!picker)
        return nullptr;
    const auto &accounts = picker->accountArray();
    const auto chosen = std::find_if(accounts.begin(), accounts.end(),
                                     [&](const auto &account) { return account->accountId == accountId; });
    if (chosen == accounts.end() || !TransferDriver::tapCard(picker, int(chosen - accounts.begin())))
        return nullptr;
    return waitForScreen(app);
}

TextParameterCell *cellFor(IBPaymentViewController *screen, const QString &key)
{
    for (CollectionViewCell *cell : screen->collectionView()->visibleCells()) {
        auto *text = qobject_cast<TextParameterCell *>(cell);
        if (text && text->key() == key)
            return text;
    }
    return nullptr;
}

void typeInto(IBPaymentViewController *screen, const QString &key, const QString &keys)
{
    TextParameterCell *cell = cellFor(screen, key);
    if (!cell)
        return;
    QTest::mouseClick(cell->textField(), Qt::LeftButton);
    QTest::keyClicks(cell->textField(), keys);
}

void fill(IBPaymentViewController *screen, const QString &entity, const QString &reference,
          const QString &amountDigits)
{
    if (!entity.isEmpty())
        typeInto(screen, PaymentParameterKey::entity, entity);
    typeInto(screen, PaymentParameterKey::reference, reference);
    typeInto(screen, PaymentParameterKey::amount, amountDigits);
}

void next(IBPaymentViewController *screen)
{
    QTest::mouseClick(screen->viewButtonsStep()->nextButton(), Qt::LeftButton);
}

QString stepShown(IBPaymentViewController *screen)
{
    const NVStepIndicatorView *indicator = screen->viewStepper();
    QLabel *selected = indicator->items().value(indicator->selectedItemIndex());
    return selected ? selected->text() : QString();
}

} // namespace ReferencePaymentDriver
