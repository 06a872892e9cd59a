#include "app/base/GenericViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/base/ZELLoaderView.h"
#include "app/session/NVSessionManager.h"
#include "client/challenges/ChallengeViewController.h"
#include "client/core/ErrorCodes.h"
#include "client/core/FailureMessage.h"
#include "client/core/Quillon.h"
#include "client/core/RestService.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/session/TokenManager.h"
#include "platform/Error.h"
#include "platform/lists/ListView.h"
#include "platform/views/AlertView.h"
#include "platform/views/ElidingLabel.h"
#include "platform/views/KeyboardObserver.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/NotificationCenter.h"
#include "platform/views/PickerView.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "platform/views/VisualFormat.h"
#include "platform/views/Window.h"
#include "platform/views/WindowOverlays.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/format/MissingValue.h"
#include "ui/style/BrandPalette.h"

#include <QGuiApplication>
#include <QJsonObject>
#include <QLabel>
#include <QTimer>

namespace {

constexpr double loaderFadeInSeconds = 0.2;
constexpr int accountRowHeight = 60;

// The codes whose handling ends a running session, which then says so itself.
bool endsSession(qint64 code)
{
    return code == Quillon::InvalidToken || code == Quillon::SessionReplaced || code == Quillon::InvalidPassword
        || code == Quillon::MaxTriesInvalidPassword;
}

} // namespace

GenericViewController::GenericViewController(QWidget *parent) : ViewController(parent) {}

GenericViewController::~GenericViewController()
{
    NotificationCenter::defaultCenter()->removeObserver(this);
}

void GenericViewController::viewDidLoad()
{
    NotificationCenter *center = NotificationCenter::defaultCenter();
    center->addObserver(this, KeyboardObserver::didShowNotification,
                        [this](const NotificationCenter::Notification &note) { keyboardWasShown(note.userInfo); });
    center->addObserver(this, KeyboardObserver::willHideNotification,
                        [this](const NotificationCenter::Notification &note) { keyboardWillHide(note.userInfo); });
    // Screens pushed from here show a back arrow without text.
    navigationItem()->setBackTitle(QString());
}

void GenericViewController::showLoader()
{
    QWidget *host = Window::keyWindow() ? Window::keyWindow() : window();
    if (View::viewWithTag(host, loaderTag))
        return;
    auto *loader = new ZELLoaderView(host);
    View::setTag(loader, loaderTag);
    loader->setGeometry(host->rect());
    loader->show();
    WindowOverlays::add(loader);
    ViewEffect::setAlpha(loader, 0.0);
    ViewAnimation::animate(ViewEffect::of(loader), "opacity", 1.0, loaderFadeInSeconds);
}

void GenericViewController::hideLoader()
{
    ZELLoaderView::dismiss(Window::keyWindow() ? Window::keyWindow() : window(), ZELLoaderView::fadeOutSeconds);
}

NVEmptyView *GenericViewController::emptyView()
{
    if (!m_emptyView) {
        m_emptyView = new NVEmptyView(this);
        m_emptyView->setGeometry(rect());
        m_emptyView->hide();
    }
    return m_emptyView;
}

void GenericViewController::runLoad(const QByteArray &kind, const std::shared_ptr<RestService> &service,
                                    const RestService::ResponseSuccess &success,
                                    const RestService::ResponseFailure &failure)
{
    const RestService *call = service.get();
    m_currentLoads.insert(kind, call);
    m_runningLoads.insert(call, kind);
    service->executeResponse(weakly([this, kind, call, success](const QVariant &result) {
                                 m_runningLoads.remove(call);
                                 if (m_currentLoads.value(kind) == call && success)
                                     success(result);
                             }),
                             weakly([this, kind, call, failure](const Error &error) {
                                 // processServiceError, which follows, ends the load.
                                 if (m_currentLoads.value(kind) == call && failure)
                                     failure(error);
                             }),
                             this);
}

void GenericViewController::processServiceError(const Error &error, RestService *sender)
{
    if (const auto running = m_runningLoads.constFind(sender); running != m_runningLoads.cend()) {
        const bool superseded = m_currentLoads.value(running.value()) != sender;
        m_runningLoads.erase(running);
        if (superseded)
            return;
    }
    reportFailure(error);
    handleErrorCode(error);
}

void GenericViewController::handleErrorCode(const Error &error)
{
    const std::optional<QJsonObject> body = RestService::dictionary(error.responseObject());
    if (!body)
        return;
    qint64 code = Quillon::errorCodeForString(body->value(QStringLiteral("code")).toString());
    if (code == 0)
        code = error.code();
    errorHandlingWithCode(code, errorMessageForError(error));
}

void GenericViewController::failureToldByScreen()
{
    m_failureToldByScreen = true;
    // Only the failure in hand, which the base hears of right after its callback.
    QTimer::singleShot(0, this, [this] { m_failureToldByScreen = false; });
}

void GenericViewController::reportFailure(const Error &error)
{
    if (error.isNull() || ErrorCodes::cancelled.matches(error) || std::exchange(m_failureToldByScreen, false))
        return;
    const QString message = errorMessageForError(error);
    if (isEmptyStateShown()) {
        sayInEmptyState(message);
        return;
    }
    if (isChallengeOutcome(error)
        || (endsSession(ErrorCodes::serverCode(error)) && NVSessionManager::sharedManager()->isSessionRunning()))
        return;
    // Posted, so that an alert a screen posts as the failure comes is up by then.
    QTimer::singleShot(0, qApp, [message] {
        if (!AlertView::isShownTelling(message))
            showFailureAlert(message);
    });
}

NVEmptyView *GenericViewController::shownEmptyView() const
{
    const QList<NVEmptyView *> views = findChildren<NVEmptyView *>();
    for (NVEmptyView *view : views) {
        // Not one of a screen inside this one, which tells its own failures.
        QWidget *owner = view->parentWidget();
        while (owner && !qobject_cast<GenericViewController *>(owner))
            owner = owner->parentWidget();
        if (owner == this && view->isVisible())
            return view;
    }
    return nullptr;
}

void GenericViewController::sayInEmptyState(const QString &message)
{
    // The screen's own empty view when it shows one (some screens place their own over part of the screen).
    NVEmptyView *view = shownEmptyView();
    if (!view)
        view = emptyView();
    view->emptyLabel()->setText(message);
    view->emptyDetailLabel()->clear();
    if (view->hasRetry())
        view->emptyButton()->show();
    // A list without the screen's empty view shows the title.
    m_titleForEmptyDataset = message;
    const QList<ListView *> lists = findChildren<ListView *>();
    for (ListView *list : lists) {
        if (list->isEmptyDataSetVisible())
            list->reloadEmptyDataSet();
    }
}

bool GenericViewController::isEmptyStateShown() const
{
    if (shownEmptyView())
        return true;
    const QList<ListView *> lists = findChildren<ListView *>();
    return std::any_of(lists.cbegin(), lists.cend(),
                       [](const ListView *list) { return list->isVisible() && list->isEmptyDataSetVisible(); });
}

void GenericViewController::errorHandlingWithCode(qint64 code, const QString &)
{
    NVSessionManager *session = NVSessionManager::sharedManager();
    switch (code) {
    case Quillon::InvalidPassword:
        TokenManager::deleteToken();
        // On the PIN screen no session runs, so there is nothing to log out of.
        if (session->isSessionRunning())
            session->logoutAndReturnToLogin();
        break;
    case Quillon::MaxTriesInvalidPassword:
        TokenManager::deleteToken();
        session->updateSessionTime(0);
        break;
    case Quillon::InvalidToken:
        // The server has ended the session: end it here too, the expiry way.
        if (session->isSessionRunning())
            session->updateSessionTime(0);
        break;
    case Quillon::SessionReplaced:
        session->endReplacedSession();
        break;
    default:
        break;
    }
}

QString GenericViewController::errorMessageForError(const Error &error)
{
    return FailureMessage::forError(error);
}

bool GenericViewController::isChallengeOutcome(const Error &error)
{
    if (ChallengeViewController::isToldByChallenge(error) || ErrorCodes::challengeClosed.matches(error))
        return true;
    const std::optional<QJsonObject> body = RestService::dictionary(error.responseObject());
    const QString code = body ? body->value(QStringLiteral("code")).toString() : QString();
    // "max_tries_wrong_challenge" also comes up front, instead of a challenge: only the mark above says a challenge
    // screen has told it.
    return code == QLatin1String("wrong_challenge");
}

void GenericViewController::showFailureAlert(const QString &message)
{
    if (!message.isEmpty())
        AlertAdditions::showFailure(message);
}

void GenericViewController::showFailureAlert(const Error &error)
{
    if (!ChallengeViewController::isToldByChallenge(error))
        showFailureAlert(errorMessageForError(error));
}

QString GenericViewController::appName()
{
    return QGuiApplication::applicationDisplayName();
}

void GenericViewController::setupAccNumberBtn(QWidget *button, const BankAccountWrapper &account)
{
    if (!m_accDescLabel)
        m_accDescLabel = new ElidingLabel;
    if (!m_accNumLabel)
        m_accNumLabel = new ElidingLabel;
    for (QLabel *label : {m_accDescLabel.data(), m_accNumLabel.data()}) {
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    }
    m_accDescLabel->setText(MissingValue::orDash(account.accountDescription));
    m_accDescLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont smaller = m_accNumLabel->font();
    smaller.setPixelSize(qMax(1, QFontInfo(smaller).pixelSize() - 2));
    m_accDescLabel->setFont(smaller);
    m_accNumLabel->setText(MissingValue::orDash(account.accountNumber));
    m_accNumLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The number keeps its width; the description gives way.
    m_accDescLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_accNumLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);

    // One container per button, refilled on every account change.
    if (!m_accContainer || m_accContainer->parentWidget() != button) {
        delete m_accContainer.data();
        m_accContainer = new QWidget(button);
        m_accContainer->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_accDescLabel->setParent(m_accContainer);
        m_accNumLabel->setParent(m_accContainer);
        const QMap<QString, QWidget *> views{{QStringLiteral("desc"), m_accDescLabel},
                                             {QStringLiteral("number"), m_accNumLabel}};
        VisualFormat::addConstraints(m_accContainer, QStringLiteral("H:|-8-[desc]-10-[number]|"), {}, views);
        VisualFormat::addConstraints(m_accContainer, QStringLiteral("V:|-20-[desc]-20-|"), {}, views);
        VisualFormat::addConstraints(m_accContainer, QStringLiteral("V:|-20-[number]-20-|"), {}, views);
    }
    m_accContainer->setGeometry(0, 0, qMax(0, button->width() - 40), button->height());
    m_accContainer->show();
    m_accDescLabel->show();
    m_accNumLabel->show();
}

int GenericViewController::numberOfRowsInPicker(const PickerView *picker) const
{
    return View::tag(picker) == accountPickerTag ? int(NVSessionManager::sharedManager()->accounts().size()) : 0;
}

void GenericViewController::reloadAccountPicker(PickerView *picker) const
{
    QStringList rows;
    const auto &accounts = NVSessionManager::sharedManager()->accounts();
    for (int i = 0; i < numberOfRowsInPicker(picker); ++i)
        rows.append(accounts.at(i)->accountNumber);
    picker->setRowHeight(accountRowHeight);
    picker->setTextColor(BrandPalette::brandGreen());
    picker->setSelectionLineColor(BrandPalette::brandGreen());
    picker->setRows(rows);
}

QColor GenericViewController::backgroundColorForEmptyDataSet(ListView *)
{
    return BrandPalette::lightBackground();
}

bool GenericViewController::emptyDataSetShouldDisplay(ListView *)
{
    if (m_accNumberView)
        m_accNumberView->setFixedHeight(m_showEmptyAccounts ? 0 : accountHeaderHeight);
    return m_showEmptyDataset;
}
