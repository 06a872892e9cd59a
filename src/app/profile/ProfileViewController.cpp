/*
 * Shows the customer's profile and lets the short name, main phone and picture be changed. The
 * views are built once in viewDidLoad; after that setupNormalView and editProfile switch between
 * view and edit mode by filling, showing and hiding them. A save runs in up to two calls, first
 * the name and phone, then the picture, and edit mode normally ends through setupNormalView.
 * m_customer holds the saved values, m_offeredContacts the two numbers offered when editing began,
 * and m_avatarPicture the picture on show, which may not be uploaded yet.
 */
#include "app/profile/ProfileViewController.h"

#include "app/login/LoginStyle.h"
#include "app/profile/CircularImageView.h"
#include "app/profile/PhotoSourceSheet.h"
#include "app/profile/ProfileHeaderView.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/Mivra.h"
#include "app/shell/UserImageReceiver.h"
#include "client/core/ErrorCodes.h"
#include "client/core/TextLimits.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/requests/authentication/DisassociateDeviceService.h"
#include "client/requests/profile/EditProfileService.h"
#include "client/requests/profile/ImageUploadService.h"
#include "client/session/Session.h"
#include "client/session/TokenManager.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/NullAdditions.h"
#include "platform/views/AlertView.h"
#include "platform/views/BarItem.h"
#include "platform/views/CharacterLimit.h"
#include "platform/views/FocusRing.h"
#include "platform/views/IconNamed.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/ImagePickerController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/ScreenFocus.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/RefusalNote.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/Keyboard.h"
#include "ui/extensions/SimpleResize.h"
#include "ui/format/MissingValue.h"
#include "ui/style/BrandPalette.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <utility>

namespace {

constexpr int headerHeight = 200;
constexpr int profileAvatarSide = 96;
constexpr int avatarTop = 24;
constexpr int avatarBorder = 2;
constexpr int photoBtnSide = 36;
constexpr int bottomHeight = 132;
constexpr int profileMargin = 24;
constexpr int rowTop = 12;
constexpr int rowHeight = 56;
constexpr int valueTop = 18;
constexpr int valueHeight = 26;
constexpr int phoneLineGap = 30;
constexpr int radioWidth = 30;
constexpr double phoneSectionSeconds = 0.2;

// The order is the order on screen, since addDetailRow multiplies the value by the row height.
enum DetailRow { ShortNameRow, FullNameRow, EmailRow, PhoneRow };

// Selected shows "radio_selected", unselected "radio_unselected"; a click flips it.
QPushButton *makeRadio(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("radio_selected"))), QIcon::Normal, QIcon::On);
    icon.addPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("radio_unselected"))), QIcon::Normal, QIcon::Off);
    // Qt would draw a greyed icon for a disabled button; giving the same pictures for the disabled
    // state keeps the radios' look when setupNormalView disables them.
    icon.addPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("radio_selected"))), QIcon::Disabled, QIcon::On);
    icon.addPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("radio_unselected"))), QIcon::Disabled, QIcon::Off);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setCheckable(true);
    button->setFlat(true);
    // Tab reaches it; a click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    // The keyboard's ring shows round the picture, in place of the style's focus frame.
    FocusRing::setInset(button, 0);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; outline: none; background: transparent; }"));
    return button;
}

} // namespace

ProfileViewController::ProfileViewController(NVSessionManager &app, QWidget *parent)
    : GenericViewController(app.calls(), parent),
      m_app(app)
{
}

void ProfileViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    // Without a session or a customer an empty record stands in, so the rest of the screen can
    // read m_customer without checking it for null.
    m_customer = session() ? session()->customer() : nullptr;
    if (!m_customer)
        m_customer = std::make_shared<CustomerWrapper>();
    buildViews();
    setupNormalView();
    // Taken after setupNormalView, which loads the session's picture into m_avatarPicture. It is
    // what uploadUserAvatar compares with to see whether there is a new picture to send.
    m_oldImage = m_avatarPicture;
}

void ProfileViewController::viewWillAppear(bool animated)
{
    // While editing, the bar is left alone when the screen appears again, so that the cancel
    // button set by editProfile stays on the left.
    GenericViewController::viewWillAppear(animated);
    // Inside the container only now: the menu button needs it.
    if (!m_editing)
        Mivra::setupNavigationBar(this);
}

void ProfileViewController::buildViews()
{
    navigationItem()->setTitle(NVLocalized("PROFILE"));
    m_editItem = barItem(QStringLiteral("icon_edit"), QStringLiteral("PROFILE_EDIT"), this);
    connect(m_editItem, &QAction::triggered, this, [this] { editProfile(); });
    m_saveItem = barItem(QStringLiteral("icon_check"), QStringLiteral("PROFILE_SAVE"), this);
    connect(m_saveItem, &QAction::triggered, this, [this] { saveLoggedProfile(); });
    m_cancelItem = barItem(QStringLiteral("icon_delete"), QStringLiteral("Generic.Cancel"), this);
    connect(m_cancelItem, &QAction::triggered, this, [this] { cancelEditProfile(); });

    buildHeader();
    buildDetails();
    buildActions();
    // Comes last because it places views from all three build steps, and many of them have a width
    // of 0 until then.
    layoutSections();
}

void ProfileViewController::buildHeader()
{
    m_header = new ProfileHeaderView(this);
    m_avatar = new CircularImageView(m_header);
    m_avatar->resize(profileAvatarSide, profileAvatarSide);

    m_topShortNameLabel = View::plainLabel(m_header, 20, Qt::white);
    QFont bold = m_topShortNameLabel->font();
    bold.setBold(true);
    m_topShortNameLabel->setFont(bold);
    m_topShortNameLabel->setAlignment(Qt::AlignCenter);
    m_topShortNameLabel->setGeometry(profileMargin, avatarTop + profileAvatarSide + 12, 0, 30);

    auto *photo = new ZELUIButton(m_header);
    photo->setIcon(iconNamed(QStringLiteral("icon_camera")));
    photo->setIconSize(QSize(20, 20));
    photo->setCornerRadius(photoBtnSide / 2.0);
    photo->setNormalBackgroundColor(BrandPalette::brandGreen());
    photo->setHighlitedBackgroundColor(BrandPalette::secondaryGreen());
    photo->setNormalBorderColor(BrandPalette::lightBackground());
    photo->setToolTip(NVLocalized("CHANGE.IMAGE.BUTTON"));
    photo->resize(photoBtnSide, photoBtnSide);
    connect(photo, &QPushButton::clicked, this, [this] { photoBtnPressed(); });
    m_photoBtn = photo;
}

// Adds a caption with an empty value label under it and returns the value label for the caller to
// fill. EmailRow is 2, so its caption starts at 12 + 2 * 56 = 124 and its value at 142. The width
// of 0 is replaced in layoutSections.
QLabel *ProfileViewController::addDetailRow(int row, const QString &captionKey)
{
    const int top = rowTop + row * rowHeight;
    QLabel *caption = View::plainLabel(m_middleView, 13, BrandPalette::brandGreen());
    caption->setText(NVLocalized(captionKey));
    caption->setGeometry(profileMargin, top, 0, 16);
    QLabel *value = View::plainLabel(m_middleView, 17, Qt::black);
    value->setGeometry(profileMargin, top + valueTop, 0, valueHeight);
    return value;
}

void ProfileViewController::buildDetails()
{
    m_middleView = new QWidget(this);
    View::setBackgroundColor(m_middleView, BrandPalette::lightBackground());

    m_shortNameLabel = addDetailRow(ShortNameRow, QStringLiteral("PROFILE_SHORT_NAME"));
    m_shortNameTextField = new NVTextField(m_middleView);
    m_shortNameTextField->setPadding(10);
    CharacterLimit::apply(m_shortNameTextField, TextLimits::name);
    QFont font = m_shortNameTextField->font();
    font.setPixelSize(17);
    m_shortNameTextField->setFont(font);
    m_shortNameTextField->setGeometry(profileMargin, rowTop + valueTop - 2, 0, valueHeight + 6);
    m_shortNameTextField->setStyleSheet(QStringLiteral("QLineEdit { color: %1; background: white; border: 1px solid "
                                                       "%1; border-radius: 6px; }")
                                            .arg(BrandPalette::brandGreen().name()));
    m_shortNameTextField->setPlaceholderColor(BrandPalette::brandGreen());
    // The filter follows the field's focus for eventFilter. Return clears the focus, so it ends
    // typing by the same route as a tap elsewhere.
    m_shortNameTextField->installEventFilter(this);
    connect(m_shortNameTextField, &QLineEdit::returnPressed, m_shortNameTextField, &QWidget::clearFocus);
    m_shortNameRefusal = new RefusalNote(m_shortNameTextField, NVLocalized("PROFILE_SHORT_NAME"), m_middleView);
    connect(m_shortNameRefusal, &RefusalNote::changed, this, &ProfileViewController::placeShortNameRefusal);

    m_fullNameLabel = addDetailRow(FullNameRow, QStringLiteral("PROFILE_FULL_NAME"));
    m_emailLabel = addDetailRow(EmailRow, QStringLiteral("PROFILE_EMAIL"));
    m_firstPhoneLabel = addDetailRow(PhoneRow, QStringLiteral("PROFILE_PHONE"));
    const QRect firstLine = m_firstPhoneLabel->geometry();
    m_secondPhoneLabel = View::plainLabel(m_middleView, 17, Qt::black);
    // The second number sits at the indented position, x = 24 + 30 = 54, from the start: it is
    // shown only beside its radio, while the first number slides between 24 and 54.
    m_secondPhoneLabel->setGeometry(firstLine.translated(radioWidth, phoneLineGap));
    m_firstPhoneBtn = makeRadio(m_middleView);
    m_firstPhoneBtn->setGeometry(profileMargin - 6, firstLine.top(), radioWidth, valueHeight);
    m_secondPhoneBtn = makeRadio(m_middleView);
    m_secondPhoneBtn->setGeometry(m_firstPhoneBtn->geometry().translated(0, phoneLineGap));
    // Exactly one of the two stays selected.
    connect(m_firstPhoneBtn, &QPushButton::clicked, this,
            [this] { m_secondPhoneBtn->setChecked(!m_firstPhoneBtn->isChecked()); });
    // A click has already flipped its own button when this runs, so clicking the selected one
    // selects the other. setChecked does not emit clicked, so the two handlers do not set each
    // other off.
    connect(m_secondPhoneBtn, &QPushButton::clicked, this,
            [this] { m_firstPhoneBtn->setChecked(!m_secondPhoneBtn->isChecked()); });
}

void ProfileViewController::buildActions()
{
    m_bottomView = new QWidget(this);
    View::setBackgroundColor(m_bottomView, BrandPalette::brandGreen());
    m_logoutBtn = LoginStyle::makeOutlinedButton(NVLocalized("PROFILE_LOGOUT"), m_bottomView);
    ScreenFocus::setDestructive(m_logoutBtn);
    m_logoutBtn->setGeometry(profileMargin, 20, 0, 44);
    connect(m_logoutBtn, &QPushButton::clicked, this, [this] { logoutBtn(); });

    m_forgetDeviceBtn = new ZELUIButton(NVLocalized("PROFILE_FORGET_DEVICE"), m_bottomView);
    m_forgetDeviceBtn->setTitleColor(BrandPalette::lightBackground());
    m_forgetDeviceBtn->setHighlitedBackgroundColor(BrandPalette::secondaryGreen());
    m_forgetDeviceBtn->setCornerRadius(10);
    m_forgetDeviceBtn->setGeometry(profileMargin, 76, 0, 36);
    connect(m_forgetDeviceBtn, &QPushButton::clicked, this, [this] { forgetDeviceBtnPressed(); });
}

void ProfileViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // A resize can come before viewDidLoad has built the views. m_header stands for all of them,
    // because buildViews makes them in one go.
    if (m_header)
        layoutSections();
}

// Header and bottom bar keep their heights and the details take what is left: a screen 700 high
// leaves 700 - 200 - 132 = 368 for them.
void ProfileViewController::layoutSections()
{
    const int side = width();
    m_header->setGeometry(0, 0, side, headerHeight);
    m_avatar->move((side - profileAvatarSide) / 2, avatarTop);
    // The button overlaps the lower right of the avatar. On a screen 400 wide the avatar starts at
    // 152 and its right() is 247, so the button goes to x = 247 - 36 + 8 = 219.
    m_photoBtn->move(m_avatar->geometry().right() - photoBtnSide + 8, m_avatar->geometry().bottom() - photoBtnSide + 4);
    m_topShortNameLabel->resize(side - 2 * profileMargin, m_topShortNameLabel->height());
    m_bottomView->setGeometry(0, height() - bottomHeight, side, bottomHeight);
    m_middleView->setGeometry(0, headerHeight, side, height() - headerHeight - bottomHeight);
    // Texts and controls run to the right margin from wherever they start.
    for (QWidget *view : View::subviews(m_middleView) + View::subviews(m_bottomView)) {
        // The radios are the push buttons of the middle view and keep their fixed width; the
        // buttons of the bottom view are stretched like the texts. On a screen 400 wide a label at
        // 24 becomes 352 wide, and one at 54 becomes 322.
        if (!qobject_cast<QPushButton *>(view) || view->parentWidget() == m_bottomView)
            view->resize(side - profileMargin - view->x(), view->height());
    }
    // Runs after the loop because the height of the note depends on the field's new width, and the
    // loop has resized the note as well.
    placeShortNameRefusal();
}

void ProfileViewController::placeShortNameRefusal()
{
    // Said under the field; the rows below it move down to make room while it shows.
    const QRect field = m_shortNameTextField->geometry();
    const int height = m_shortNameRefusal->heightForWidth(field.width());
    m_shortNameRefusal->setGeometry(field.left(), field.bottom() + 3, field.width(), height);
    // isVisibleTo asks whether the note would show within the middle view, so the answer is right
    // even while the screen itself is not on display.
    const int room = m_shortNameRefusal->isVisibleTo(m_middleView) ? height + 3 : 0;
    // The rows move only by the change since the last call, so repeated calls do not add up. For a
    // note 20 high the first call moves them by 23, a second by 0, and the call after it is hidden
    // by -23.
    const int shift = room - std::exchange(m_shortNameRefusalRoom, room);
    for (QWidget *view : View::subviews(m_middleView)) {
        // Only what starts below the field moves. The field ends at 59 and the next caption starts
        // at 68, while the short name label shares the field's row and stays.
        if (view != m_shortNameRefusal && view->y() > field.bottom())
            view->move(view->x(), view->y() + shift);
    }
}

// A tap elsewhere dismisses the keyboard only while the short name field has the focus. The event
// is watched, not consumed here: it goes on to the base class.
bool ProfileViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_shortNameTextField && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        Keyboard::setShouldDismissKeyboardOnTap(this, event->type() == QEvent::FocusIn);
    return GenericViewController::eventFilter(watched, event);
}

void ProfileViewController::setupNavBar()
{
    // Clears the left side first, so the cancel button of edit mode is gone before the menu's own
    // button is set.
    navigationItem()->setLeftBarButtonItems({});
    Mivra::setupNavigationBar(this);
    setupNavBarForEdit(true);
}

void ProfileViewController::setupNavBarForEdit(bool edit)
{
    navigationItem()->setRightBarButtonItem(edit ? m_editItem : nullptr);
}

// Opens or closes the choice between two phone numbers. Opening slides the first number right by
// 30 and shows the second when the slide ends; closing hides the second at once and then slides
// the first back.
void ProfileViewController::showEditPhoneSection(bool show)
{
    // With no second number there is nothing to choose, so edit mode then shows the phone without
    // radios.
    const bool choice = show && !m_customer->secondContact.isEmpty();
    if (!choice) {
        m_secondPhoneBtn->hide();
        m_secondPhoneLabel->hide();
    }
    m_firstPhoneBtn->setVisible(choice);
    const QPoint to(profileMargin + (choice ? radioWidth : 0), m_firstPhoneLabel->y());
    ViewAnimation::animate(m_firstPhoneLabel, "pos", to, phoneSectionSeconds, weakly([this, choice](bool) {
                               m_secondPhoneBtn->setVisible(choice);
                               m_secondPhoneLabel->setVisible(choice);
                           }));
}

// Puts the screen in view mode, at the start as well as after a cancel, a refused save or a
// finished one. It fills every label from m_customer, so whoever changes the record must do so
// before calling it.
void ProfileViewController::setupNormalView()
{
    m_editing = false;
    setupNavBar();
    showEditPhoneSection(false);
    // View mode shows what is saved: a refused or cancelled edit leaves nothing behind.
    m_topShortNameLabel->setText(m_customer->alias);
    m_shortNameLabel->setText(m_customer->alias);
    m_fullNameLabel->setText(m_customer->name);
    m_emailLabel->setText(m_customer->email);
    m_firstPhoneLabel->setText(MissingValue::orDash(m_customer->msisdn));
    m_secondPhoneLabel->setText(m_customer->secondContact);
    m_shortNameLabel->show();
    m_firstPhoneBtn->setEnabled(false);
    m_secondPhoneBtn->setEnabled(false);
    m_photoBtn->hide();
    m_shortNameTextField->hide();
    m_shortNameTextField->clearFocus();
    m_forgetDeviceBtn->setVisible(session() && session()->isRememberedCustomer());
    // Loads the session's picture again, which drops one that was picked but not uploaded.
    showSessionPicture();
}

void ProfileViewController::editProfile()
{
    m_editing = true;
    // The two numbers as offered: what the customer picks among them, whatever a save changes meanwhile.
    m_offeredContacts = {m_customer->firstContact, m_customer->secondContact};
    m_firstPhoneLabel->setText(MissingValue::orDash(m_offeredContacts.first));
    m_secondPhoneLabel->setText(m_offeredContacts.second);
    // The first number starts as the choice. Setting both buttons here gives the click handlers a
    // pair with exactly one selected, whatever an earlier edit left.
    m_firstPhoneBtn->setChecked(true);
    m_secondPhoneBtn->setChecked(false);
    m_firstPhoneBtn->setEnabled(true);
    m_secondPhoneBtn->setEnabled(true);
    m_shortNameLabel->hide();
    m_photoBtn->show();
    m_shortNameTextField->setPlaceholderText(m_customer->alias);
    // The field starts with the saved name, so a save without typing counts as no change of name.
    m_shortNameTextField->setText(m_customer->alias);
    m_shortNameTextField->show();
    navigationItem()->setLeftBarButtonItem(m_cancelItem);
    navigationItem()->setRightBarButtonItem(m_saveItem);
    showEditPhoneSection(true);
}

void ProfileViewController::cancelEditProfile()
{
    setupNormalView();
}

// Works out what differs from the saved profile. A changed name or phone is sent first and the
// picture follows once that call succeeds; with neither changed it goes straight to the picture.
void ProfileViewController::saveLoggedProfile()
{
    // An emptied field keeps the short name.
    const QString typed = m_shortNameTextField->text().trimmed();
    const QString name = typed.isEmpty() ? m_customer->alias : typed;
    const auto &[first, second] = m_offeredContacts;
    // Without a second number the first one counts as chosen, whatever state the hidden radios are
    // in.
    const bool firstChosen = m_firstPhoneBtn->isChecked() || second.isEmpty();
    // With A offered first, B second and A as the main number, picking B gives phone B and other
    // A; picking A leaves phone empty, which means no change.
    const QString chosen = firstChosen ? first : second;
    const QString other = firstChosen ? second : first;
    // Only a real number is sent: without one the main phone stays as it is.
    const QString phone = chosen != m_customer->msisdn ? chosen : QString();
    // This also serves a save repeated after a failed picture upload: the name and phone were
    // taken into m_customer by then, so they compare equal and only the picture is sent.
    if (name == m_customer->alias && phone.isEmpty()) {
        uploadUserAvatar();
        return;
    }
    showLoader();
    CallOptions options;
    // A lost answer is learned from the profile the bank holds (the entry asks it): the save stays locked while it
    // is asked. When the bank could not be asked, the form keeps what was typed, to be saved again (an edit sets
    // the values, so a second one makes nothing twice).
    options.resolved = [this](OutcomeResolution::Answer answer, const QVariant &loaded) {
        m_saveItem->setEnabled(true);
        if (answer == OutcomeResolution::Unconfirmed)
            return;
        takeBankProfile(loaded);
        setupNormalView();
    };
    // The name is passed even when only the phone changes; it is then the saved one.
    call(
        std::make_shared<EditProfileService>(name, QString(), phone),
        [this, name, phone, other](const QVariant &) {
            hideLoader();
            // The record changes only after the call has succeeded, so a refused save has nothing
            // to undo.
            m_customer->alias = name;
            if (!phone.isEmpty()) {
                m_customer->msisdn = phone;
                // The chosen number moves to first place and the other to second, so the next edit
                // starts with the main number selected.
                m_customer->firstContact = phone;
                m_customer->secondContact = other;
            }
            // Set here because edit mode goes on if the picture upload fails, and the header
            // should already show the saved name.
            m_topShortNameLabel->setText(name);
            uploadUserAvatar();
        },
        [this](const Error &error) {
            hideLoader();
            // Neither the old nor the new values are shown as the profile until the bank says which.
            if (ErrorCodes::outcomeUnknown.matches(error))
                m_saveItem->setEnabled(false);
            else
                setupNormalView();
        },
        options);
}

// Copies the editable fields of a loaded profile into m_customer. A key that is absent leaves its
// field as it was: a record with only alias changes the short name and keeps the phones. A reply
// without a data object changes nothing.
void ProfileViewController::takeBankProfile(const QVariant &reply)
{
    const std::optional<QJsonObject> body = RestService::dictionary(reply);
    const QJsonObject record = body ? body->value(u"data").toObject() : QJsonObject();
    const auto take = [&record](const QString &key, QString &field) {
        if (record.contains(key))
            field = NullAdditions::stringValue(record.value(key));
    };
    take(QStringLiteral("alias"), m_customer->alias);
    take(QStringLiteral("msisdn"), m_customer->msisdn);
    take(QStringLiteral("firstContact"), m_customer->firstContact);
    take(QStringLiteral("secondContact"), m_customer->secondContact);
}

void ProfileViewController::uploadUserAvatar()
{
    // cacheKey tells image data apart by identity and does not compare pixels. With no picture, or
    // none newer than m_oldImage, there is nothing to send and the save ends here.
    if (m_avatarPicture.isNull() || m_avatarPicture.cacheKey() == m_oldImage.cacheKey()) {
        setupNormalView();
        return;
    }
    const QImage picture =
        SimpleResize::imageByScalingAspectFillSize(m_avatarPicture, QSizeF(pictureSide, pictureSide));
    showLoader();
    call(
        std::make_shared<ImageUploadService>(picture),
        [this, picture](const QVariant &) {
            // The session must get the picture before setupNormalView runs, because that reads it
            // back through showSessionPicture and would otherwise show the previous one.
            session()->keepProfilePicture(picture);
            m_oldImage = picture;
            setupNormalView();
            // The container's rear screen is told only if it takes user images; without a
            // container, or with another kind of rear screen, this step is skipped.
            if (RevealViewController *reveal = revealViewController()) {
                if (auto *receiver = dynamic_cast<UserImageReceiver *>(reveal->rearViewController()))
                    receiver->updateUserImage();
            }
            hideLoader();
        },
        // Still in edit mode with the new picture: saving again sends it again.
        [this](const Error &) { hideLoader(); });
}

void ProfileViewController::showSessionPicture()
{
    // Without a session the image is null, which setAvatarImage shows as the empty avatar.
    setAvatarImage(session() ? session()->record()->profilePic : QImage());
}

void ProfileViewController::setAvatarImage(const QImage &picture)
{
    // Keeps the null image itself and not the placeholder icon shown for it, so uploadUserAvatar
    // cannot send the icon as a picture. The placeholder also gets no ring, and the header stays
    // plain green.
    m_avatarPicture = picture;
    m_avatar->setImage(picture.isNull() ? imageNamed(QStringLiteral("icon_avatar_empty")) : picture);
    m_avatar->setBorder(BrandPalette::brandGreen(), picture.isNull() ? 0 : avatarBorder);
    m_header->setPicture(picture);
}

void ProfileViewController::photoBtnPressed()
{
    PhotoSourceSheet::show(this);
}

void ProfileViewController::imagePickerControllerDidFinishPickingMedia(ImagePickerController *picker,
                                                                       const QVariantMap &info)
{
    // If the picker's answer holds no original image, the avatar stays as it was; the picker is
    // closed in both cases.
    const QImage original = info.value(ImagePickerController::originalImageKey).value<QImage>();
    if (!original.isNull()) {
        // The header keeps the saved picture until the new one is uploaded.
        m_avatarPicture = SimpleResize::imageByScalingAspectFillSize(original, QSizeF(pictureSide, pictureSide));
        m_avatar->setImage(m_avatarPicture);
        m_avatar->setBorder(BrandPalette::brandGreen(), avatarBorder);
    }
    picker->dismissViewController(true);
}

// No member may be used after the call, so it has to stay the last statement.
void ProfileViewController::logoutBtn()
{
    // Deletes the container and this screen with it.
    m_app.logoutAndReturnToLogin();
}

void ProfileViewController::forgetDeviceBtnPressed()
{
    // Index 1 is the Yes button; any other answer leaves the device as it is.
    AlertView::showAlert(appName(), NVLocalized("PROFILE_FORGET_DEVICE_MESSAGE"), NVLocalized("Generic.No"),
                         {NVLocalized("Generic.Yes")}, weakly([this](int index) {
                             if (index == 1)
                                 diassociateDevice();
                         }));
}

void ProfileViewController::diassociateDevice()
{
    // Disabled while the call runs, so a second press cannot start another one; both outcomes
    // enable it again.
    m_forgetDeviceBtn->setEnabled(false);
    showLoader();
    call(
        std::make_shared<DisassociateDeviceService>(TokenManager::token()),
        [this](const QVariant &) {
            hideLoader();
            // The device is forgotten locally only after the call has succeeded. On an error it is
            // still remembered and the button stays visible for another try.
            TokenManager::forgetDevice();
            // Enabled before it is hidden, so that it works if setupNormalView shows it again.
            m_forgetDeviceBtn->setEnabled(true);
            m_forgetDeviceBtn->hide();
        },
        [this](const Error &) {
            hideLoader();
            m_forgetDeviceBtn->setEnabled(true);
        });
}
