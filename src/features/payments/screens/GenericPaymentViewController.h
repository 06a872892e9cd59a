#pragma once

#include "app/base/GenericViewController.h"
#include "features/payments/cells/PaymentParameterCellDelegate.h"
#include "features/payments/models/PaymentForm.h"
#include "features/payments/screens/PaymentScreenInputs.h"
#include "platform/lists/CollectionViewDataSource.h"
#include "platform/lists/CollectionViewDelegate.h"
#include "ui/controls/BrandStepIndicatorDataSource.h"
#include "ui/controls/ZELStepButtonsViewOwner.h"

#include <QPointer>

#include <functional>
#include <memory>

class CollectionView;
class GestureRecognizer;
class NVStepIndicatorView;
class PaymentCalls;
class PaymentResultSection;
class QLabel;
class RestService;
class SessionCalls;
class ZELStepButtonsView;

// The three-step screen behind every operator payment: data entry, summary and result. It pays one operator
// from one source account. A payment kind supplies its keys, its form cells for the first two steps, its
// validation and its pay request; this screen walks the steps of its form (one payment at a time) and is its
// list's data source, with the result's rows and bar buttons from its result section; its calls to the bank go
// through PaymentCalls. Leaving the result posts the accounts notification.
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
    static constexpr int indicatorHeight = 40;
    static constexpr int barHeight = 64;

    explicit GenericPaymentViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~GenericPaymentViewController() override;

    // Set by the account picker before the screen shows: the account first, then the operator. An operator set
    // on a loaded screen titles it and draws its form again.
    const std::shared_ptr<PaymentOperatorWrapper> &wrapper() const { return m_form.paymentOperator(); }
    void setWrapper(const std::shared_ptr<PaymentOperatorWrapper> &wrapper) override;
    const std::shared_ptr<BankAccountWrapper> &sourceAccount() const { return m_form.sourceAccount(); }
    void setSourceAccount(const std::shared_ptr<BankAccountWrapper> &account) override
    {
        m_form.setSourceAccount(account);
    }

    PaymentForm &form() { return m_form; }
    const PaymentForm &form() const { return m_form; }
    PaymentResultSection *resultSection() const { return m_resultSection; }
    // The kind's keys in form order; none in the base.
    virtual QStringList keys() { return m_form.keys(); }

    // Fills the error texts and answers whether the form may go on; the base has no form and refuses.
    virtual bool validatePayment() { return false; }
    // Sends the payment, stores the result and calls the completion once: true to show the result, false to stay
    // on the summary. The base has nothing to send and succeeds at once.
    virtual void paymentService(const std::function<void(bool)> &completion);
    // The kind's pay request with the values as they stand; null when there is none to send.
    virtual std::shared_ptr<RestService> payRequest() const { return nullptr; }

    // The check row's button of a kind whose value the bank checks before it is paid (a card, a reference):
    // ignored while a check runs; after a valid check it reopens the value (Edit); otherwise it sends the kind's
    // check once the keys the check sends have values, else it shows their error texts and sends nothing.
    void checkButtonPressed();

    qint64 currentStep() const override { return m_form.currentStep(); }
    // While the payment sent is asked about or on its way (its call says).
    bool isPaying() const;
    // Ignored while a payment runs.
    void setCurrentStep(qint64 step) override;
    void setShouldResetItems(bool reset) override { m_shouldResetItems = reset; }

    CollectionView *collectionView() const { return m_collectionView; }
    NVStepIndicatorView *viewStepper() const { return m_viewStepper; }
    ZELStepButtonsView *viewButtonsStep() const { return m_viewButtonsStep; }

    // The result step; the kinds answer their first two steps and a signed result's summary rows.
    int numberOfSectionsInCollectionView(CollectionView *collectionView) override;
    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    // A field's row from the kind (fieldCell), the result's own rows from the result section.
    CollectionViewCell *cellForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QSize sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath) override;
    QMargins insetForSectionAtIndex(CollectionView *, int) override { return QMargins(); }
    int minimumLineSpacingForSectionAtIndex(CollectionView *, int) override { return 0; }
    int minimumInteritemSpacingForSectionAtIndex(CollectionView *, int) override { return 0; }

    // Every value a cell reports is acceptable: the validation judges the whole form.
    bool parameterCellValidateValue(PaymentParameterCell *, const QVariant &, const QString &) override { return true; }

    // The question before an identical payment: the calls hear it, to show the earlier payment when declined.
    void askRepeat(const QString &textKey, const QString &buttonKey, const QDateTime &sentAt,
                   const std::function<void(bool)> &answer) override;

    // Step indicator.
    qint64 numberOfStepsForStepIndicator(const NVStepIndicatorView *) override { return 4; }
    std::optional<QString> textForStepAtIndex(const NVStepIndicatorView *indicator, qint64 index) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyboardWasShown(const QVariantMap &userInfo) override;
    void keyboardWillHide(const QVariantMap &userInfo) override;

    // The title: the operator's name.
    void setup();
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
    // Gives a form cell the form's values and error texts and the form to report to, in the order the cells expect.
    void bindCell(PaymentParameterCell *cell, const QString &key, const IndexPath &indexPath);
    // The check row of a kind that has one: Validate, or Edit once the value is checked.
    CollectionViewCell *checkButtonCell(CollectionView *collectionView, const IndexPath &indexPath);
    // A kind with a check row reopens the checked value (the check goes, with what came with it) and sends its
    // check through runCheck.
    virtual void reopenCheckedValue() { m_form.setChecked(false); }
    virtual void sendCheck() {}
    // Whether the kind's result rows (entity, reference, date) are the bank's result's rather than its form's.
    virtual bool showsResultRows() const { return false; }
    // A kind's check and pay request, under the loader (PaymentCalls).
    void runCheck(const std::shared_ptr<RestService> &request, const std::function<void(const QVariant &)> &answered);
    void submitPayment(const std::shared_ptr<RestService> &request, const std::function<void(bool)> &completion);

private:
    void layoutViews();
    void updateNavBar();
    // Both buttons locked while a payment runs; Next on the summary too while its outcome is open.
    void updateStepButtons();
    void finishPayment(bool succeeded);
    void leaveAfterResult();

    PaymentForm m_form;
    PaymentResultSection *m_resultSection;
    PaymentCalls *m_calls;
    CollectionView *m_collectionView = nullptr;
    NVStepIndicatorView *m_viewStepper = nullptr;
    ZELStepButtonsView *m_viewButtonsStep = nullptr;
    QPointer<GestureRecognizer> m_dismissKeyboardGesture;
    bool m_shouldResetItems = false;
    int m_keyboardHeight = 0;
};
