/*
 * Opens the step-by-step payment screens, fills them, pays, and reads the result and the receipt.
 * openFromMenu walks the payments menu, openOperator builds and pushes the screen itself, and
 * payAgain starts from an account picker that is coming to the front; on success they all finish
 * in waitForScreen. The caller then passes the screen to typeInto, next and previous, and ends the
 * payment with waitForResult or payAndAnswerFailure. cellFor and validateCell see only visible
 * cells, while tapItem and resultRows scroll to their item first.
 */
#include "PaymentFormDriver.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/requests/payments/OperatorListService.h"
#include "features/payments/PaymentScreens.h"
#include "features/payments/cells/TextParameterCell.h"
#include "features/payments/cells/ValidateButtonCell.h"
#include "features/payments/screens/GenericPaymentViewController.h"
#include "features/payments/screens/PaymentAccViewController.h"
#include "features/payments/screens/PaymentResultSection.h"
#include "features/payments/screens/PaymentsMenuViewController.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AlertView.h"
#include "platform/views/DocumentInteractionController.h"
#include "platform/views/DocumentPreviewController.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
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

#include <QAction>
#include <QLabel>
#include <QPdfDocument>
#include <QPushButton>
#include <QTest>

namespace {

using Node = std::shared_ptr<PaymentOperatorWrapper>;

// Searches depth first, testing a node before its children and its children before its next
// sibling. With equal names, one nested under the first node therefore wins over a later top-level
// one. An empty list ends the recursion with null.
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
    // The list is fetched by a request of its own, so a customer must already be logged in. Null
    // means either that the wait did not succeed or that no node has the name.
    CallOutcome outcome;
    outcome.start(std::make_shared<OperatorListService>());
    if (!outcome.wait())
        return nullptr;
    return findNode(ResultModels::listOf<PaymentOperatorWrapper>(outcome.result()), name);
}

int indexOfAccount(OperationAccPickerViewController *picker, const QString &id)
{
    const auto &accounts = picker->accountArray();
    const auto found =
        std::find_if(accounts.begin(), accounts.end(), [&](const auto &account) { return account->accountId == id; });
    // The position doubles as the card index for tapCard and as the index into accountArray: the
    // third account gives 2, an unknown id gives -1.
    return found == accounts.end() ? -1 : int(found - accounts.begin());
}

GenericPaymentViewController *waitForScreen(AppFixture &app)
{
    GenericPaymentViewController *screen = nullptr;
    // The front screen is looked up again on each poll, because the navigation that brings the
    // payment screen forward may still be under way.
    AppFixture::waitFor([&] {
        screen = qobject_cast<GenericPaymentViewController *>(MenuDriver::frontScreen(app));
        return screen && screen->isVisible();
    });
    return screen;
}

// Gives an empty string when no view has the tag or the tagged view is not a QLabel.
QString labelText(QWidget *cell, int tag)
{
    auto *label = qobject_cast<QLabel *>(View::viewWithTag(cell, tag));
    return label ? label->text() : QString();
}

} // namespace

namespace PaymentFormDriver {

GenericPaymentViewController *openFromMenu(AppFixture &app, const QString &user, const QString &password,
                                           const QStringList &road, const QString &accountId)
{
    PaymentsMenuViewController *menu = PaymentsMenuDriver::openMenu(app, user, password);
    if (!menu)
        return nullptr;
    PaymentAccViewController *picker = PaymentsMenuDriver::openPicker(app, menu, road);
    if (!picker)
        return nullptr;
    const int index = indexOfAccount(picker, accountId);
    // The index is tested first, so an unknown account never reaches tapCard as -1.
    if (index < 0 || !TransferDriver::tapCard(picker, index))
        return nullptr;
    return waitForScreen(app);
}

GenericPaymentViewController *openOperator(AppFixture &app, const QString &user, const QString &password,
                                           const QString &operatorName, const QString &accountId,
                                           const QJsonValue &changedDetail)
{
    // The transfers picker does two jobs here: opening it logs the customer in, which
    // operatorNamed needs, and its accountArray supplies the source account. It has to come before
    // the operator lookup.
    OperationAccPickerViewController *picker =
        TransferDriver::openPicker(app, user, password, TransferDriver::intraBank);
    if (!picker)
        return nullptr;
    Node node = operatorNamed(operatorName);
    const int index = indexOfAccount(picker, accountId);
    if (!node || index < 0)
        return nullptr;
    // Undefined keeps the operator's own detail, whereas a JSON null counts as a replacement. The
    // wrapper is copied before the change so that other holders of the original node keep their
    // detail; the copy still shares the same child nodes.
    if (!changedDetail.isUndefined()) {
        node = std::make_shared<PaymentOperatorWrapper>(*node);
        node->detail = changedDetail;
    }
    // The operator's flow type selects the screen, and a controller that is not a
    // GenericPaymentViewController ends in null.
    auto *screen = qobject_cast<GenericPaymentViewController *>(StoryboardNorvik::instantiateViewController(
        PaymentScreens::identifierForFlow(node->flowType), StoryboardName::operations));
    if (!screen)
        return nullptr;
    // Account and operator are set before the push, so the screen already has both when it is
    // shown.
    screen->setSourceAccount(picker->accountArray().at(index));
    screen->setWrapper(node);
    MenuDriver::frontStack(app)->pushViewController(screen, false);
    return waitForScreen(app);
}

GenericPaymentViewController *payAgain(AppFixture &app, const QString &accountId)
{
    PaymentAccViewController *picker = nullptr;
    // There is no login or menu step here: the app must already be on its way back to a payment
    // account picker. The lambda assigns picker, so after a successful wait it points at the
    // visible one.
    if (!AppFixture::waitFor([&] {
            picker = qobject_cast<PaymentAccViewController *>(MenuDriver::frontScreen(app));
            return picker && picker->isVisible();
        }))
        return nullptr;
    const int index = indexOfAccount(picker, accountId);
    if (index < 0 || !TransferDriver::tapCard(picker, index))
        return nullptr;
    return waitForScreen(app);
}

TextParameterCell *cellFor(GenericPaymentViewController *screen, const QString &key)
{
    // A row scrolled out of view is not found even if its key exists; typeInto then types nothing
    // and reports nothing.
    for (CollectionViewCell *cell : screen->collectionView()->visibleCells()) {
        auto *text = qobject_cast<TextParameterCell *>(cell);
        if (text && text->key() == key)
            return text;
    }
    return nullptr;
}

void typeInto(GenericPaymentViewController *screen, const QString &key, const QString &keys)
{
    TextParameterCell *cell = cellFor(screen, key);
    if (!cell)
        return;
    // The click comes first to give the field the focus, as a customer would. Text already in the
    // field is not cleared here.
    QTest::mouseClick(cell->textField(), Qt::LeftButton);
    QTest::keyClicks(cell->textField(), keys);
}

ValidateButtonCell *validateCell(GenericPaymentViewController *screen)
{
    for (CollectionViewCell *cell : screen->collectionView()->visibleCells()) {
        if (auto *check = qobject_cast<ValidateButtonCell *>(cell))
            return check;
    }
    return nullptr;
}

void tapItem(CollectionView *list, const IndexPath &indexPath)
{
    list->scrollToItemAtIndexPath(indexPath, CollectionView::ScrollPosition::None);
    // The rectangle is in content coordinates but the click needs viewport coordinates, hence the
    // subtraction: a centre at y 900 with the content scrolled by 600 is clicked at y 300. It is
    // worked out after scrolling, because scrolling changes the offset.
    const QRect rect = list->rectForItemAtIndexPath(indexPath);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center() - list->contentOffset());
}

void next(GenericPaymentViewController *screen)
{
    QTest::mouseClick(screen->viewButtonsStep()->nextButton(), Qt::LeftButton);
}

void previous(GenericPaymentViewController *screen)
{
    QTest::mouseClick(screen->viewButtonsStep()->previousButton(), Qt::LeftButton);
}

bool waitForResult(GenericPaymentViewController *screen)
{
    // Both conditions must hold at once: step 2 with a payment still running keeps waiting, and so
    // does an idle screen on an earlier step.
    return AppFixture::waitFor([&] { return screen->currentStep() == 2 && !screen->isPaying(); });
}

QString payAndAnswerFailure(GenericPaymentViewController *screen)
{
    // Call this on the step whose next button starts the payment, since the press is what should
    // bring up the alert.
    next(screen);
    AlertView *alert = LoginDriver::waitForAlert();
    if (!alert)
        return QString();
    // Takes the second of the alert's texts, or an empty string if there are fewer than two. It is
    // read before the alert is dismissed, and no alert at all also gives an empty string.
    const QString message = LoginDriver::alertTexts(alert).value(1);
    alert->dismissWithClickedButtonIndex(0, false);
    AppFixture::waitFor([&] { return !screen->isPaying(); });
    return message;
}

QString stepShown(GenericPaymentViewController *screen)
{
    const NVStepIndicatorView *indicator = screen->viewStepper();
    // value() yields null for an index outside the list, so a stepper with nothing selected reads
    // as an empty string.
    QLabel *selected = indicator->items().value(indicator->selectedItemIndex());
    return selected ? selected->text() : QString();
}

QStringList resultRows(GenericPaymentViewController *screen, int firstSection)
{
    CollectionView *list = screen->collectionView();
    QStringList rows;
    for (int section = firstSection; section < list->numberOfSections(); ++section) {
        list->scrollToItemAtIndexPath(IndexPath(section, 0), CollectionView::ScrollPosition::None);
        QWidget *row = list->cellForItemAtIndexPath(IndexPath(section, 0));
        // The first section without a cell ends the reading, and the rows gathered so far are
        // returned. Starting at section 1 with a gap at section 3, the result holds sections 1 and
        // 2.
        if (!row)
            return rows;
        rows.append(labelText(row, PaymentResultSection::InfoTitleTag) + u'='
                    + labelText(row, PaymentResultSection::InfoValueTag));
    }
    return rows;
}

QString receiptText(GenericPaymentViewController *screen)
{
    // The options have to be opened first, because the download button is looked up inside the
    // options view.
    screen->resultSection()->optionsAction()->trigger();
    auto *download = qobject_cast<QPushButton *>(
        View::viewWithTag(screen->resultSection()->optionsView(), PaymentResultSection::downloadButtonTag));
    if (!download)
        return QString();
    QTest::mouseClick(download, Qt::LeftButton);
    if (!AppFixture::waitFor([&] {
            // The document, its preview and the preview's visibility are tested in this order
            // because each is reached through the one before, and the first two can still be null
            // while polling.
            return screen->resultSection()->doc() && screen->resultSection()->doc()->preview()
                && screen->resultSection()->doc()->preview()->isVisible();
        }))
        return QString();
    DocumentPreviewController *preview = screen->resultSection()->doc()->preview();
    // Only page 0 is read, and the text is copied out before the preview closes. The wait after
    // closing lasts until the result section has dropped its document, so a later call does not
    // find this one.
    const QString text = preview->document()->getAllText(0).text();
    preview->closeItem()->trigger();
    AppFixture::waitFor([&] { return !screen->resultSection()->doc(); });
    return text;
}

} // namespace PaymentFormDriver
