/*
 * Runs a reference payment of two kinds, told apart by the operator's flow type, which decides the
 * check request, the reading of its reply and the payment request. The reference must pass its
 * check before the form validates, and until then the amount row stays hidden. m_amountChecked
 * records where the amount came from: one given by the check is read-only, otherwise the customer
 * types it. Reopening the checked value takes back the amount together with the check.
 */
#include "features/payments/screens/SYSAPPPaymentViewController.h"

#include "client/core/KeyPath.h"
#include "client/core/ResultModels.h"
#include "client/models/payments/SAJUEValidateReferenceWrapper.h"
#include "client/requests/payments/SAINSSPayService.h"
#include "client/requests/payments/SAINSSValidateReferenceService.h"
#include "client/requests/payments/SAJUEPayService.h"
#include "client/requests/payments/SAJUEValidateReferenceService.h"
#include "features/payments/cells/TextParameterCell.h"
#include "features/payments/cells/ValidateButtonCell.h"
#include "features/payments/screens/PaymentResultSection.h"
#include "platform/Decimal.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/NullAdditions.h"
#include "platform/lists/CollectionView.h"
#include "ui/extensions/AlertAdditions.h"

namespace K = PaymentParameterKey;

SYSAPPPaymentViewController::SYSAPPPaymentViewController(SessionCalls &calls, QWidget *parent)
    : GenericPaymentViewController(calls, parent)
{
    form().setKeysToCheck({K::reference});
}

QStringList SYSAPPPaymentViewController::keys()
{
    // Filled on the first call that finds a wrapper. Before that the list stays empty and a later
    // call tries again.
    if (form().keys().isEmpty() && wrapper())
        form().setKeys({K::reference, K::amount});
    return form().keys();
}

bool SYSAPPPaymentViewController::isJue(const PaymentForm &form)
{
    // A form without an operator counts as the other kind, so the requests below fall to the
    // SAINSS services.
    return form.paymentOperator() && form.paymentOperator()->flowType == PaymentOperatorWrapper::SysappJueReference;
}

const char *SYSAPPPaymentViewController::statusMessageKey(qint64 paymentStatus)
{
    // The returned texts serve as localization keys, so changing one here also breaks its lookup.
    switch (paymentStatus) {
    case 1:
        return "O Pagamento desta referência já foi efetuado.";
    case 2:
        return "O Pagamento desta referência já foi efetuado, no entanto não foi validada.";
    // Covers every other status, among them the 0 that setupSYSAPPINSSResponse passes when a reply
    // carries no message.
    default:
        return "Ocorreu um erro na validação da referência para pagamento.";
    }
}

std::shared_ptr<RestService> SYSAPPPaymentViewController::checkRequestFor(const PaymentForm &form)
{
    const QString reference = form.value(K::reference);
    if (isJue(form))
        return std::make_shared<SAJUEValidateReferenceService>(reference);
    return std::make_shared<SAINSSValidateReferenceService>(reference);
}

void SYSAPPPaymentViewController::sendCheck()
{
    runCheck(checkRequestFor(form()), [this](const QVariant &reply) {
        if (isJue(form())) {
            // A reply without the check's details cannot be paid either.
            const auto check = ResultModels::modelOf<SAJUEValidateReferenceWrapper>(reply);
            setupSYSAPPJUESuccessResponse(check ? *check : SAJUEValidateReferenceWrapper());
        } else {
            setupSYSAPPINSSResponse(reply);
        }
        // Reloaded after the form has taken in the reply, as the amount row and the read-only
        // state of the reference both depend on it.
        collectionView()->reloadData();
    });
}

void SYSAPPPaymentViewController::setupSYSAPPJUESuccessResponse(const SAJUEValidateReferenceWrapper &check)
{
    form().setChecked(check.referenceValid);
    if (check.referenceValid) {
        form().values()->insert(K::amount, check.referenceAmount);
        form().setCurrency(check.referenceCurrency);
        // From here on the amount cell is read-only, because the amount belongs to the checked
        // reference.
        m_amountChecked = true;
        return;
    }
    // A reference that cannot be paid leaves no amount to pay.
    form().values()->remove(K::amount);
    form().setCurrency(QString());
    AlertAdditions::showFailure(NVLocalized(statusMessageKey(check.paymentStatus)));
}

void SYSAPPPaymentViewController::setupSYSAPPINSSResponse(const QVariant &reply)
{
    // The check answers in "data.valid"; a reply that does not say may be paid, one that says false may not.
    const std::optional<QJsonObject> body = RestService::dictionary(reply);
    // Without a readable body this is a default QJsonValue, which is null and not undefined; the
    // next line therefore tests for both.
    const QJsonValue valid = body ? KeyPath::value(*body, u"data.valid") : QJsonValue();
    form().setChecked(valid.isUndefined() || valid.isNull() || NullAdditions::boolValue(valid));
    if (form().isChecked()) {
        // The contribution due, as the JUE's amount is its check's; a check that gives none leaves it to be typed.
        const QString due =
            body ? NullAdditions::stringValue(KeyPath::value(*body, u"data.valorContribuicao")) : QString();
        // Only an amount above zero counts as given. A reply with "0", or with none, leaves the
        // flag false and the amount row open for typing.
        m_amountChecked = Decimal::strictFromString(due) > Decimal();
        if (m_amountChecked)
            form().values()->insert(K::amount, due);
        return;
    }
    // The body is present whenever this line is reached: without one the value above is null, the
    // form counts as checked and the method has already returned.
    const QString message = NullAdditions::stringValue(body->value(QStringLiteral("message")));
    AlertAdditions::showFailure(message.isEmpty() ? NVLocalized(statusMessageKey(0)) : message);
}

void SYSAPPPaymentViewController::reopenCheckedValue()
{
    GenericPaymentViewController::reopenCheckedValue();
    m_amountChecked = false;
    // The amount goes even if it was typed, since it was meant for the reference now being
    // changed.
    form().values()->remove(K::amount);
    form().setCurrency(QString());
}

bool SYSAPPPaymentViewController::validateForm(PaymentForm &form)
{
    const InvalidParameters invalid = form.startValidation();
    // Emptiness is tested first, so an empty field asks for a reference and not for a check of
    // nothing.
    if (form.value(K::reference).isEmpty())
        invalid->insert(K::reference, NVLocalized("Generic.Error.Empty"));
    else if (!form.isChecked())
        invalid->insert(K::reference, NVLocalized("Payments.Error.ValidateFirst"));
    // Runs whatever the reference gave, so both fields can be marked in one pass.
    form.requireAmountAboveZero(*invalid);
    return invalid->isEmpty();
}

std::shared_ptr<RestService> SYSAPPPaymentViewController::payRequestFor(const PaymentForm &form)
{
    const QString operatorId = form.operatorId();
    const QString reference = form.value(K::reference);
    // The form keeps the amount as text, whether typed or from the check, and it is turned into a
    // Decimal for the request here.
    const Decimal amount = Decimal::strictFromString(form.value(K::amount));
    const QString account = form.value(K::sourceAccount);
    if (isJue(form))
        return std::make_shared<SAJUEPayService>(operatorId, reference, amount, account);
    return std::make_shared<SAINSSPayService>(operatorId, reference, amount, account);
}

void SYSAPPPaymentViewController::paymentService(const std::function<void(bool)> &completion)
{
    submitPayment(payRequest(), completion);
}

int SYSAPPPaymentViewController::numberOfSectionsInCollectionView(CollectionView *collectionView)
{
    return keyedSectionCount(collectionView);
}

int SYSAPPPaymentViewController::numberOfItemsInSection(CollectionView *collectionView, int section)
{
    switch (currentStep()) {
    case 0:
        // The reference with its check button; the amount once the reference is checked.
        if (section + 1 == ReferenceField)
            return 2;
        // The amount's section exists from the start and merely has no items until the reference
        // is checked, so section numbers do not shift.
        return isValidReference() ? 1 : 0;
    case 2:
        return GenericPaymentViewController::numberOfItemsInSection(collectionView, section);
    default:
        return 1;
    }
}

QSize SYSAPPPaymentViewController::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    // Picks out the check button, and must stay in step with the item that numberOfItemsInSection
    // adds and fieldCell builds.
    if (currentStep() == 0 && indexPath.section() == 0 && indexPath.item() == 1)
        return QSize(collectionView->viewport()->width(), ValidateButtonCell::rowHeight);
    return GenericPaymentViewController::sizeForItemAtIndexPath(collectionView, indexPath);
}

CollectionViewCell *SYSAPPPaymentViewController::fieldCell(CollectionView *collectionView, const IndexPath &indexPath,
                                                           int field)
{
    if (field == AccountField)
        return PaymentResultSection::accountCell(collectionView, indexPath, sourceAccount());
    if (field == ReferenceField && indexPath.item() == 1)
        return checkButtonCell(collectionView, indexPath);
    auto *cell = static_cast<TextParameterCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(TextParameterCell::identifier), indexPath));
    // One cell class serves both the reference and the amount, so each setting is written on
    // either path to replace what a reused cell had.
    cell->setRequiredLength(0);
    if (field == ReferenceField) {
        cell->setTitle(NVLocalized("Payments.Reference"));
        cell->setPlaceHolder(QString());
        cell->setIsCurrency(false);
        // Read-only once checked: the check holds for the reference it checked.
        cell->setEditable(currentStep() == 0 && !isValidReference());
        bindCell(cell, K::reference, indexPath);
        return cell;
    }
    cell->setTitle(form().amountTitle());
    cell->setPlaceHolder(QStringLiteral("0,00"));
    // The amount is the check's, shown as money; one the check did not give is typed.
    cell->setIsCurrency(true);
    // Open for typing only in step 0 and only if the check gave no amount; the later steps show it
    // read-only.
    cell->setEditable(!m_amountChecked && currentStep() == 0);
    bindCell(cell, K::amount, indexPath);
    return cell;
}
