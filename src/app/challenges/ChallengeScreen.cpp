#include "app/challenges/ChallengeScreen.h"

#include "app/base/GenericViewController.h"
#include "app/base/ZELLoaderView.h"
#include "app/login/LoginStyle.h"
#include "platform/NVLocalized.h"
#include "platform/views/IconNamed.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/View.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/style/BrandPalette.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int closeSide = 44;
constexpr int challengeScreenMargin = 16;

} // namespace

ChallengeScreen::ChallengeScreen(QWidget *parent) : ChallengeViewController(parent) {}

void ChallengeScreen::viewDidLoad()
{
    ChallengeViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::brandGreen());
    setFocusPolicy(Qt::StrongFocus);

    m_closeAction = new QAction(iconNamed(QStringLiteral("icon_close")), QString(), this);
    m_closeAction->setToolTip(NVLocalized("CLOSE"));
    connect(m_closeAction, &QAction::triggered, this, [this] { dismissWithoutAnswer(); });
    if (NavigationController *navigation = navigationController()) {
        // Close is the way back: it fails the call as leaving must.
        navigationItem()->setHidesBackButton(true);
        navigationItem()->setLeftBarButtonItem(m_closeAction);
        navigation->setNavigationBarHidden(false, false);
    } else {
        auto *close = new QToolButton(this);
        close->setDefaultAction(m_closeAction);
        close->setAutoRaise(true);
        close->setIconSize(QSize(24, 24));
        close->setGeometry(8, 10, closeSide, closeSide);
    }

    if (auto *executing = qobject_cast<GenericViewController *>(parentVc()))
        executing->hideLoader();
}

void ChallengeScreen::viewDidAppear(bool animated)
{
    ChallengeViewController::viewDidAppear(animated);
    // Otherwise the keys go where the focus was left: a field of the screen underneath, or nowhere.
    setFocus();
}

void ChallengeScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape) {
        ChallengeViewController::keyPressEvent(event);
        return;
    }
    // While an answer runs its loader covers close too.
    if (!isAnswered())
        m_closeAction->trigger();
}

int ChallengeScreen::contentTop() const
{
    const NavigationController *navigation = navigationController();
    // A transparent bar lies over the screen's top.
    if (navigation && !navigation->navigationBar()->isTransparent())
        return challengeScreenMargin;
    return 10 + closeSide + challengeScreenMargin;
}

ZELUIButton *ChallengeScreen::makeButton(const QString &title)
{
    return LoginStyle::makeOutlinedButton(title, this);
}

void ChallengeScreen::showNonCriticalErrorMessage(const QString &message)
{
    // Posted, so that it comes up once the screen has gone back; the alert belongs to the window.
    QTimer::singleShot(0, qApp, [message] { AlertAdditions::showFailure(message); });
}

void ChallengeScreen::answer(const QString &text)
{
    if (isAnswered())
        return;
    sendChallengeResponse(text, coverWithLoader());
}

std::function<void()> ChallengeScreen::coverWithLoader()
{
    QWidget *host = navigationController() ? static_cast<QWidget *>(navigationController()) : this;
    auto *loader = new ZELLoaderView(host);
    loader->setGeometry(host->rect());
    loader->show();
    loader->raise();
    return [loader = QPointer<ZELLoaderView>(loader)] {
        if (!loader)
            return;
        loader->hide();
        loader->deleteLater();
    };
}
