#include "features/payments/screens/GenericPaymentViewController.h"

#include "app/base/ZELLoaderView.h"
#include "app/session/NVSessionManager.h"
#include "client/core/ErrorCodes.h"
#include "client/core/RestService.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "client/requests/payments/PaymentReceiptService.h"
#include "client/requests/transfers/AddFavoriteService.h"
#include "features/payments/cells/NVOperationResultCollectionViewCell.h"
#include "features/payments/cells/TextParameterCell.h"
#include "features/payments/cells/ValidateButtonCell.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "platform/Decimal.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AlertView.h"
#include "platform/views/DocumentInteractionController.h"
#include "platform/views/IconNamed.h"
#include "platform/views/KeyboardObserver.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/NotificationCenter.h"
#include "platform/views/TapGestureRecognizer.h"
#include "platform/views/TextMeasure.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "platform/views/Window.h"
#include "ui/cells/NVAccCollectionViewCell.h"
#include "ui/controls/NVStepIndicatorView.h"
#include "ui/controls/ZELStepButtonsView.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/DateNorvik.h"
#include "ui/style/BrandPalette.h"

#include <QAction>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>

namespace {

const QString defaultCurrency = QStringLiteral("MZN");
// The receipt card: the text is laid out 16 points in from each side of the card, below 98 points of header,
// amount and dashed line; the row adds the card's margins.
constexpr int receiptSideInsets = 32;
constexpr int receiptCardChrome = 106;
constexpr int receiptRowChrome = 122;
constexpr double overlayFadeSeconds = 0.5;
constexpr double overlayCloseSeconds = 0.3;
constexpr double buttonDropDelaySeconds = 0.3;
constexpr int optionsButtonHeight = 50;
constexpr int optionsButtonInset = 48;
constexpr int repeatWarningInset = 16;

struct DetailRow
{
    const char *titleKey;
    QString parameterKey; // the amount key is shown as money
};

// The rows below the receipt card, from section 3 on, by flow type.
QList<DetailRow> detailRows(PaymentOperatorWrapper::PaymentFlowType flowType)
{
    namespace K = PaymentParameterKey;
    switch (flowType) {
    case PaymentOperatorWrapper::InterbancosReference:
        return {{"Payments.Entity", K::entity},
                {"Payments.Reference", K::reference},
                {"Payments.Manual.Amount", K::amount}};
    case PaymentOperatorWrapper::InterbancosMultichoice:
        return {{"Payments.MultiChoice.IspType", K::ispType},
                {"Payments.MultiChoice.CardNumber", K::cardNumber},
                {"Payments.Entity", K::entity},
                {"Payments.Reference", K::reference},
                {"Payments.Manual.Amount", K::amount},
                {"OPERATION_DATE", K::date}};
    case PaymentOperatorWrapper::InterbancosRecharge:
        return {{"Payments.Entity", K::entity},
                {"Payments.Reference", K::reference},
                {"Payments.Manual.Amount", K::amount},
                {"OPERATION_DATE", K::date}};
    case PaymentOperatorWrapper::SysappJueReference:
    case PaymentOperatorWrapper::SysappInssReference:
        return {{"Payments.Reference", K::reference}, {"Payments.Manual.Amount", K::amount}};
    default:
        return {};
    }
}

QFont receiptFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    return font;
}

QLabel *tagged(QLabel *label, int tag)
{
    View::setTag(label, tag);
    return label;
}

} // namespace

GenericPaymentViewController::GenericPaymentViewController(QWidget *parent) : GenericViewController(parent) {}

GenericPaymentViewController::~GenericPaymentViewController()
{
    // The cells ask this screen while they go.
    if (m_collectionView) {
        m_collectionView->setDataSource(nullptr);
        m_collectionView->setDelegate(nullptr);
    }
}

void GenericPaymentViewController::setWrapper(const std::shared_ptr<PaymentOperatorWrapper> &wrapper)
{
    m_wrapper = wrapper;
    if (m_collectionView) {
        setup();
        m_collectionView->reloadData();
    }
}

QString GenericPaymentViewController::currencyOrDefault() const
{
    return m_currency.isEmpty() ? defaultCurrency : m_currency;
}

QString GenericPaymentViewController::amountTitle() const
{
    return amountTitle(NVLocalized("Payments.Manual.Amount"));
}

QString GenericPaymentViewController::amountTitle(const QString &caption) const
{
    return caption + QStringLiteral(" (%1)").arg(currencyOrDefault());
}

void GenericPaymentViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    if (!m_paymentParameters)
        m_paymentParameters = std::make_shared<QVariantMap>();
    if (!m_invalidParameters)
        m_invalidParameters = std::make_shared<QHash<QString, QString>>();
    View::setBackgroundColor(this, BrandPalette::lightBackground());

    m_viewStepper = new NVStepIndicatorView(this);
    m_viewStepper->setDataSource(this);

    m_collectionView = new CollectionView(this);
    m_collectionView->setFrameShape(QFrame::NoFrame);
    View::setBackgroundColor(m_collectionView->viewport(), BrandPalette::lightBackground());
    const QString info = QString::fromLatin1(infoIdentifier);
    const QString receipt = QString::fromLatin1(receiptIdentifier);
    m_collectionView->registerCell(info, [info] { return new CollectionViewCell(info); });
    m_collectionView->registerCell(receipt, [receipt] { return new CollectionViewCell(receipt); });
    m_collectionView->registerCell<NVAccCollectionViewCell>(QString::fromLatin1(NVAccCollectionViewCell::identifier));
    m_collectionView->registerCell<NVOperationResultCollectionViewCell>(
        QString::fromLatin1(NVOperationResultCollectionViewCell::identifier));
    m_collectionView->registerCell<TextParameterCell>(QString::fromLatin1(TextParameterCell::identifier));
    m_collectionView->registerCell<ValidateButtonCell>(QString::fromLatin1(ValidateButtonCell::identifier));
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);

    m_viewButtonsStep = new ZELStepButtonsView(this);
    m_viewButtonsStep->setParentVC(this);
    m_repeatWarning = View::plainLabel(this, 14, BrandPalette::failedRed());
    m_repeatWarning->setWordWrap(true);
    m_repeatWarning->hide();
    m_viewButtonsStep->setResetStepsTitle(NVLocalized("Payments.NewPayment"));

    m_optionsAction = new QAction(iconNamed(QStringLiteral("icon-moreOptions")), QString(), this);
    connect(m_optionsAction, &QAction::triggered, this, [this] { openOptionsButtonPressed(); });
    m_favoritesAction = new QAction(iconNamed(QStringLiteral("icon-menu-favorites")), QString(), this);
    connect(m_favoritesAction, &QAction::triggered, this, [this] { addToFavoritesButtonPressed(); });

    if (m_wrapper)
        setup();
    m_viewStepper->setSelectedItemIndex(m_currentStep + 1);
    layoutViews();
}

void GenericPaymentViewController::setup()
{
    setTitle(m_wrapper ? m_wrapper->name : QString());
}

void GenericPaymentViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    // Leaving goes through the step bar.
    navigationItem()->setHidesBackButton(true);
}

void GenericPaymentViewController::viewWillDisappear(bool animated)
{
    GenericViewController::viewWillDisappear(animated);
    navigationItem()->setHidesBackButton(false);
}

void GenericPaymentViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    layoutViews();
}

void GenericPaymentViewController::layoutViews()
{
    if (!m_collectionView)
        return;
    const int w = width();
    const int bottom = height() - m_keyboardHeight;
    m_viewStepper->setGeometry(0, 0, w, indicatorHeight);
    // The warning of a possible repeat sits above the bar, inset as the rows are.
    const int warningWidth = w - 2 * repeatWarningInset;
    const int warningHeight = m_repeatWarning->isVisible() ? m_repeatWarning->heightForWidth(warningWidth) : 0;
    const int warningSpace = warningHeight > 0 ? warningHeight + repeatWarningInset : 0;
    m_collectionView->setGeometry(0, indicatorHeight, w, qMax(0, bottom - barHeight - warningSpace - indicatorHeight));
    m_repeatWarning->setGeometry(repeatWarningInset,
                                 qMax(0, bottom - barHeight - warningSpace + repeatWarningInset / 2), warningWidth,
                                 warningHeight);
    m_viewButtonsStep->setGeometry(0, qMax(0, bottom - barHeight), w, barHeight);
    if (QWidget *overlay = optionsView())
        overlay->setGeometry(rect());
}

void GenericPaymentViewController::keyboardWasShown(const QVariantMap &userInfo)
{
    // Shown again without a hide: the view is already short enough.
    if (m_keyboardHeight == 0) {
        m_keyboardHeight = int(userInfo.value(KeyboardObserver::frameEndKey).toRectF().height());
        layoutViews();
    }
    if (!m_dismissKeyboardGesture) {
        m_dismissKeyboardGesture =
            new TapGestureRecognizer([this](QWidget *) { View::endEditing(m_collectionView); }, this);
        m_dismissKeyboardGesture->addToView(m_collectionView);
    }
}

void GenericPaymentViewController::keyboardWillHide(const QVariantMap &)
{
    m_keyboardHeight = 0;
    layoutViews();
    if (m_dismissKeyboardGesture)
        m_dismissKeyboardGesture->deleteLater();
}

void GenericPaymentViewController::bindCell(PaymentParameterCell *cell, const QString &key, const IndexPath &indexPath)
{
    cell->setParameterValues(m_paymentParameters);
    cell->setInvalidParameters(m_invalidParameters);
    cell->setKey(key);
    cell->setDelegate(this);
    cell->setIndexPath(indexPath);
}

int GenericPaymentViewController::keyedSectionCount(CollectionView *collectionView)
{
    switch (m_currentStep) {
    case 0:
        return int(keys().size());
    case 1:
        return int(keys().size()) + 1;
    default:
        return GenericPaymentViewController::numberOfSectionsInCollectionView(collectionView);
    }
}

int GenericPaymentViewController::fieldIndex(const IndexPath &indexPath) const
{
    switch (m_currentStep) {
    case 0:
        return indexPath.section() + 1;
    case 1:
        return indexPath.section();
    default:
        return isSignedResult() && indexPath.section() > 0 ? indexPath.section() - 1 : -1;
    }
}

QString GenericPaymentViewController::parameter(const QString &key) const
{
    return m_paymentParameters ? m_paymentParameters->value(key).toString() : QString();
}

InvalidParameters GenericPaymentViewController::startValidation()
{
    m_invalidParameters = std::make_shared<QHash<QString, QString>>();
    m_paymentParameters->insert(PaymentParameterKey::sourceAccount,
                                m_sourceAccount ? m_sourceAccount->accountId : QString());
    return m_invalidParameters;
}

void GenericPaymentViewController::requireAmountAboveZero(QHash<QString, QString> &invalid) const
{
    if (!(Decimal::strictFromString(parameter(PaymentParameterKey::amount)) > Decimal()))
        invalid.insert(PaymentParameterKey::amount, NVLocalized("Generic.Error.Empty"));
}

// The check row.

void GenericPaymentViewController::checkButtonPressed()
{
    if (m_checking)
        return;
    if (isValueChecked()) {
        reopenCheckedValue();
        m_collectionView->reloadData();
        return;
    }
    auto missing = std::make_shared<QHash<QString, QString>>();
    for (const QString &key : keysToCheck()) {
        if (parameter(key).isEmpty())
            missing->insert(key, NVLocalized("Generic.Error.Empty"));
    }
    if (!missing->isEmpty()) {
        m_invalidParameters = missing;
        m_collectionView->reloadData();
        return;
    }
    sendCheck();
}

void GenericPaymentViewController::runCheck(const std::shared_ptr<RestService> &request,
                                            const std::function<void(const QVariant &)> &answered)
{
    m_checking = true;
    showLoader();
    call(
        request,
        [this, answered](const QVariant &reply) {
            m_checking = false;
            hideLoader();
            answered(reply);
        },
        [this](const Error &) {
            m_checking = false;
            hideLoader();
        });
}

CollectionViewCell *GenericPaymentViewController::checkButtonCell(CollectionView *collectionView,
                                                                  const IndexPath &indexPath)
{
    auto *cell = static_cast<ValidateButtonCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(ValidateButtonCell::identifier), indexPath));
    cell->setChecked(isValueChecked());
    connect(cell, &ValidateButtonCell::validatePressed, this, &GenericPaymentViewController::checkButtonPressed,
            Qt::UniqueConnection);
    return cell;
}

void GenericPaymentViewController::submitPayment(const std::shared_ptr<RestService> &request,
                                                 const std::function<void(bool)> &completion)
{
    showLoader();
    call(
        request,
        [this, completion](const QVariant &reply) {
            hideLoader();
            auto result = ResultModels::modelOf<PaymentOperationResultWrapper>(reply);
            if (!result)
                result = std::make_shared<PaymentOperationResultWrapper>();
            if (result->responseCode() == PaymentParameterKey::signedOperationCreated) {
                auto pending = std::make_shared<PaymentOperationResultWrapper>();
                pending->paymentsOperator = std::make_shared<PaymentOperatorWrapper>();
                pending->paymentsOperator->flowType = m_wrapper ? m_wrapper->flowType : PaymentOperatorWrapper::NoFlow;
                pending->paymentsOperator->name = m_wrapper ? m_wrapper->name : QString();
                pending->amount = parameter(PaymentParameterKey::amount);
                pending->setResponseCode(result->responseCode());
                pending->setResponseMessage(result->responseMessage());
                result = pending;
            }
            setOperationResult(result);
            completion(true);
        },
        [this, completion](const Error &error) {
            hideLoader();
            m_outcomeUnknown = m_outcomeUnknown || ErrorCodes::outcomeUnknown.matches(error);
            completion(false);
        });
}

void GenericPaymentViewController::storeResultParameters()
{
    namespace K = PaymentParameterKey;
    const auto store = [this](const QString &key, const QString &value) {
        if (value.isEmpty())
            m_paymentParameters->remove(key);
        else
            m_paymentParameters->insert(key, value);
    };
    store(K::entity, m_operationResult ? m_operationResult->entityCode : QString());
    store(K::reference, m_operationResult ? m_operationResult->reference : QString());
    const QDateTime date = m_operationResult ? m_operationResult->creationDate : QDateTime();
    store(K::date,
          date.isValid() && date != BaseWrapper::distantPast() ? DateNorvik::toStringWithAppFormat(date) : QString());
}

void GenericPaymentViewController::paymentService(const std::function<void(bool)> &completion)
{
    if (completion)
        completion(true);
}

void GenericPaymentViewController::setCurrentStep(qint64 step)
{
    // A payment under way settles the step; until then no step request counts.
    if (m_paying)
        return;
    if (step == 1) {
        if (validatePayment()) {
            m_currentStep = 1;
            m_viewStepper->setSelectedItemIndex(2);
            updateNavBar();
        }
        m_collectionView->reloadData();
    } else if (step == 2) {
        if (!m_outcomeUnknown && validatePayment()) {
            m_paying = true;
            setStepButtonsEnabled(false);
            const QPointer<GenericPaymentViewController> self(this);
            paymentService([self](bool succeeded) {
                if (self && self->m_paying)
                    self->finishPayment(succeeded);
            });
        }
    } else {
        m_currentStep = step;
        m_viewStepper->setSelectedItemIndex(step + 1);
        updateNavBar();
        m_collectionView->reloadData();
    }
    updateRepeatWarning();
    if (m_shouldResetItems)
        leaveAfterResult();
}

void GenericPaymentViewController::updateRepeatWarning()
{
    const std::shared_ptr<RestService> request = m_currentStep == 1 ? payRequest() : nullptr;
    const QString text = request ? NVSessionManager::sharedManager()->unknownOutcomes().warning(*request) : QString();
    m_repeatWarning->setText(text);
    m_repeatWarning->setVisible(!text.isEmpty());
    layoutViews();
}

void GenericPaymentViewController::finishPayment(bool succeeded)
{
    m_paying = false;
    setStepButtonsEnabled(true);
    if (m_outcomeUnknown && m_viewButtonsStep->nextButton())
        m_viewButtonsStep->nextButton()->setEnabled(false);
    if (!succeeded)
        return;
    m_viewButtonsStep->updateNextButton();
    m_currentStep = 2;
    m_viewStepper->setSelectedItemIndex(3);
    updateNavBar();
    m_collectionView->reloadData();
    // The result's message heads it: not left where the review was scrolled to.
    m_collectionView->setContentOffset(QPoint(0, 0));
}

void GenericPaymentViewController::leaveAfterResult()
{
    m_shouldResetItems = false;
    m_operationResult.reset();
    NotificationCenter::defaultCenter()->post(
        QString::fromLatin1(OperationAccPickerViewController::updateAccountsNotification));
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void GenericPaymentViewController::setStepButtonsEnabled(bool enabled)
{
    if (QWidget *next = m_viewButtonsStep->nextButton())
        next->setEnabled(enabled);
    if (QWidget *previous = m_viewButtonsStep->previousButton())
        previous->setEnabled(enabled);
}

void GenericPaymentViewController::updateNavBar()
{
    QList<QAction *> items;
    if (m_currentStep == 2 && m_operationResult) {
        if (!m_operationResult->receiptId.isEmpty())
            items.append(m_optionsAction);
        if (!m_operationResult->operationId.isEmpty())
            items.append(m_favoritesAction);
    }
    navigationItem()->setRightBarButtonItems(items);
}

// The result step.

int GenericPaymentViewController::resultSectionCount(FlowType flowType, bool isSigned, int keyCount)
{
    switch (flowType) {
    case PaymentOperatorWrapper::InterbancosReference:
    case PaymentOperatorWrapper::SysappJueReference:
    case PaymentOperatorWrapper::SysappInssReference:
        return keyCount + (isSigned ? 2 : 3);
    case PaymentOperatorWrapper::InterbancosMultichoice:
        return keyCount + (isSigned ? 5 : 6);
    case PaymentOperatorWrapper::InterbancosRecharge:
        return keyCount + (isSigned ? 2 : 5);
    default:
        return 0;
    }
}

QString GenericPaymentViewController::resultOperatorName() const
{
    const auto &given = m_operationResult ? m_operationResult->paymentsOperator : nullptr;
    if (given && given->flowType != PaymentOperatorWrapper::NoFlow)
        return given->name;
    return m_wrapper ? m_wrapper->name : QString();
}

GenericPaymentViewController::FlowType GenericPaymentViewController::resultFlowType() const
{
    const auto &given = m_operationResult ? m_operationResult->paymentsOperator : nullptr;
    if (given && given->flowType != PaymentOperatorWrapper::NoFlow)
        return given->flowType;
    // Money has moved: the result is shown as the screen's own operator's.
    return m_wrapper ? m_wrapper->flowType : PaymentOperatorWrapper::NoFlow;
}

bool GenericPaymentViewController::isSignedResult() const
{
    return m_operationResult && m_operationResult->responseCode() == PaymentParameterKey::signedOperationCreated;
}

QString GenericPaymentViewController::resultMessage() const
{
    const QString message = m_operationResult ? m_operationResult->responseMessage() : QString();
    return message.isEmpty() ? NVLocalized("Generic.SucessOnOperation") : message;
}

QString GenericPaymentViewController::identifierForConfirmedOperation() const
{
    return m_operationResult ? m_operationResult->receiptId : QString();
}

int GenericPaymentViewController::numberOfSectionsInCollectionView(CollectionView *)
{
    if (!m_operationResult)
        return 0;
    return resultSectionCount(resultFlowType(), isSignedResult(), int(keys().size()));
}

int GenericPaymentViewController::numberOfItemsInSection(CollectionView *, int)
{
    return m_operationResult ? 1 : 0;
}

CollectionViewCell *GenericPaymentViewController::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                         const IndexPath &indexPath)
{
    const int field = fieldIndex(indexPath);
    if (field < 0)
        return resultCell(collectionView, indexPath);
    return fieldCell(collectionView, indexPath, field);
}

CollectionViewCell *GenericPaymentViewController::fieldCell(CollectionView *collectionView, const IndexPath &indexPath,
                                                            int)
{
    return operationResultInfoCell(collectionView, indexPath);
}

CollectionViewCell *GenericPaymentViewController::resultCell(CollectionView *collectionView, const IndexPath &indexPath)
{
    switch (indexPath.section()) {
    case 0: {
        auto *cell = static_cast<NVOperationResultCollectionViewCell *>(collectionView->dequeueReusableCell(
            QString::fromLatin1(NVOperationResultCollectionViewCell::identifier), indexPath));
        cell->setMessage(resultMessage());
        cell->setCode(m_operationResult ? m_operationResult->responseCode() : QString());
        return cell;
    }
    case 1:
        return sourceAccountCell(collectionView, indexPath);
    case 2:
        return receiptCellInCollection(collectionView, indexPath);
    default:
        return operationResultInfoCell(collectionView, indexPath);
    }
}

CollectionViewCell *GenericPaymentViewController::sourceAccountCell(CollectionView *collectionView,
                                                                    const IndexPath &indexPath)
{
    auto *cell = static_cast<NVAccCollectionViewCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(NVAccCollectionViewCell::identifier), indexPath));
    cell->setAccount(m_sourceAccount);
    return cell;
}

int GenericPaymentViewController::formItemCount(CollectionView *collectionView, int section)
{
    if (m_currentStep == 2)
        return GenericPaymentViewController::numberOfItemsInSection(collectionView, section);
    return 1;
}

QSize GenericPaymentViewController::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    const int width = collectionView->viewport()->width();
    if (m_currentStep == 2 && indexPath.section() == 2 && indexPath.item() == 0 && m_operationResult
        && !isSignedResult())
        return QSize(width, receiptTextHeight() + receiptRowChrome);
    return QSize(width, rowHeight);
}

int GenericPaymentViewController::receiptTextHeight() const
{
    const QString text = m_operationResult ? m_operationResult->receipt : QString();
    if (text.isEmpty() || !m_collectionView)
        return 0;
    return TextMeasure::sizeForText(text, receiptFont(), m_collectionView->viewport()->width() - receiptSideInsets)
        .height();
}

CollectionViewCell *GenericPaymentViewController::receiptCellInCollection(CollectionView *collectionView,
                                                                          const IndexPath &indexPath)
{
    CollectionViewCell *cell = collectionView->dequeueReusableCell(QString::fromLatin1(receiptIdentifier), indexPath);
    QWidget *content = cell->contentView();
    if (!View::viewWithTag(content, CardTag)) {
        auto *card = new QWidget(content);
        View::setTag(card, CardTag);
        card->setObjectName(QStringLiteral("receiptCard"));
        card->setAttribute(Qt::WA_StyledBackground);
        card->setStyleSheet(QStringLiteral("#receiptCard { background: white; border-radius: 5px; }"));
        QLabel *header = tagged(View::plainLabel(card, 15, Qt::white), HeaderTag);
        header->setAlignment(Qt::AlignCenter);
        View::setBackgroundColor(header, BrandPalette::brandGreen());
        QLabel *caption = tagged(View::plainLabel(card, 13, Qt::gray), ValueCaptionTag);
        caption->setAlignment(Qt::AlignCenter);
        caption->setText(NVLocalized("Generic.Value"));
        QLabel *amount = tagged(View::plainLabel(card, 14, BrandPalette::brandGreen()), AmountTag);
        amount->setAlignment(Qt::AlignCenter);
        QFont bold = amount->font();
        bold.setBold(true);
        amount->setFont(bold);
        auto *dash = new QWidget(card);
        View::setTag(dash, DashTag);
        dash->setObjectName(QStringLiteral("receiptDash"));
        dash->setAttribute(Qt::WA_StyledBackground);
        dash->setStyleSheet(
            QStringLiteral("#receiptDash { background: white; border: 1px dashed rgba(0, 0, 0, 128); }"));
        auto *cover = new QWidget(card);
        View::setTag(cover, CoverTag);
        View::setBackgroundColor(cover, Qt::white);
        QLabel *text = tagged(View::plainLabel(card, 13, Qt::black), ReceiptTextTag);
        text->setFont(receiptFont());
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    const int w = collectionView->viewport()->width();
    const int h = receiptTextHeight();
    QWidget *card = View::viewWithTag(content, CardTag);
    card->setGeometry(8, 8, w - 16, h + receiptCardChrome);
    const int c = card->width();
    auto label = [card](int tag) { return static_cast<QLabel *>(View::viewWithTag(card, tag)); };
    label(HeaderTag)->setGeometry(0, 0, c, 40);
    label(ValueCaptionTag)->setGeometry(8, 48, c - 16, 20);
    label(AmountTag)->setGeometry(8, 68, c - 16, 20);
    View::viewWithTag(card, DashTag)->setGeometry(0, 94, c, 2);
    View::viewWithTag(card, CoverTag)->setGeometry(0, 95, c, 2);
    label(ReceiptTextTag)->setGeometry(8, 98, w - receiptSideInsets, h);
    label(HeaderTag)->setText(resultOperatorName());
    label(ReceiptTextTag)->setText(m_operationResult ? m_operationResult->receipt : QString());
    label(AmountTag)->setText(CurrencyFormat::formatAsCurrencyWithCurrency(
        m_operationResult ? m_operationResult->amount : QString(), defaultCurrency));
    return cell;
}

CollectionViewCell *GenericPaymentViewController::operationResultInfoCell(CollectionView *collectionView,
                                                                          const IndexPath &indexPath)
{
    CollectionViewCell *cell = collectionView->dequeueReusableCell(QString::fromLatin1(infoIdentifier), indexPath);
    QWidget *content = cell->contentView();
    if (!View::viewWithTag(content, InfoTitleTag)) {
        tagged(View::plainLabel(content, 15, Qt::gray), InfoTitleTag);
        tagged(View::plainLabel(content, 14, BrandPalette::brandGreen()), InfoValueTag);
    }
    const QSize size = sizeForItemAtIndexPath(collectionView, indexPath);
    const int labelHeight = (size.height() - 32) / 2;
    auto *title = static_cast<QLabel *>(View::viewWithTag(content, InfoTitleTag));
    auto *value = static_cast<QLabel *>(View::viewWithTag(content, InfoValueTag));
    title->setGeometry(25, 10, size.width() - 50, labelHeight);
    value->setGeometry(25, 10 + labelHeight, size.width() - 50, labelHeight);
    title->clear();
    value->clear();
    if (isSignedResult())
        return cell;
    const DetailRow row = detailRows(resultFlowType()).value(indexPath.section() - 3);
    if (!row.titleKey)
        return cell;
    title->setText(NVLocalized(row.titleKey));
    const QVariant stored = m_paymentParameters ? m_paymentParameters->value(row.parameterKey) : QVariant();
    if (row.parameterKey == PaymentParameterKey::amount)
        value->setText(CurrencyFormat::formatAsSignedWithCurrency(stored.toString(), currencyOrDefault()));
    else if (stored.typeId() == QMetaType::QDateTime)
        value->setText(DateNorvik::toStringWithAppFormat(stored.toDateTime()));
    else
        value->setText(stored.toString());
    return cell;
}

// The options overlay, the receipt and the favourite.

QWidget *GenericPaymentViewController::optionsView() const
{
    for (QWidget *child : View::subviews(this)) {
        if (View::tag(child) == optionsOverlayTag)
            return child;
    }
    return nullptr;
}

void GenericPaymentViewController::openOptionsButtonPressed()
{
    if (optionsView()) {
        closeOptionsView();
        return;
    }
    auto *overlay = new QWidget(this);
    View::setTag(overlay, optionsOverlayTag);
    overlay->setGeometry(rect());
    View::setBackgroundColor(overlay, QColor(0, 0, 0, 153));
    ViewEffect::setAlpha(overlay, 0);
    auto *dismiss = new TapGestureRecognizer(
        [this](QWidget *tapped) {
            if (View::tag(tapped) == optionsOverlayTag)
                closeOptionsView();
        },
        overlay);
    dismiss->addToView(overlay);

    auto *download = new QPushButton(View::buttonTitle(NVLocalized("Transfers.Share.DownloadPDF")), overlay);
    View::setTag(download, downloadButtonTag);
    download->setGeometry(0, -100, width(), optionsButtonHeight);
    download->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; text-align: left; "
                                           "padding-left: %3px; font-size: 16px; }")
                                .arg(BrandPalette::groupedBackground().name(), BrandPalette::placeholderText().name())
                                .arg(optionsButtonInset));
    connect(download, &QPushButton::clicked, this, [this] { shareFromMailButtonPressed(); });
    overlay->show();
    overlay->raise();
    ViewAnimation::animate(ViewEffect::of(overlay), "opacity", 1.0, overlayFadeSeconds);
    const QPointer<QPushButton> button(download);
    ViewAnimation::after(buttonDropDelaySeconds, this, [this, button] {
        if (button)
            ViewAnimation::animate(button, "geometry", QRect(0, 0, width(), optionsButtonHeight), overlayFadeSeconds);
    });
}

void GenericPaymentViewController::closeOptionsView()
{
    QWidget *overlay = optionsView();
    if (!overlay)
        return;
    // Gone from the view at once, so that the next press opens a fresh one; it fades out meanwhile.
    View::setTag(overlay, 0);
    ViewAnimation::animate(ViewEffect::of(overlay), "opacity", 0.0, overlayCloseSeconds,
                           [overlay = QPointer<QWidget>(overlay)](bool) {
                               if (overlay)
                                   overlay->deleteLater();
                           });
}

void GenericPaymentViewController::shareFromMailButtonPressed()
{
    closeOptionsView();
    const QString identifier = identifierForConfirmedOperation();
    if (m_downloading || identifier.isEmpty())
        return;
    m_downloading = true;
    showLoader();
    call(
        std::make_shared<PaymentReceiptService>(identifier),
        [this](const QVariant &result) {
            m_downloading = false;
            hideLoader();
            if (!openPdf(result.toByteArray(), title()))
                showFailureAlert(NVLocalized("Error.Generic.Msg"));
        },
        [this](const Error &) {
            m_downloading = false;
            hideLoader();
        });
}

DocumentInteractionController *GenericPaymentViewController::doc() const
{
    return m_doc;
}

bool GenericPaymentViewController::openPdf(const QByteArray &bytes, const QString &name)
{
    m_doc = DocumentInteractionController::presentPreview(bytes, name, this);
    return m_doc;
}

void GenericPaymentViewController::addToFavoritesButtonPressed()
{
    const QString operation = m_operationResult ? m_operationResult->operationId : QString();
    if (m_addingFavorite || operation.isEmpty())
        return;
    m_addingFavorite = true;
    m_favoritesAction->setEnabled(false);
    showLoader();
    call(
        std::make_shared<AddFavoriteService>(operation, resultOperatorName()),
        [this](const QVariant &result) {
            hideLoader();
            const WrapperPtr reply = result.value<WrapperPtr>();
            AlertView::showAlert(appName(), reply ? reply->responseMessage() : QString(), NVLocalized("Generic.OK"),
                                 {});
        },
        [this](const Error &error) {
            hideLoader();
            // A favourite that may have been made is not offered again (a duplicate).
            if (!ErrorCodes::outcomeUnknown.matches(error)) {
                m_addingFavorite = false;
                m_favoritesAction->setEnabled(true);
            }
        });
}

// The step indicator.

std::optional<QString> GenericPaymentViewController::textForStepAtIndex(const NVStepIndicatorView *indicator,
                                                                        qint64 index)
{
    static const char *const texts[] = {"1. Conta", "2. Dados", "3. Resumo", "4. Confirmação"};
    if (index == indicator->selectedItemIndex() && index >= 0 && index <= 3)
        return QString::fromUtf8(texts[index]);
    return QString::number(index + 1);
}
