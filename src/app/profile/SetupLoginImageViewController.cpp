/*
 * Lets the customer pick a picture and shows it in a circle. viewDidLoad builds the screen with
 * just the insert button in reach; a picked picture arrives in
 * imagePickerControllerDidFinishPickingMedia, which shows it and calls setupView to bring in the
 * continue button. Both button positions hang on m_btnBottom, which layoutButtons reads at load,
 * on a resize and after a pick.
 */
#include "app/profile/SetupLoginImageViewController.h"

#include "app/login/LoginStyle.h"
#include "app/profile/CircularImageView.h"
#include "app/profile/PhotoSourceSheet.h"
#include "platform/NVLocalized.h"
#include "platform/views/IconNamed.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/ImagePickerController.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/SimpleResize.h"
#include "ui/style/BrandPalette.h"

#include <QAction>
#include <QLabel>

namespace {

constexpr int setupLoginImageFormLeft = 30;
constexpr int imageSide = 160;
constexpr int setupLoginImageButtonHeight = 48;
constexpr int buttonGap = 12;
// Room for the continue button under the insert button: its height 48, the gap 12 and the 30 that
// stay free below make 90.
constexpr int bottomWithContinue = 90;

// Takes the parent's width at the time of the call: a parent 360 wide gives a label 300 wide with
// 30 free on both sides.
QLabel *makeInfoLabel(QWidget *parent, int pixelSize, const QString &key, int top, int height)
{
    QLabel *label = View::plainLabel(parent, pixelSize, BrandPalette::lightBackground());
    label->setText(NVLocalized(key));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setGeometry(setupLoginImageFormLeft, top, parent->width() - 2 * setupLoginImageFormLeft, height);
    return label;
}

} // namespace

SetupLoginImageViewController::SetupLoginImageViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void SetupLoginImageViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::brandGreen());
    m_skipItem = new QAction(NVLocalized("SKIP"), this);
    connect(m_skipItem, &QAction::triggered, this, [this] { skipBtnPressed(); });
    navigationItem()->setRightBarButtonItem(m_skipItem);

    m_imageView = new CircularImageView(this);
    m_imageView->setImage(imageNamed(QStringLiteral("icon_avatar_empty")));
    // Centred by the width at load: 360 wide puts the left edge at 100. The circle ends at 200, so
    // the title can start at 220.
    m_imageView->setGeometry((width() - imageSide) / 2, 40, imageSide, imageSide);

    m_nameLabel = makeInfoLabel(this, 22, QStringLiteral("SETUP_IMAGE_TITLE"), 220, 32);
    m_infoTopLabel = makeInfoLabel(this, 16, QStringLiteral("SETUP_IMAGE_INFO_TOP"), 260, 44);
    m_infoBottomLabel = makeInfoLabel(this, 14, QStringLiteral("SETUP_IMAGE_INFO_BOTTOM"), 308, 44);

    m_insertImageBtn = LoginStyle::makeOutlinedButton(NVLocalized("SETUP_IMAGE_INSERT"), this);
    m_insertImageBtn->setIcon(iconNamed(QStringLiteral("icon_camera")));
    m_insertImageBtn->setIconSize(QSize(20, 20));
    connect(m_insertImageBtn, &QPushButton::clicked, this, [this] { insertImgBtnPressed(); });
    m_continueBtn = LoginStyle::makeOutlinedButton(NVLocalized("CONTINUE"), this);
    m_continueBtn->hide();
    connect(m_continueBtn, &QPushButton::clicked, this, [this] { continueBtnPressed(); });
    // Needs both buttons, so it comes after the second one is made.
    layoutButtons();
}

void SetupLoginImageViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // The buttons are null until viewDidLoad has made them, and a resize before that has nothing
    // to place.
    if (m_insertImageBtn)
        layoutButtons();
}

void SetupLoginImageViewController::layoutButtons()
{
    const int formWidth = width() - 2 * setupLoginImageFormLeft;
    m_insertImageBtn->setGeometry(setupLoginImageFormLeft, height() - m_btnBottom - setupLoginImageButtonHeight,
                                  formWidth, setupLoginImageButtonHeight);
    // Placed from the insert button's new geometry, so that one is set first. QRect's bottom() is
    // the last row inside, one less than top plus height, hence the + 1.
    m_continueBtn->setGeometry(setupLoginImageFormLeft, m_insertImageBtn->geometry().bottom() + 1 + buttonGap,
                               formWidth, setupLoginImageButtonHeight);
}

void SetupLoginImageViewController::insertImgBtnPressed()
{
    PhotoSourceSheet::show(this);
}

void SetupLoginImageViewController::imagePickerControllerDidFinishPickingMedia(ImagePickerController *picker,
                                                                               const QVariantMap &info)
{
    const QImage original = info.value(ImagePickerController::originalImageKey).value<QImage>();
    // The picker closes before the check, so it also goes away when info holds no picture; the
    // screen then stays as it was.
    picker->dismissViewController(true);
    if (original.isNull())
        return;
    m_imageView->setImage(SimpleResize::imageByScalingAspectFitSize(original, QSizeF(pictureSide, pictureSide)));
    setupView();
}

void SetupLoginImageViewController::setupView()
{
    // Set before layoutButtons, which reads it. In a height of 600 the insert button moves from
    // 522 up to 462, and continue takes 522 to 570. A second pick runs this again and changes
    // nothing more.
    m_btnBottom = bottomWithContinue;
    layoutButtons();
    m_infoTopLabel->hide();
    m_infoBottomLabel->hide();
    m_nameLabel->hide();
    m_continueBtn->show();
    // Continue now leads on; skipping is no longer the way out.
    navigationItem()->setRightBarButtonItem(nullptr);
    m_insertImageBtn->setText(NVLocalized("CHANGE.IMAGE.BUTTON"));
}

void SetupLoginImageViewController::continueBtnPressed()
{
    // Without a navigation stack there is nowhere to return to, and the press does nothing.
    if (NavigationController *navigation = navigationController())
        navigation->popToRootViewController(true);
}

void SetupLoginImageViewController::skipBtnPressed()
{
    continueBtnPressed();
}
