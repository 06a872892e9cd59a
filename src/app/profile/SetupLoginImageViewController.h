#pragma once

#include "app/base/GenericViewController.h"
#include "platform/views/ImagePickerControllerDelegate.h"

class CircularImageView;
class QAction;
class QLabel;
class SessionCalls;
class ZELUIButton;

// Onboarding: a picture taken or chosen, shown in a circle. It is shown and nothing more, so no road leads
// here yet. Continue (shown once there is a picture) and skip both return to the first screen of the stack.
class SetupLoginImageViewController : public GenericViewController, public ImagePickerControllerDelegate
{
    Q_OBJECT

public:
    // The picture is fitted within this side.
    static constexpr int pictureSide = 400;

    explicit SetupLoginImageViewController(SessionCalls &calls, QWidget *parent = nullptr);

    void insertImgBtnPressed();
    void continueBtnPressed();
    void skipBtnPressed();

    void imagePickerControllerDidFinishPickingMedia(ImagePickerController *picker, const QVariantMap &info) override;

    CircularImageView *imageView() const { return m_imageView; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *infoTopLabel() const { return m_infoTopLabel; }
    QLabel *infoBottomLabel() const { return m_infoBottomLabel; }
    ZELUIButton *insertImageBtn() const { return m_insertImageBtn; }
    ZELUIButton *continueBtn() const { return m_continueBtn; }
    QAction *skipItem() const { return m_skipItem; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The look once a picture is chosen.
    void setupView();
    void layoutButtons();

    CircularImageView *m_imageView = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_infoTopLabel = nullptr;
    QLabel *m_infoBottomLabel = nullptr;
    ZELUIButton *m_insertImageBtn = nullptr;
    ZELUIButton *m_continueBtn = nullptr;
    QAction *m_skipItem = nullptr;
    // The insert button's distance from the bottom: more once continue shows under it.
    int m_btnBottom = 30;
};
