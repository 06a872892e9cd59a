/*
 * Takes a payment form through data entry, summary and result, as the base for screens that add
 * their own fields and requests. Step requests come to setCurrentStep, which validates, moves the
 * step kept in m_form, or starts paymentService, whose answer ends in finishPayment. The calls and
 * their state sit in m_calls and the result's rows in m_resultSection, both built on the same
 * form. The list, step indicator, step buttons and navigation bar are derived from the current
 * step, so each change of step has to refresh them.
 */
#include "features/payments/screens/GenericPaymentViewController.h"

#include "app/base/ZELLoaderView.h"
#include "app/shell/Mivra.h"
#include "client/core/RestService.h"
#include "client/session/Call.h"
#include "client/session/Session.h"
#include "features/payments/cells/TextParameterCell.h"
#include "features/payments/cells/ValidateButtonCell.h"
#include "features/payments/screens/PaymentCalls.h"
#include "features/payments/screens/PaymentResultSection.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "platform/NVLocalized.h"
#include "platform/NotificationCenter.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/KeyboardObserver.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/TapGestureRecognizer.h"
#include "platform/views/View.h"
#include "ui/cells/CellLabels.h"
#include "ui/controls/NVStepIndicatorView.h"
#include "ui/controls/ZELStepButtonsView.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

// The result section and the calls need each other. The section is built first and reaches m_calls
// through a lambda that reads the member only when run, by which time both exist. m_form is handed
// to both, so it has to be constructed before them.
GenericPaymentViewController::GenericPaymentViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent),
      m_resultSection(new PaymentResultSection(
          {.view = this,
           .call = [this](const auto &request, const auto &success, const auto &failure,
                          const auto &options) { return m_calls->callUnderLoader(request, success, failure, options); },
           .receiptName = [this] { return title(); }},
          m_form)),
      m_calls(new PaymentCalls(this, m_form, *m_resultSection))
{
    // A payment reported as made through this signal ends like one answered through
    // paymentService; settled(false) moves nothing here.
    connect(m_calls, &PaymentCalls::settled, this, [this](bool made) {
        if (made)
            finishPayment(true);
    });
    // The step bar follows the payment's call.
    connect(m_calls, &PaymentCalls::paymentChanged, this, [this] {
        if (m_viewButtonsStep)
            updateStepButtons();
    });
}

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
    m_form.setPaymentOperator(wrapper);
    // Before viewDidLoad there is no list to refresh, and viewDidLoad runs setup() itself when it
    // finds a wrapper.
    if (m_collectionView) {
        setup();
        m_collectionView->reloadData();
    }
}

void GenericPaymentViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());

    m_viewStepper = new NVStepIndicatorView(this);
    m_viewStepper->setDataSource(this);

    m_collectionView = new CollectionView(this);
    m_collectionView->setFrameShape(QFrame::NoFrame);
    View::setBackgroundColor(m_collectionView->viewport(), BrandPalette::lightBackground());
    PaymentResultSection::registerCells(m_collectionView);
    m_collectionView->registerCell<TextParameterCell>(QString::fromLatin1(TextParameterCell::identifier));
    m_collectionView->registerCell<ValidateButtonCell>(QString::fromLatin1(ValidateButtonCell::identifier));
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);

    m_viewButtonsStep = new ZELStepButtonsView(this);
    m_viewButtonsStep->setParentVC(this);
    m_viewButtonsStep->setResetStepsTitle(NVLocalized("Payments.NewPayment"));

    if (wrapper())
        setup();
    // The indicator has one item more than the form has steps: its item 0 is the account, chosen
    // before this form. Step 0 is therefore item 1, and the result, step 2, is item 3.
    m_viewStepper->setSelectedItemIndex(currentStep() + 1);
    layoutViews();
}

void GenericPaymentViewController::setup()
{
    setTitle(wrapper() ? wrapper()->name : QString());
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
    // A resize can come before viewDidLoad has made the views. The list stands for all three, as
    // they are created together.
    if (!m_collectionView)
        return;
    const int w = width();
    // The keyboard shortens the screen from below: 700 high with a keyboard of 300 gives a bottom
    // of 400, and the step bar ends there. The qMax calls below keep the list's height and the
    // bar's top from going negative when little room is left.
    const int bottom = height() - m_keyboardHeight;
    m_viewStepper->setGeometry(0, 0, w, indicatorHeight);
    m_collectionView->setGeometry(0, indicatorHeight, w, qMax(0, bottom - barHeight - indicatorHeight));
    m_viewButtonsStep->setGeometry(0, qMax(0, bottom - barHeight), w, barHeight);
    m_resultSection->layout();
}

void GenericPaymentViewController::keyboardWasShown(const QVariantMap &userInfo)
{
    // Shown again without a hide: the view is already short enough.
    if (m_keyboardHeight == 0) {
        m_keyboardHeight = int(userInfo.value(KeyboardObserver::frameEndKey).toRectF().height());
        layoutViews();
    }
    // The recogniser exists only while the keyboard is up, so at other times a tap on the list is
    // not taken as a wish to end editing.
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
    // Deleted later, not at once: the tap that ended the editing may be what hid the keyboard,
    // with the recogniser still handling it.
    if (m_dismissKeyboardGesture)
        m_dismissKeyboardGesture->deleteLater();
}

void GenericPaymentViewController::bindCell(PaymentParameterCell *cell, const QString &key, const IndexPath &indexPath)
{
    cell->setParameterValues(m_form.values());
    // This is the set of error texts current at binding. A validation puts a new set in the form,
    // so cells show its errors only once they are bound again, which is why reloadData follows.
    cell->setInvalidParameters(m_form.invalid());
    cell->setKey(key);
    cell->setDelegate(this);
    cell->setIndexPath(indexPath);
}

int GenericPaymentViewController::keyedSectionCount(CollectionView *collectionView)
{
    // Data entry has one section for each key and the summary one more at its head. With three
    // keys that is 3 and then 4 sections.
    switch (currentStep()) {
    case 0:
        return int(keys().size());
    case 1:
        return int(keys().size()) + 1;
    default:
        // The qualified call goes past any override, so an override of
        // numberOfSectionsInCollectionView can use this method without calling itself for ever.
        return GenericPaymentViewController::numberOfSectionsInCollectionView(collectionView);
    }
}

int GenericPaymentViewController::fieldIndex(const IndexPath &indexPath) const
{
    // Gives one field number to the same row on every step, with 0 for the summary's head and 1
    // for the first key. The first key is section 0 in data entry, section 1 in the summary and
    // section 2 in a signed result, and gives 1 each time. -1 marks a section that the result
    // section draws itself: the first of a signed result, or any of an unsigned one.
    switch (currentStep()) {
    case 0:
        return indexPath.section() + 1;
    case 1:
        return indexPath.section();
    default:
        return m_resultSection->isSigned() && indexPath.section() > 0 ? indexPath.section() - 1 : -1;
    }
}

// The check row.

void GenericPaymentViewController::checkButtonPressed()
{
    if (m_calls->isChecking())
        return;
    // An already checked value is reopened for editing. Otherwise the check is sent only if its
    // keys are filled in, and that path returns without a reload; the reload below shows the
    // reopened value or the error texts just set for the missing keys.
    if (m_form.isChecked()) {
        reopenCheckedValue();
    } else if (m_form.requireKeysToCheck()) {
        sendCheck();
        return;
    }
    m_collectionView->reloadData();
}

void GenericPaymentViewController::runCheck(const std::shared_ptr<RestService> &request,
                                            const std::function<void(const QVariant &)> &answered)
{
    m_calls->runCheck(request, answered);
}

CollectionViewCell *GenericPaymentViewController::checkButtonCell(CollectionView *collectionView,
                                                                  const IndexPath &indexPath)
{
    auto *cell = static_cast<ValidateButtonCell *>(
        collectionView->dequeueReusableCell(QString::fromLatin1(ValidateButtonCell::identifier), indexPath));
    cell->setChecked(m_form.isChecked());
    // The cell is reused and comes through here again on each reload. Without the unique
    // connection one click would run checkButtonPressed several times. Qt can enforce this for a
    // member function but not for a lambda.
    connect(cell, &ValidateButtonCell::validatePressed, this, &GenericPaymentViewController::checkButtonPressed,
            Qt::UniqueConnection);
    return cell;
}

// The payment.

void GenericPaymentViewController::submitPayment(const std::shared_ptr<RestService> &request,
                                                 const std::function<void(bool)> &completion)
{
    m_calls->submitPayment(request, completion);
}

void GenericPaymentViewController::askRepeat(const QString &textKey, const QString &buttonKey, const QDateTime &sentAt,
                                             const std::function<void(bool)> &answer)
{
    // The calls hear of the question before the base class puts it, so they know of it by the time
    // an answer arrives.
    m_calls->heardQuestion(textKey, sentAt);
    GenericViewController::askRepeat(textKey, buttonKey, sentAt, answer);
}

void GenericPaymentViewController::paymentService(const std::function<void(bool)> &completion)
{
    // Sends nothing and answers success within the call, so with this version finishPayment has
    // run before setCurrentStep goes on.
    if (completion)
        completion(true);
}

// The steps.

bool GenericPaymentViewController::isPaying() const
{
    return m_calls->isPaying();
}

void GenericPaymentViewController::setCurrentStep(qint64 step)
{
    // A payment under way settles the step; until then no step request counts.
    if (isPaying())
        return;
    // The step moves only if the validation passes, but the list reloads either way, since a
    // failed one has error texts to show on the current step.
    if (step == 1) {
        if (validatePayment()) {
            m_form.setCurrentStep(1);
            m_viewStepper->setSelectedItemIndex(2);
            updateNavBar();
            updateStepButtons();
        }
        m_collectionView->reloadData();
    } else if (step == 2) {
        // Not while the last payment's outcome is open: the bank's records answer first.
        const std::shared_ptr<const Call> &last = m_calls->payment();
        // Validated again, as the summary's data must still hold when it is sent. An open last
        // payment stops the request even if the button was not disabled in time.
        if (validatePayment() && (!last || !last->isOpen())) {
            // The answer may come after the screen has been closed, so the callback holds it
            // weakly.
            const QPointer<GenericPaymentViewController> self(this);
            paymentService([self](bool succeeded) {
                if (self)
                    self->finishPayment(succeeded);
            });
        }
    } else {
        // Going back to data entry needs no validation: what was typed stays in the form and is
        // validated on the way forward.
        m_form.setCurrentStep(step);
        updateStepButtons();
        m_viewStepper->setSelectedItemIndex(step + 1);
        updateNavBar();
        m_collectionView->reloadData();
    }
    // Tested after every branch, so with the flag set a request that got past the isPaying test
    // also leaves the screen. It comes last because leaving may end this screen's life.
    if (m_shouldResetItems)
        leaveAfterResult();
}

void GenericPaymentViewController::finishPayment(bool succeeded)
{
    // Set before anything else, because the buttons, the navigation bar and the reload below all
    // read the current step.
    if (succeeded)
        m_form.setCurrentStep(2);
    // Needed after a failure too: the form stays on the summary, and Next must reflect whether the
    // payment's outcome is still open.
    updateStepButtons();
    if (!succeeded)
        return;
    // The result's values must be in the form before the reload, or the rows would be built
    // without them.
    if (showsResultRows() && m_resultSection->result())
        m_form.storeResult(*m_resultSection->result());
    m_viewButtonsStep->updateNextButton();
    m_viewStepper->setSelectedItemIndex(3);
    // The menu leads elsewhere: the form is not reached again.
    Mivra::setupNavigationBar(this);
    // Runs after setupNavigationBar, so the result's own actions are the last ones placed at the
    // right.
    updateNavBar();
    m_collectionView->reloadData();
    // The result's message heads it: not left where the review was scrolled to.
    m_collectionView->setContentOffset(QPoint(0, 0));
}

void GenericPaymentViewController::leaveAfterResult()
{
    // Cleared first, so that a step request caused by the notification or the pop does not leave a
    // second time.
    m_shouldResetItems = false;
    m_resultSection->setResult(nullptr);
    NotificationCenter::defaultCenter()->post(
        QString::fromLatin1(OperationAccPickerViewController::updateAccountsNotification));
    // The pop stays last: it may destroy this screen, and nothing here touches a member after it.
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void GenericPaymentViewController::updateStepButtons()
{
    const std::shared_ptr<const Call> &last = m_calls->payment();
    const bool paying = isPaying();
    // These tests mirror the ones in setCurrentStep and should change along with them. Previous is
    // barred only while paying; Next is also barred on the summary, step 1, while the last payment
    // is open, but stays usable in data entry.
    if (QWidget *previous = m_viewButtonsStep->previousButton())
        previous->setEnabled(!paying);
    // The summary sends nothing while the last payment's outcome is open.
    if (QWidget *next = m_viewButtonsStep->nextButton())
        next->setEnabled(!paying && !(currentStep() == 1 && last && last->isOpen()));
}

void GenericPaymentViewController::updateNavBar()
{
    // The empty list on the other steps also takes away actions left from a result.
    navigationItem()->setRightBarButtonItems(currentStep() == 2 ? m_resultSection->barActions() : QList<QAction *>());
}

// The list.

int GenericPaymentViewController::numberOfSectionsInCollectionView(CollectionView *)
{
    return m_resultSection->sectionCount(int(keys().size()));
}

int GenericPaymentViewController::numberOfItemsInSection(CollectionView *, int)
{
    return m_resultSection->itemCount();
}

int GenericPaymentViewController::formItemCount(CollectionView *collectionView, int section)
{
    // Only the result can have several items in a section; a form field is a section of one. The
    // qualified call keeps an override of numberOfItemsInSection that uses this method from
    // calling itself.
    if (currentStep() == 2)
        return GenericPaymentViewController::numberOfItemsInSection(collectionView, section);
    return 1;
}

CollectionViewCell *GenericPaymentViewController::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                         const IndexPath &indexPath)
{
    const int field = fieldIndex(indexPath);
    if (field < 0)
        return m_resultSection->cell(collectionView, indexPath);
    return fieldCell(collectionView, indexPath, field);
}

CollectionViewCell *GenericPaymentViewController::fieldCell(CollectionView *collectionView, const IndexPath &indexPath,
                                                            int)
{
    // The plain information row stands for any field. The field number goes unused here and is
    // there for a screen that picks its cells by it.
    return m_resultSection->infoCell(collectionView, indexPath);
}

QSize GenericPaymentViewController::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    if (currentStep() == 2)
        return m_resultSection->size(collectionView, indexPath);
    return QSize(collectionView->viewport()->width(), PaymentResultSection::rowHeight);
}

// The step indicator.

std::optional<QString> GenericPaymentViewController::textForStepAtIndex(const NVStepIndicatorView *indicator,
                                                                        qint64 index)
{
    static const char *const keys[] = {"Payments.Step.Account", "Payments.Step.Data", "Payments.Step.Summary",
                                       "Payments.Step.Confirm"};
    // The range test keeps the index within the four keys. With the summary selected, item 2 shows
    // its name while items 0, 1 and 3 show 1, 2 and 4.
    if (index == indicator->selectedItemIndex() && index >= 0 && index <= 3)
        return NVLocalized(keys[index]);
    return QString::number(index + 1);
}
