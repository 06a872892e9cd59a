#pragma once

#include "app/base/GenericViewController.h"
#include "platform/views/ImagePickerControllerDelegate.h"

#include <QImage>

#include <memory>
#include <utility>

class NVSessionManager;
class CircularImageView;
class CustomerWrapper;
class NVTextField;
class ProfileHeaderView;
class QAction;
class QPushButton;
class RefusalNote;
class ZELUIButton;

// The customer's profile, opened from the side menu as the front screen of the reveal container. View mode
// shows the short name, full name, e-mail and main phone under a header of the picture; edit mode changes the
// short name, the main phone (when there is a second one) and the picture. The customer is the app session's
// own, changed in place after a save. Also logs out, and forgets this device while it is the remembered one.
class ProfileViewController : public GenericViewController, public ImagePickerControllerDelegate
{
    Q_OBJECT

public:
    // The side of the picture that is kept and uploaded.
    static constexpr int pictureSide = 300;

    // The app's side of the session (logins, logout) comes from the screen factory.
    explicit ProfileViewController(NVSessionManager &app, QWidget *parent = nullptr);

    void editProfile();
    // Sends what changed: the profile first, then the picture; nothing when nothing changed.
    void saveLoggedProfile();
    void cancelEditProfile();
    void photoBtnPressed();
    void logoutBtn();
    // Asks first, then ends the device's association on the server and forgets it here.
    void forgetDeviceBtnPressed();
    bool isEditing() const { return m_editing; }

    void imagePickerControllerDidFinishPickingMedia(ImagePickerController *picker, const QVariantMap &info) override;

    QAction *editItem() const { return m_editItem; }
    QAction *saveItem() const { return m_saveItem; }
    QAction *cancelItem() const { return m_cancelItem; }
    ProfileHeaderView *headerView() const { return m_header; }
    CircularImageView *avatarImageView() const { return m_avatar; }
    QLabel *topViewShortNameLabel() const { return m_topShortNameLabel; }
    QLabel *shortNameLabel() const { return m_shortNameLabel; }
    NVTextField *shortNameTextField() const { return m_shortNameTextField; }
    QLabel *fullNameLabel() const { return m_fullNameLabel; }
    QLabel *emailLabel() const { return m_emailLabel; }
    QPushButton *firstPhoneBtn() const { return m_firstPhoneBtn; }
    QPushButton *secondPhoneBtn() const { return m_secondPhoneBtn; }
    QLabel *firstPhoneLabel() const { return m_firstPhoneLabel; }
    QLabel *secondPhoneLabel() const { return m_secondPhoneLabel; }
    QPushButton *photoBtn() const { return m_photoBtn; }
    ZELUIButton *logoutButton() const { return m_logoutBtn; }
    ZELUIButton *forgetDeviceButton() const { return m_forgetDeviceBtn; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildViews();
    void buildHeader();
    void buildDetails();
    void buildActions();
    void layoutSections();
    void placeShortNameRefusal();
    QLabel *addDetailRow(int row, const QString &captionKey);
    void setupNavBar();
    void setupNavBarForEdit(bool edit);
    void showEditPhoneSection(bool show);
    void setupNormalView();
    // The profile as the bank holds it, from the record an edit answers.
    void takeBankProfile(const QVariant &reply);
    void uploadUserAvatar();
    void diassociateDevice();
    // The session's picture, or the empty avatar without one; the header follows it.
    void showSessionPicture();
    void setAvatarImage(const QImage &picture);

    std::shared_ptr<CustomerWrapper> m_customer;
    // The picture shown when the screen loaded or last uploaded one; a different avatar picture is uploaded.
    QImage m_oldImage;
    // Null while the avatar shows the empty picture.
    QImage m_avatarPicture;
    bool m_editing = false;
    // The first and second numbers shown when the edit began.
    std::pair<QString, QString> m_offeredContacts;

    ProfileHeaderView *m_header = nullptr;
    CircularImageView *m_avatar = nullptr;
    QLabel *m_topShortNameLabel = nullptr;
    QPushButton *m_photoBtn = nullptr;
    QWidget *m_middleView = nullptr;
    QLabel *m_shortNameLabel = nullptr;
    NVTextField *m_shortNameTextField = nullptr;
    RefusalNote *m_shortNameRefusal = nullptr;
    // How far the rows under the short name are moved down for its note.
    int m_shortNameRefusalRoom = 0;
    QLabel *m_fullNameLabel = nullptr;
    QLabel *m_emailLabel = nullptr;
    QPushButton *m_firstPhoneBtn = nullptr;
    QPushButton *m_secondPhoneBtn = nullptr;
    QLabel *m_firstPhoneLabel = nullptr;
    QLabel *m_secondPhoneLabel = nullptr;
    QWidget *m_bottomView = nullptr;
    ZELUIButton *m_logoutBtn = nullptr;
    ZELUIButton *m_forgetDeviceBtn = nullptr;
    QAction *m_editItem = nullptr;
    QAction *m_saveItem = nullptr;
    QAction *m_cancelItem = nullptr;
    NVSessionManager &m_app;
};
