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
#include "platform/Decimal.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/NullAdditions.h"
#include "platform/lists/CollectionView.h"
#include "ui/extensions/AlertAdditions.h"

namespace K = PaymentParameterKey;

SYSAPPPaymentViewController::SYSAPPPaymentViewController(QWidget *parent) : GenericPaymentViewController(parent) {}

QStringList SYSAPPPaymentViewController::keys()
{
    if (GenericPaymentViewController::keys().isEmpty() && wrapper())
        setKeys({K::reference, K::amount});
    return GenericPaymentViewController::keys();
}

bool SYSAPPPaymentViewController::isJue() const
{
    return wrapper() && wrapper()->flowType == PaymentOperatorWrapper::SysappJueReference;
}

const char *SYSAPPPaymentViewController::statusMessageKey(qint64 paymentStatus)
{
    switch (paymentStatus) {
    case 1:
        return "O Pagamento desta referência já foi efetuado.";
    case 2:
        return "O Pagamento desta referência já foi efetuado, no entanto não foi validada.";
    default:
        return "Ocorreu um erro na validação da referência para pagamento.";
    }
}

QStringList SYSAPPPaymentViewController::keysToCheck() const
{
    return {K::reference};
}

void SYSAPPPaymentViewController::sendCheck()
{
    const QString reference = parameter(K::reference);
    std::shared_ptr<RestService> request;
    if (isJue())
        request = std::make_shared<SAJUEValidateReferenceService>(reference);
    else
        request = std::make_shared<SAINSSValidateReferenceService>(reference);
    runCheck(request, [this](const QVariant &reply) {
        if (isJue()) {
            // A reply without the check's details cannot be paid either.
            const auto check = ResultModels::modelOf<SAJUEValidateReferenceWrapper>(reply);
            setupSYSAPPJUESuccessResponse(check ? *check : SAJUEValidateReferenceWrapper());
        } else {
            setupSYSAPPINSSResponse(reply);
        }
        collectionView()->reloadData();
    });
}

void SYSAPPPaymentViewController::setupSYSAPPJUESuccessResponse(const SAJUEValidateReferenceWrapper &check)
{
    m_validReference = check.referenceValid;
    if (m_validReference) {
        paymentParameters()->insert(K::amount, check.referenceAmount);
        setCurrency(check.referenceCurrency);
        return;
    }
    // A reference that cannot be paid leaves no amount to pay.
    paymentParameters()->remove(K::amount);
    setCurrency(QString());
    AlertAdditions::showFailure(NVLocalized(statusMessageKey(check.paymentStatus)));
}

void SYSAPPPaymentViewController::setupSYSAPPINSSResponse(const QVariant &reply)
{
    // The check answers in "data.valid"; a reply that does not say may be paid, one that says false may not.
    const std::optional<QJsonObject> body = RestService::dictionary(reply);
    const QJsonValue valid = body ? KeyPath::value(*body, u"data.valid") : QJsonValue();
    m_validReference = valid.isUndefined() || valid.isNull() || NullAdditions::boolValue(valid);
    if (m_validReference)
        return;
    const QString message = NullAdditions::stringValue(body->value(QStringLiteral("message")));
    AlertAdditions::showFailure(message.isEmpty() ? NVLocalized(statusMessageKey(0)) : message);
}

void SYSAPPPaymentViewController::reopenCheckedValue()
{
    m_validReference = false;
    paymentParameters()->remove(K::amount);
    setCurrency(QString());
}

bool SYSAPPPaymentViewController::validatePayment()
{
    const InvalidParameters invalid = startValidation();
    if (parameter(K::reference).isEmpty())
        invalid->insert(K::reference, NVLocalized("Generic.Error.Empty"));
    else if (!m_validReference)
        invalid->insert(K::reference, NVLocalized("Payments.Error.ValidateFirst"));
    requireAmountAboveZero(*invalid);
    return invalid->isEmpty();
}

std::shared_ptr<RestService> SYSAPPPaymentViewController::payRequest() const
{
    const QString operatorId = wrapper() ? wrapper()->operatorId : QString();
    const QString reference = parameter(K::reference);
    const Decimal amount = Decimal::strictFromString(parameter(K::amount));
    const QString account = parameter(K::sourceAccount);
    if (isJue())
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
        return m_validReference ? 1 : 0;
    case 2:
        return GenericPaymentViewController::numberOfItemsInSection(collectionView, section);
    default:
        return 1;
    }
}

QSize SYSAPPPaymentViewController::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    if (currentStep() == 0 && indexPath.section() == 0 && indexPath.item() == 1)
        return QSize(collectionView->viewport()->width(), ValidateButtonCell::rowHeight);
    return GenericPaymentViewController::sizeForItemAtIndexPath(collectionView, indexPath);
}

CollectionViewCell *SYSAPPPaymentViewController::fieldCell(CollectionView *collectionView, const IndexPath &indexPath,
                                                           int field)
{
    if (field == AccountField)
        return sourceAccountCell(collectionView, indexPath);
    if (field == ReferenceField && indexPath.item() == 1)
        return checkButtonCell(collectionView, indexPath);
    auto *cell = static_cast<TextParameterCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(TextParameterCell::identifier), indexPath));
    cell->setRequiredLength(0);
    if (field == ReferenceField) {
        cell->setTitle(NVLocalized("Payments.Reference"));
        cell->setPlaceHolder(QString());
        cell->setIsCurrency(false);
        // Read-only once checked: the check holds for the reference it checked.
        cell->setEditable(currentStep() == 0 && !m_validReference);
        bindCell(cell, K::reference, indexPath);
        return cell;
    }
    cell->setTitle(amountTitle());
    cell->setPlaceHolder(QStringLiteral("0,00"));
    // The JUE amount is the check's, shown as money; the INSS check has none, so the customer types it.
    cell->setIsCurrency(true);
    cell->setEditable(!isJue() && currentStep() == 0);
    bindCell(cell, K::amount, indexPath);
    return cell;
}
