/*
 * Builds the PIN offer once, when the view loads, and wires its three ways out. Defining pushes a
 * screen taken from the factory, going back ends the session and pops to the root, and skipping
 * hands over to the login screen at the bottom of the navigation stack. Each way out looks up the
 * navigation controller when pressed and does not navigate if there is none.
 */
#include "app/login/CommunicationPinViewController.h"

#include "app/login/LoginStyle.h"
#include "app/login/LoginViewController.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QAction>
#include <QLabel>

namespace {

constexpr int logoTop = 60;
const QSize logoSize(180, 72);

} // namespace

CommunicationPinViewController::CommunicationPinViewController(NVSessionManager &app, QWidget *parent)
    : GenericViewController(app.calls(), parent),
      m_app(app)
{
}

void CommunicationPinViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    setupView();
}

void CommunicationPinViewController::setupView()
{
    View::setBackgroundColor(this, BrandPalette::brandGreen());
    // The remember-me label of the login screen does not fit the bar.
    navigationItem()->setTitle(NVLocalized("QUICKLOGIN_TITLE"));
    m_backItem = new QAction(NVLocalized("BACK"), this);
    connect(m_backItem, &QAction::triggered, this, [this] { goBackToPreviousViewController(); });
    navigationItem()->setLeftBarButtonItem(m_backItem);
    m_skipItem = new QAction(NVLocalized("SKIP"), this);
    connect(m_skipItem, &QAction::triggered, this, [this] { skipToNextViewController(); });
    navigationItem()->setRightBarButtonItem(m_skipItem);

    m_logo = new QLabel(this);
    m_logo->setPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("logo"))));
    // The image is stretched to the label's 180 by 72, whatever its own size or proportions.
    m_logo->setScaledContents(true);
    // Centred from the width at load time: at a width of 375 the left edge is (375 - 180) / 2 =
    // 97, rounded down.
    m_logo->setGeometry((width() - logoSize.width()) / 2, logoTop, logoSize.width(), logoSize.height());

    m_infoLabel = View::plainLabel(this, 17, Qt::white);
    m_infoLabel->setText(NVLocalized("COMMUNICATION_PIN_INFO"));
    m_infoLabel->setWordWrap(true);
    m_infoLabel->setAlignment(Qt::AlignCenter);
    m_infoLabel->setGeometry(30, 180, width() - 60, 100);

    m_definePinBtn = LoginStyle::makeOutlinedButton(NVLocalized("DEFINE_PIN"), this);
    m_definePinBtn->setGeometry(30, 312, width() - 60, 48);
    connect(m_definePinBtn, &QPushButton::clicked, this, [this] { onDefinePinBtn(); });
}

void CommunicationPinViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    // The way back is the left bar item, which logs out as well as popping.
    navigationItem()->setHidesBackButton(true);
}

void CommunicationPinViewController::onDefinePinBtn()
{
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(StoryboardNorvik::instantiateViewController(ScreenId::definePinViewController),
                                       true);
}

void CommunicationPinViewController::goBackToPreviousViewController()
{
    // The session runs: leaving the offer is leaving the login.
    m_app.logoutUser();
    // The logout above does not depend on this check: the session ends even without a navigation
    // controller.
    if (NavigationController *navigation = navigationController())
        navigation->popToRootViewController(true);
}

void CommunicationPinViewController::skipToNextViewController()
{
    NavigationController *navigation = navigationController();
    // The list must not be empty, as constFirst below needs an element.
    if (!navigation || navigation->viewControllers().isEmpty())
        return;
    // With a root of another type the cast gives null and SKIP does nothing.
    if (auto *login = qobject_cast<LoginViewController *>(navigation->viewControllers().constFirst()))
        login->enterApp();
}
