#pragma once

#include "app/base/GenericViewController.h"
#include "client/models/payments/PaymentOperatorWrapper.h"
#include "features/payments/PaymentParameterKey.h"
#include "features/payments/cells/PaymentParameterCellDelegate.h"
#include "features/payments/screens/PaymentScreenInputs.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"
#include "ui/controls/BrandStepIndicatorDataSource.h"
#include "ui/controls/ZELStepButtonsViewOwner.h"

#include <QPointer>

#include <functional>
#include <memory>

class BankAccountWrapper;
class CollectionView;
class DocumentInteractionController;
class Error;
class GestureRecognizer;
class NVStepIndicatorView;
class PaymentOperationResultWrapper;
class RestService;
class QAction;
class QLabel;
class ZELStepButtonsView;

// The three-step screen behind every operator payment: data entry, summary and result. It pays one operator
// (wrapper) from one source account. A payment kind supplies its keys, its form cells for the first two steps,
// its validation and its pay request; this screen keeps the values and error texts the cells share, walks the
// steps (one payment at a time), and draws the result: message, account, receipt card and detail rows, with
// the receipt download and the favourite in the bar. Leaving the result posts the accounts notification.
class GenericPaymentViewController : public GenericViewController,
                                     public PaymentScreenInputs,
                                     public ZELStepButtonsViewOwner,
                                     public CollectionViewDataSource,
                                     public CollectionViewDelegate,
                                     public BrandStepIndicatorDataSource,
                                     public PaymentParameterCellDelegate
{
    Q_OBJECT

public:
    using FlowType = PaymentOperatorWrapper::PaymentFlowType;

    static constexpr int indicatorHeight = 40;
    static constexpr int barHeight = 64;
    static constexpr int rowHeight = 88;
    static constexpr int optionsOverlayTag = 998;
    static constexpr int downloadButtonTag = 2;
    static constexpr const char *infoIdentifier = "cell-info";
    static constexpr const char *receiptIdentifier = "cell-receipt";
    // The receipt card's subviews.
    enum ReceiptTag { CardTag = 1, HeaderTag, ReceiptTextTag, ValueCaptionTag, AmountTag, DashTag, CoverTag };
    // The detail row's labels.
    enum InfoTag { InfoTitleTag = 1, InfoValueTag };

    explicit GenericPaymentViewController(QWidget *parent = nullptr);
    ~GenericPaymentViewController() override;

    // Set by the account picker before the screen shows: the account first, then the operator. An operator set
    // on a loaded screen titles it and draws its form again.
    const std::shared_ptr<PaymentOperatorWrapper> &wrapper() const { return m_wrapper; }
    void setWrapper(const std::shared_ptr<PaymentOperatorWrapper> &wrapper) override;
    const std::shared_ptr<BankAccountWrapper> &sourceAccount() const { return m_sourceAccount; }
    void setSourceAccount(const std::shared_ptr<BankAccountWrapper> &account) override { m_sourceAccount = account; }

    const PaymentParameters &paymentParameters() const { return m_paymentParameters; }
    const InvalidParameters &invalidParameters() const { return m_invalidParameters; }
    void setInvalidParameters(const InvalidParameters &invalid) { m_invalidParameters = invalid; }
    // The kind's keys in form order; none in the base.
    virtual QStringList keys() { return m_keys; }
    void setKeys(const QStringList &keys) { m_keys = keys; }
    const std::shared_ptr<PaymentOperationResultWrapper> &operationResult() const { return m_operationResult; }
    void setOperationResult(const std::shared_ptr<PaymentOperationResultWrapper> &result)
    {
        m_operationResult = result;
    }
    QString currency() const { return m_currency; }
    void setCurrency(const QString &currency) { m_currency = currency; }
    // The currency of the amount titles and rows: "MZN" while none is known.
    QString currencyOrDefault() const;
    // The amount row's title in that currency: "Montante (MZN)", or another caption with it.
    QString amountTitle() const;
    QString amountTitle(const QString &caption) const;

    // Fills the error texts and answers whether the form may go on; the base has no form and refuses.
    virtual bool validatePayment() { return false; }
    // Sends the payment, stores the result and calls the completion once: true to show the result, false to stay
    // on the summary. The base has nothing to send and succeeds at once.
    virtual void paymentService(const std::function<void(bool)> &completion);
    // The kind's pay request with the values as they stand; null when there is none to send.
    virtual std::shared_ptr<RestService> payRequest() const { return nullptr; }
    // The summary's warning that the same payment may already have been made; hidden at the other steps.
    QLabel *repeatWarningLabel() const { return m_repeatWarning; }
    // From the call of paymentService until its completion.
    bool isPaying() const { return m_paying; }

    // The check row's button of a kind whose value the bank checks before it is paid (a card, a reference):
    // ignored while a check runs; after a valid check it reopens the value (Edit); otherwise it sends the kind's
    // check once the keys the check sends have values, else it shows their error texts and sends nothing (a
    // missing value would leave a segment of the check's path empty).
    void checkButtonPressed();
    // From the sending of a check until its answer or failure.
    bool isChecking() const { return m_checking; }

    qint64 currentStep() const override { return m_currentStep; }
    // Ignored while a payment runs.
    void setCurrentStep(qint64 step) override;
    void setShouldResetItems(bool reset) override { m_shouldResetItems = reset; }

    CollectionView *collectionView() const { return m_collectionView; }
    NVStepIndicatorView *viewStepper() const { return m_viewStepper; }
    ZELStepButtonsView *viewButtonsStep() const { return m_viewButtonsStep; }
    QAction *optionsAction() const { return m_optionsAction; }
    QAction *favoritesAction() const { return m_favoritesAction; }

    // The result step; the kinds answer their first two steps and a signed result's summary rows.
    int numberOfSectionsInCollectionView(CollectionView *collectionView) override;
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    // A field's row from the kind (fieldCell), the result's own rows from this screen.
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMargins insetForSectionAtIndex(CollectionView *, int) override { return QMargins(); }
    int minimumLineSpacingForSectionAtIndex(CollectionView *, int) override { return 0; }
    int minimumInteritemSpacingForSectionAtIndex(CollectionView *, int) override { return 0; }

    // The sections of a result: by flow type, signed or not, and the kind's number of keys; 0 for other flows.
    static int resultSectionCount(FlowType flowType, bool isSigned, int keyCount);
    // The result's operator name and flow type; the screen's operator when the result has none.
    QString resultOperatorName() const;
    FlowType resultFlowType() const;
    bool isSignedResult() const;
    // The result's message, or the general success text when it has none.
    QString resultMessage() const;
    // The source account's card.
    CollectionViewCell *sourceAccountCell(CollectionView *collectionView, const IndexPath &indexPath);
    CollectionViewCell *receiptCellInCollection(CollectionView *collectionView, const IndexPath &indexPath);
    CollectionViewCell *operationResultInfoCell(CollectionView *collectionView, const IndexPath &indexPath);
    // The height of the receipt text in the receipt font at the card's text width.
    int receiptTextHeight() const;
    QString identifierForConfirmedOperation() const;

    // The bar's buttons at the result step.
    void openOptionsButtonPressed();
    void closeOptionsView();
    QWidget *optionsView() const;
    void shareFromMailButtonPressed();
    // Previews the document from memory, named; false when the bytes do not open.
    bool openPdf(const QByteArray &bytes, const QString &name);
    // The running receipt preview, or null.
    DocumentInteractionController *doc() const;
    void addToFavoritesButtonPressed();

    // Step indicator.
    qint64 numberOfStepsForStepIndicator(const NVStepIndicatorView *) override { return 4; }
    std::optional<QString> textForStepAtIndex(const NVStepIndicatorView *indicator, qint64 index) override;

    // Every value is acceptable.
    bool parameterCellValidateValue(PaymentParameterCell *, const QVariant &, const QString &) override { return true; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyboardWasShown(const QVariantMap &userInfo) override;
    void keyboardWillHide(const QVariantMap &userInfo) override;

    // The title: the operator's name.
    void setup();
    // The result step's bar buttons, each only when the result has something for it to act on.
    void updateNavBar();
    // For a kind whose rows stand for fields, the account (0) and then its keys in order: the form shows the keys,
    // the summary the account first, the result step its own sections.
    int keyedSectionCount(CollectionView *collectionView);
    // The field such a row stands for: the form starts at the first key, the summary at the account, and a signed
    // result shows them below its message; -1 for the result's own rows.
    int fieldIndex(const IndexPath &indexPath) const;
    // One row per section of such a kind's form and summary; the result step's own counts after.
    int formItemCount(CollectionView *collectionView, int section);
    // The row of a field (see fieldIndex), which the kind draws; the base has no fields and shows a plain row.
    virtual CollectionViewCell *fieldCell(CollectionView *collectionView, const IndexPath &indexPath, int field);
    // The rows of the result step that stand for no field: the message, and an unsigned result's account, receipt
    // card and detail rows.
    CollectionViewCell *resultCell(CollectionView *collectionView, const IndexPath &indexPath);
    // Gives a form cell the screen's values, error texts and itself, in the order the cells expect.
    void bindCell(PaymentParameterCell *cell, const QString &key, const IndexPath &indexPath);
    // The value stored under the key as text; empty when there is none.
    QString parameter(const QString &key) const;
    // Where a kind's validatePayment starts: the source account stored among the values, and a new, empty set of
    // error texts, which the kind fills.
    InvalidParameters startValidation();
    // An amount must read as a number above zero: an unreadable one would leave the pay request without it.
    void requireAmountAboveZero(QHash<QString, QString> &invalid) const;
    // The check row of a kind that has one: Validate, or Edit once the value is checked.
    CollectionViewCell *checkButtonCell(CollectionView *collectionView, const IndexPath &indexPath);
    // A kind with a check row answers these: whether its value passed the check, the keys the check sends, and
    // reopening the value (the check goes, with what came with it).
    virtual bool isValueChecked() const { return false; }
    virtual QStringList keysToCheck() const { return {}; }
    virtual void reopenCheckedValue() {}
    // Sends the kind's check through runCheck.
    virtual void sendCheck() {}
    // Runs a check under the loader; the kind hears its answer (the screen base tells a failure).
    void runCheck(const std::shared_ptr<RestService> &request, const std::function<void(const QVariant &)> &answered);
    // Runs a kind's pay request under the loader. Its result becomes the operation result and the completion hears
    // true; a result that waits for the other signatures carries only the reply's code and message, so it becomes
    // one of the screen's operator with the amount asked, for the signed result's rows. A failure shows its alert
    // and the completion hears false.
    void submitPayment(const std::shared_ptr<RestService> &request, const std::function<void(bool)> &completion);
    // The result's entity, reference and date as values for the result rows, each removed when it has none.
    void storeResultParameters();

private:
    void layoutViews();
    void updateRepeatWarning();
    void setStepButtonsEnabled(bool enabled);
    void finishPayment(bool succeeded);
    void leaveAfterResult();

    CollectionView *m_collectionView = nullptr;
    NVStepIndicatorView *m_viewStepper = nullptr;
    ZELStepButtonsView *m_viewButtonsStep = nullptr;
    QLabel *m_repeatWarning = nullptr;
    QAction *m_optionsAction = nullptr;
    QAction *m_favoritesAction = nullptr;
    QPointer<GestureRecognizer> m_dismissKeyboardGesture;
    QPointer<DocumentInteractionController> m_doc;

    std::shared_ptr<PaymentOperatorWrapper> m_wrapper;
    std::shared_ptr<BankAccountWrapper> m_sourceAccount;
    PaymentParameters m_paymentParameters;
    InvalidParameters m_invalidParameters;
    QStringList m_keys;
    std::shared_ptr<PaymentOperationResultWrapper> m_operationResult;
    QString m_currency;
    qint64 m_currentStep = 0;
    bool m_shouldResetItems = false;
    int m_keyboardHeight = 0;
    // One request at a time for each action that reaches the bank.
    bool m_paying = false;
    bool m_checking = false;
    // A payment was sent and its answer never came: it may have been made, so it is not offered again.
    bool m_outcomeUnknown = false;
    bool m_downloading = false;
    bool m_addingFavorite = false;
};
