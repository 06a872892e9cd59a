/*
 * Shows one beneficiary and sends its add, edit or delete to the server. The same four fields
 * serve view, edit and add mode: setupViewForEdit fills them from m_beneficiary and switches their
 * look, the bar items and the delete button. The record and the add flag are read when the view
 * loads, so the caller sets them first. The three requests share the m_busy lock, taken before
 * sending; a failure with a known outcome releases it, while one with an unknown outcome leaves
 * that to the resolved handler. A successful add or save unlocks once its alert is answered, and a
 * successful delete leaves the screen.
 */
#include "features/transfers/screens/BeneficiaryDetailViewController.h"

#include "client/core/ErrorCodes.h"
#include "client/core/ResultModels.h"
#include "client/core/TextLimits.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "client/requests/transfers/AddBeneficiaryService.h"
#include "client/requests/transfers/DeleteBeneficiaryService.h"
#include "client/requests/transfers/EditBeneficiaryService.h"
#include "client/session/Session.h"
#include "features/transfers/cells/BeneficiaryAvatar.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/BarItem.h"
#include "platform/views/CharacterLimit.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/ScreenFocus.h"
#include "platform/views/View.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/RefusalNote.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/Keyboard.h"
#include "ui/style/BrandPalette.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int beneficiaryDetailAvatarSide = 100;
constexpr int beneficiaryDetailMargin = 20;
constexpr int beneficiaryDetailFieldPadding = 5;

bool isBlank(const QLineEdit *field)
{
    // Trimmed for the test alone: a name typed with blanks around it passes and is handed to the
    // request as typed.
    return field->text().trimmed().isEmpty();
}

// A missing stored value never equals a field, not even an empty one.
bool sameAsStored(const QLineEdit *field, const QString &stored)
{
    return !stored.isNull() && field->text() == stored;
}

} // namespace

BeneficiaryDetailViewController::BeneficiaryDetailViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void BeneficiaryDetailViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    navigationItem()->setTitle(NVLocalized("BENEFICIARY_DETAIL"));
    buildViews();
    // Adding starts with open fields, while an existing record starts read-only until the edit
    // item is used.
    setupViewForEdit(m_addBene);
}

void BeneficiaryDetailViewController::buildViews()
{
    View::setBackgroundColor(this, Qt::white);
    // The bar items are created once and kept; setupNavForEdit picks which of them the navigation
    // bar shows.
    m_editItem = barItem(QStringLiteral("icon_edit"), QStringLiteral("BENEFICIARY_EDIT"), this);
    connect(m_editItem, &QAction::triggered, this, [this] { editMode(); });
    m_cancelItem = barItem(QStringLiteral("icon_delete"), QStringLiteral("Generic.Cancel"), this);
    connect(m_cancelItem, &QAction::triggered, this, [this] { cancelEdit(); });
    m_saveItem = barItem(QStringLiteral("icon_check"), QStringLiteral("BENEFICIARY_SAVE"), this);
    connect(m_saveItem, &QAction::triggered, this, [this] { saveBeneficiary(); });
    m_addItem = new QAction(NVLocalized("GENERIC_ADD"), this);
    m_addItem->setToolTip(NVLocalized("GENERIC_ADD"));
    connect(m_addItem, &QAction::triggered, this, [this] { addBene(); });

    // Must exist before the first addField, which fetches it through layout() and casts it to
    // QVBoxLayout. It has no side margins, so that the field backgrounds reach the screen's edges;
    // captions and rows bring their own.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, beneficiaryDetailMargin, 0, 0);
    layout->setSpacing(6);
    m_avatarImage = new BeneficiaryAvatar(beneficiaryDetailAvatarSide, this);
    layout->addWidget(m_avatarImage, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    m_nameTextField = addField(QStringLiteral("NAME"));
    CharacterLimit::apply(m_nameTextField, TextLimits::name);
    auto *nameRefusal = new RefusalNote(m_nameTextField, NVLocalized("NAME"), this);
    nameRefusal->setContentsMargins(beneficiaryDetailMargin, 0, beneficiaryDetailMargin, 0);
    // The layout stacks widgets in the order they are added, so the note has to go in before the
    // next addField to stand under the name.
    layout->addWidget(nameRefusal);
    m_accountTextField = addField(QStringLiteral("ACCOUNT/NIB/IBAN"));
    m_phoneTextField = addField(QStringLiteral("MOBILE"));
    m_phoneTextField->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_emailTextField = addField(QStringLiteral("EMAIL"));
    m_emailTextField->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // Takes up the spare height, which keeps the bottom bar at the lower edge.
    layout->addStretch(1);

    m_bottomView = new QWidget(this);
    View::setBackgroundColor(m_bottomView, BrandPalette::lightBackground());
    // The height is the sum of its content: margins of 18 above and below plus the button's 44
    // make 80. Change the three together.
    m_bottomView->setFixedHeight(80);
    m_deleteBtn = new ZELUIButton(View::buttonTitle(NVLocalized("BENEFICIARY_DELETE")), m_bottomView);
    ScreenFocus::setDestructive(m_deleteBtn);
    m_deleteBtn->setTitleColor(BrandPalette::lightBackground());
    m_deleteBtn->setNormalBackgroundColor(BrandPalette::brandGreen());
    m_deleteBtn->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    m_deleteBtn->setCornerRadius(7);
    m_deleteBtn->setFixedHeight(44);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, [this] { onDeleteBeneficiary(); });
    auto *bottom = new QVBoxLayout(m_bottomView);
    bottom->setContentsMargins(beneficiaryDetailMargin, 18, beneficiaryDetailMargin, 18);
    bottom->addWidget(m_deleteBtn);
    layout->addWidget(m_bottomView);
}

// Adds a caption and a padded row with a text field to the end of the screen's layout and returns
// the field. The row's background widget is kept in m_detailBackText, because setupViewForEdit
// recolours it with each change of mode.
QLineEdit *BeneficiaryDetailViewController::addField(const QString &captionKey)
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    QLabel *caption = View::plainLabel(this, 13, BrandPalette::captionGray());
    caption->setText(NVLocalized(captionKey));
    caption->setContentsMargins(beneficiaryDetailMargin, 0, beneficiaryDetailMargin, 0);
    m_captions.append(caption);
    layout->addWidget(caption);

    auto *back = new QWidget(this);
    auto *row = new QVBoxLayout(back);
    // Five less than the caption's margin: 15 here plus the padding of 5 given to the field's text
    // puts the text at 20, in line with its caption.
    row->setContentsMargins(beneficiaryDetailMargin - 5, 0, beneficiaryDetailMargin - 5, 0);
    auto *field = new NVTextField(back);
    field->setFixedHeight(36);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, BrandPalette::brandGreen());
    field->setPalette(palette);
    field->installEventFilter(this);
    // Return just ends the typing; nothing is sent until a bar item is used.
    connect(field, &QLineEdit::returnPressed, field, &QWidget::clearFocus);
    row->addWidget(field);
    m_detailBackText.append(back);
    layout->addWidget(back);
    return field;
}

// Lets a tap elsewhere dismiss the keyboard while one of the fields has the focus. When the focus
// moves between two fields, Qt delivers the FocusOut before the FocusIn, so the setting ends up
// on. The event is not consumed here but goes on to the base class.
bool BeneficiaryDetailViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit *>(watched))
        Keyboard::setShouldDismissKeyboardOnTap(this, true);
    else if (event->type() == QEvent::FocusOut && qobject_cast<QLineEdit *>(watched))
        Keyboard::setShouldDismissKeyboardOnTap(this, false);
    return GenericViewController::eventFilter(watched, event);
}

// Refills the fields from m_beneficiary on each call, so whatever was typed and not stored is
// dropped. Cancel relies on that, and callers with new values must put them into m_beneficiary
// first. Without a record the fields are emptied.
void BeneficiaryDetailViewController::setupViewForEdit(bool edit)
{
    m_editing = edit;
    const BeneficiaryWrapper *bene = m_beneficiary.get();
    m_nameTextField->setText(bene ? bene->name : QString());
    m_accountTextField->setText(bene ? bene->genericDestination : QString());
    m_phoneTextField->setText(bene ? bene->phoneNumber : QString());
    m_emailTextField->setText(bene ? bene->email : QString());
    m_avatarImage->setBeneficiary(m_beneficiary, sessionPictures());
    const QColor background = edit ? QColor(Qt::white) : QColor(Qt::transparent);
    for (QLineEdit *field : {m_nameTextField, m_accountTextField, m_phoneTextField, m_emailTextField}) {
        field->setReadOnly(!edit);
        // Read-only fields could still take the focus, so view mode switches that off too.
        field->setFocusPolicy(edit ? Qt::StrongFocus : Qt::NoFocus);
        // Editing, they look like the kit's text fields, so that a customer sees where to type; else bare values.
        field->setFrame(edit);
        NVTextField::insetText(field, beneficiaryDetailFieldPadding);
        View::setBackgroundColor(field, background);
    }
    for (QWidget *back : std::as_const(m_detailBackText))
        View::setBackgroundColor(back, background);
    setupNavForEdit(edit);
    // Delete is offered just while an existing record is edited; in view and add mode the button
    // is hidden, but its bar stays.
    m_deleteBtn->setVisible(edit && !m_addBene);
}

void BeneficiaryDetailViewController::setupNavForEdit(bool edit)
{
    // Add mode has a single action and leaves the left side of the bar as it is. It has no view
    // mode to cancel back to.
    if (m_addBene) {
        navigationItem()->setRightBarButtonItem(m_addItem);
        return;
    }
    navigationItem()->setLeftBarButtonItem(edit ? m_cancelItem : nullptr);
    navigationItem()->setRightBarButtonItem(edit ? m_saveItem : m_editItem);
}

void BeneficiaryDetailViewController::editMode()
{
    setupViewForEdit(true);
}

void BeneficiaryDetailViewController::cancelEdit()
{
    // Ignored while a request is under way, since refilling the fields would show the old values
    // while the new ones may already be stored.
    if (!m_busy)
        setupViewForEdit(false);
}

// Also guards the save, despite its name. Mobile number and e-mail may stay empty.
bool BeneficiaryDetailViewController::validateAdd()
{
    if (!isBlank(m_nameTextField) && !isBlank(m_accountTextField))
        return true;
    AlertView::showAlert(NVLocalized("ERROR"), NVLocalized("ERROR_ADD_BENEFICIARY"), NVLocalized("Generic.OK"), {});
    return false;
}

// Tells whether a save has anything to send. A record whose e-mail is null counts as changed even
// if nothing was typed, because sameAsStored refuses null, so the save then goes to the server.
bool BeneficiaryDetailViewController::fieldsEqualStored() const
{
    return m_beneficiary && sameAsStored(m_nameTextField, m_beneficiary->name)
        && sameAsStored(m_emailTextField, m_beneficiary->email)
        && sameAsStored(m_accountTextField, m_beneficiary->genericDestination)
        && sameAsStored(m_phoneTextField, m_beneficiary->phoneNumber);
}

void BeneficiaryDetailViewController::setBusy(bool busy)
{
    // The flag stops calls to the public methods, and the disabled items show the customer the
    // same. The edit item is left out because the bar shows it in view mode only. The fields stay
    // open for typing.
    m_busy = busy;
    for (QAction *item : {m_cancelItem, m_saveItem, m_addItem})
        item->setEnabled(!busy);
    m_deleteBtn->setEnabled(!busy);
}

void BeneficiaryDetailViewController::requestFailed(const Error &error)
{
    hideLoader();
    // With the outcome unknown the change may have been made, so sending again could do it twice.
    // The lock then stays until the resolved handler has an answer.
    if (!ErrorCodes::outcomeUnknown.matches(error))
        setBusy(false);
}

void BeneficiaryDetailViewController::leave()
{
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void BeneficiaryDetailViewController::addBene()
{
    if (m_busy || !validateAdd())
        return;
    const auto request = std::make_shared<AddBeneficiaryService>(m_nameTextField->text(), m_phoneTextField->text(),
                                                                 m_emailTextField->text(), m_accountTextField->text(),
                                                                 QStringLiteral(""));
    setBusy(true);
    showLoader();
    // The handler below captures name and account as they are when sending: the fields can still
    // be changed before the answer comes, and the lookup needs the values that were sent.
    CallOptions options;
    // A lost answer is learned from the beneficiaries the bank holds (the entry loads them); until then the add
    // stays locked. One the bank holds is shown as it holds it; otherwise the add may be sent again, and the session
    // asks before an identical one goes out.
    options.resolved = [this, name = m_nameTextField->text(), destination = m_accountTextField->text()](
                           OutcomeResolution::Answer answer, const QVariant &loaded) {
        // The add did not happen, so nobody is told and the customer may send it again.
        if (answer == OutcomeResolution::NotDone) {
            setBusy(false);
            return;
        }
        Q_EMIT beneficiaryAdded();
        // The new record's identifier is not known here, so the record is looked up by name and
        // account. If that finds nothing, showAdded leaves the screen.
        if (answer == OutcomeResolution::Done)
            showAdded(AddBeneficiaryService::heldIn(loaded, QString(), name, destination));
        else
            setBusy(false);
    };
    call(
        request,
        [this](const QVariant &result) {
            hideLoader();
            // Sent before the alert, so that listeners learn of the add without waiting for the
            // customer to answer it.
            Q_EMIT beneficiaryAdded();
            auto created = ResultModels::modelOf<BeneficiaryWrapper>(result);
            // A record without identifier is treated like no record at all, which makes showAdded
            // go back to the caller.
            if (created && created->identifier.isEmpty())
                created.reset();
            AlertView::showAlert(appName(), NVLocalized("Beneficiary.Create.Success"), NVLocalized("Generic.OK"), {},
                                 weakly([this, created](int) { showAdded(created); }));
        },
        [this](const Error &error) { requestFailed(error); }, options);
}

void BeneficiaryDetailViewController::showAdded(const std::shared_ptr<BeneficiaryWrapper> &created)
{
    setBusy(false);
    if (!created) {
        // Without its identifier the beneficiary can be neither edited nor deleted from here.
        leave();
        return;
    }
    m_beneficiary = created;
    // Cleared before the views are set up: setupNavForEdit and the delete button both read it, and
    // the bar would otherwise keep offering the add.
    m_addBene = false;
    setupViewForEdit(false);
}

void BeneficiaryDetailViewController::saveBeneficiary()
{
    if (m_busy || !validateAdd())
        return;
    // Nothing changed, so the screen returns to view mode without a request.
    if (fieldsEqualStored()) {
        setupViewForEdit(false);
        return;
    }
    setBusy(true);
    showLoader();
    // Copied once, so that the values sent are the ones written into the record on success, even
    // if the fields are changed in between.
    const QString name = m_nameTextField->text();
    const QString phone = m_phoneTextField->text();
    const QString email = m_emailTextField->text();
    const QString destination = m_accountTextField->text();
    CallOptions options;
    // A lost answer is learned from the beneficiaries the bank holds: the record shows what the bank holds, or goes
    // when the bank holds it no more; until the bank has said, the save stays locked.
    options.resolved = [this](OutcomeResolution::Answer answer, const QVariant &loaded) {
        if (answer == OutcomeResolution::Unconfirmed)
            return;
        setBusy(false);
        // Here the identifier is known, so the record is found even when its name or account was
        // what changed.
        const auto held = AddBeneficiaryService::heldIn(loaded, m_beneficiary->identifier, QString(), QString());
        if (!held) {
            leave();
            return;
        }
        // Puts the bank's record in place of the old one; whoever still holds the old object keeps
        // its old values.
        m_beneficiary = held;
        setupViewForEdit(false);
    };
    call(
        std::make_shared<EditBeneficiaryService>(m_beneficiary->identifier, name, phone, email, destination,
                                                 QStringLiteral("")),
        [this, name, phone, email, destination](const QVariant &) {
            hideLoader();
            // Writes into the shared record itself, so others holding the same object see the new
            // values as well. It has to happen before the alert's handler, which refills the
            // fields from the record.
            m_beneficiary->name = name;
            m_beneficiary->phoneNumber = phone;
            m_beneficiary->email = email;
            m_beneficiary->genericDestination = destination;
            AlertView::showAlert(appName(), NVLocalized("Beneficiary.Edit.Success").arg(name),
                                 NVLocalized("Generic.OK"), {}, weakly([this](int) {
                                     // The lock outlasts the request until the alert is answered,
                                     // so the same save cannot be sent again behind it.
                                     setBusy(false);
                                     setupViewForEdit(false);
                                 }));
        },
        [this](const Error &error) { requestFailed(error); }, options);
}

void BeneficiaryDetailViewController::onDeleteBeneficiary()
{
    if (m_busy || !m_beneficiary)
        return;
    setBusy(true);
    showLoader();
    CallOptions options;
    // A lost answer is learned from the beneficiaries the bank holds (the entry loads them); until then nothing
    // more is sent from this record. A deleted record's screen goes.
    options.resolved = [this](OutcomeResolution::Answer answer, const QVariant &) {
        if (answer == OutcomeResolution::Unconfirmed)
            return;
        // The bank has said either way. If the record was not deleted, the screen stays in edit
        // mode with its actions open again.
        setBusy(false);
        if (answer == OutcomeResolution::Done)
            leave();
    };
    call(
        std::make_shared<DeleteBeneficiaryService>(m_beneficiary->identifier),
        [this](const QVariant &) {
            hideLoader();
            // The lock is not released on this path: the record no longer exists at the bank, so
            // nothing more may be sent for it before the screen goes.
            AlertView::showAlert(appName(), NVLocalized("Contact.Deleted.Success.Message"), NVLocalized("Generic.OK"),
                                 {}, weakly([this](int) { leave(); }));
        },
        [this](const Error &error) { requestFailed(error); }, options);
}
