/*
 * Gives screens their shared parts: one loader per window, the empty state, calls to the bank and
 * the telling of failures and check answers. Calls go through SessionCalls with the screen as
 * context, and each one sent makes the owning screen set again how much the loader covers. A
 * failure ends in an alert or in the empty state, whichever the customer is looking at, unless the
 * call brought its own text. m_checking links the check methods to the loader: while it holds
 * text, that text decides what the loader says and how far it reaches.
 */
#include "app/base/GenericViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/base/ZELLoaderView.h"
#include "client/core/CallFailure.h"
#include "client/core/ErrorCodes.h"
#include "client/core/FailureMessage.h"
#include "client/core/Quillon.h"
#include "client/core/RestService.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/NotificationCenter.h"
#include "platform/lists/ListView.h"
#include "platform/views/KeyboardObserver.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/ScreenFocus.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "platform/views/Window.h"
#include "platform/views/WindowOverlays.h"
#include "ui/controls/NoticeBand.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/format/DateNorvik.h"
#include "ui/style/BrandPalette.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>

namespace {

constexpr double loaderFadeInSeconds = 0.2;

} // namespace

GenericViewController::GenericViewController(SessionCalls &calls, QWidget *parent)
    : ViewController(parent),
      m_calls(calls)
{
    // A check's answer that came while the customer was elsewhere is told at once by the screen in front, or, while
    // none is, by the next screen that appears. Queued: the sending screen, while shown, claims its answer first.
    const auto tellWaiting = [this] {
        // Each screen alive gets the signal, so this test leaves the telling to the one in front;
        // without it several screens could tell the same answer.
        if (isOutermostInFront())
            m_calls.tellUntold(*this);
    };
    connect(&m_calls, &SessionCalls::answerWaiting, this, tellWaiting, Qt::QueuedConnection);
    connect(this, &ViewController::didAppear, this, tellWaiting);
    connect(this, &ViewController::didAppear, this, [this] { ScreenFocus::screenAppeared(this); });
}

GenericViewController::~GenericViewController()
{
    // The observers registered in viewDidLoad capture this screen, so a keyboard notification
    // after its end would call into a destroyed object.
    NotificationCenter::defaultCenter()->removeObserver(this);
}

void GenericViewController::viewDidLoad()
{
    // A screen that overrides this must still call it, or it loses both keyboard hooks and the
    // textless back arrow.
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
    // The key window, or this screen's own window when there is none. hideLoader and
    // holdLoaderForWhatRuns choose the host the same way, because the loader is looked up by its
    // tag under that host.
    QWidget *host = Window::keyWindow() ? Window::keyWindow() : window();
    // A loader already up is taken over without a second fade. The owner is set before the hold,
    // since holdLoaderForWhatRuns leaves a loader of another screen alone.
    if (auto *shown = qobject_cast<ZELLoaderView *>(View::viewWithTag(host, loaderTag))) {
        shown->setOwner(this);
        holdLoaderForWhatRuns();
        return;
    }
    auto *loader = new ZELLoaderView(host);
    // The tag must be set before holdLoaderForWhatRuns, which finds the loader by it.
    View::setTag(loader, loaderTag);
    loader->setOwner(this);
    holdLoaderForWhatRuns();
    loader->show();
    WindowOverlays::add(loader);
    ViewEffect::setAlpha(loader, 0.0);
    ViewAnimation::animate(ViewEffect::of(loader), "opacity", 1.0, loaderFadeInSeconds);
}

void GenericViewController::hideLoader()
{
    // The dismissed loader loses its tag at once, so a showLoader during the fade makes a new
    // loader instead of taking over the one that is going.
    ZELLoaderView::dismiss(Window::keyWindow() ? Window::keyWindow() : window(), ZELLoaderView::fadeOutSeconds);
}

NVEmptyView *GenericViewController::emptyView()
{
    // The pointer turns null if the view is deleted elsewhere, and the next call then makes a new
    // one. The size is taken once, here, and the view stays hidden until something shows it.
    if (!m_emptyView) {
        m_emptyView = new NVEmptyView(this);
        m_emptyView->setGeometry(rect());
        m_emptyView->hide();
    }
    return m_emptyView;
}

GenericViewController::Telling GenericViewController::ownText(std::function<QString(const Error &)> text,
                                                              std::function<void()> afterOk)
{
    return Telling{Telling::Own, std::move(text), std::move(afterOk)};
}

std::shared_ptr<const Call> GenericViewController::call(const std::shared_ptr<RestService> &request,
                                                        const RestService::ResponseSuccess &success,
                                                        const RestService::ResponseFailure &failure,
                                                        const CallOptions &options)
{
    std::shared_ptr<const Call> made = m_calls.call(request, this, options, success, failure);
    // The new call can change what the loader must cover: with a loader already up for the whole
    // window, starting a load narrows it to the screen, while starting a send keeps the window
    // held.
    holdLoaderForWhatRuns();
    return made;
}

void GenericViewController::holdLoaderForWhatRuns()
{
    QWidget *host = Window::keyWindow() ? Window::keyWindow() : window();
    auto *loader = qobject_cast<ZELLoaderView *>(View::viewWithTag(host, loaderTag));
    // Only the owner may change the hold, so a call sent by another screen does not alter a loader
    // it did not ask for. Below, the order decides: with a load and a send both running, the send
    // wins and the window stays held.
    if (!loader || loader->owner() != this)
        return;
    // A check runs before anything more is sent (the press of a change whose outcome is unknown holds its send
    // until the check's answer): its words, and the customer may leave.
    if (!m_checking.isEmpty())
        loader->setHold(ZELLoaderView::Hold::Screen, m_checking);
    else if (m_calls.isSending(this))
        loader->setHold(ZELLoaderView::Hold::WindowForASend);
    else
        loader->setHold(m_calls.isRunning(this) ? ZELLoaderView::Hold::Screen : ZELLoaderView::Hold::Window);
}

void GenericViewController::dropLoad(const QByteArray &kind)
{
    m_calls.dropLoad(this, kind);
}

const BankClock &GenericViewController::bankClock() const
{
    return m_calls.client()->bankClock();
}

Session *GenericViewController::session() const
{
    return m_calls.session();
}

const QList<std::shared_ptr<BankAccountWrapper>> &GenericViewController::sessionAccounts() const
{
    // The function returns a reference, so the case without a session needs a list that outlives
    // the call.
    static const QList<std::shared_ptr<BankAccountWrapper>> none;
    return session() ? session()->accounts().list() : none;
}

RemotePictures *GenericViewController::sessionPictures() const
{
    return session() ? &session()->pictures() : nullptr;
}

void GenericViewController::loadSessionAccounts(const QString &filter, const AccountsCache::Completion &completion,
                                                const CallOptions &options)
{
    call(
        AccountsCache::request(filter),
        // The entry hands a reply only to the session it was sent in, while it runs.
        [this, filter, completion](const QVariant &result) {
            // The session is asked for when the reply comes, not captured when the call is made.
            // Without one the completion does not run at all.
            Session *running = session();
            if (!running)
                return;
            // A reply that arrived can still yield an error here, so the completion must look at
            // both values even on this success path.
            const auto [response, error] = running->accounts().take(filter, result);
            if (completion)
                completion(response, error);
        },
        [completion](const Error &error) {
            if (completion)
                completion(nullptr, error);
        },
        options);
}

void GenericViewController::tellFailure(const Error &error, const Telling &telling)
{
    // An own text that comes back empty means the call has nothing special to say about this
    // error, and the usual way takes over. The text function is tested first because calling an
    // empty std::function throws.
    const QString own = telling.way == Telling::Own && telling.text ? telling.text(error) : QString();
    if (own.isEmpty()) {
        // The base's way: where an empty state is what the customer sees, it says the message (with its retry
        // button, where it has one); else the failure alert says it.
        const QString message = FailureMessage::forError(error);
        if (isEmptyStateShown())
            sayInEmptyState(message);
        else
            showFailureAlert(message);
        // afterOk belongs to the own text alone; it is not run after the usual message.
        return;
    }
    // The alert can stay open while the screen goes or the session changes, so both are tested
    // when it closes. Otherwise afterOk could act on a destroyed screen or in a session the
    // failure did not come from.
    AlertAdditions::showFailure(own,
                                [screen = QPointer<GenericViewController>(this), calls = &m_calls,
                                 generation = m_calls.generation(), afterOk = telling.afterOk](int) {
                                    if (afterOk && screen && calls->isCurrent(generation))
                                        afterOk();
                                });
}

bool GenericViewController::showsNow() const
{
    return isAppearing() && isVisible();
}

bool GenericViewController::isOutermostInFront() const
{
    if (!showsNow() || !isInFront())
        return false;
    // A screen inside another leaves it to the outer one, whose top the band spans.
    for (const QWidget *outer = parentWidget(); outer; outer = outer->parentWidget()) {
        // For a screen shown inside a container screen that is also on show, the climb from the
        // inner one finds the container and gives false; the container finds no such parent and
        // gives true. A parent screen that is not on show does not count.
        if (const auto *screen = qobject_cast<const GenericViewController *>(outer); screen && screen->showsNow())
            return false;
    }
    return true;
}

bool GenericViewController::holdsForm() const
{
    // Qt marks every widget that takes typed text, and only while it is editable.
    const QWidget *focus = QApplication::focusWidget();
    // isAncestorOf is false for the screen itself, so the focus must be on a widget within it.
    return focus && isAncestorOf(focus) && focus->testAttribute(Qt::WA_InputMethodEnabled);
}

void GenericViewController::tellChecking(const QString &textKey)
{
    // The text is set first, because showLoader reads it through holdLoaderForWhatRuns.
    m_checking = NVLocalized(textKey);
    showLoader();
}

void GenericViewController::checked()
{
    // The loader stays for what runs on (the change, or the question over it), without the check's words.
    m_checking.clear();
    holdLoaderForWhatRuns();
}

void GenericViewController::askRepeat(const QString &textKey, const QString &buttonKey, const QDateTime &sentAt,
                                      const std::function<void(bool)> &answer)
{
    // The day is compared in the device's local time. A change sent at 23:50 and asked about at
    // 00:05 falls on another date, so the text gives the day and the hour, not the hour alone.
    const QDateTime local = sentAt.toLocalTime();
    const QString when = local.date() == QDate::currentDate()
        ? NVLocalized("Change.When.Today").arg(DateNorvik::toStringWithHourFormat(local))
        : NVLocalized("Change.When.Day")
              .arg(DateNorvik::toStringWithAppFormat(local), DateNorvik::toStringWithHourFormat(local));
    // Button 1 is the repeat, and any other answers false. If the screen goes while the alert is
    // open, answer is not called.
    AlertView::showAlert(NVLocalized("RepeatWarning.Title"), NVLocalized(textKey).arg(when),
                         NVLocalized("CANCEL.BUTTON"), {NVLocalized(buttonKey)},
                         weakly([answer](int button) { answer(button == 1); }));
}

void GenericViewController::tellResolution(const QString &textKey, OutcomeResolution::Answer answer,
                                           const std::function<void()> &checkAgain)
{
    // Text here means that the check's loader is still up. After checked() it is empty, and a
    // loader that now stands for other work is left alone. Clearing it also keeps a later
    // showLoader from repeating the check's words.
    if (!m_checking.isEmpty()) {
        m_checking.clear();
        hideLoader();
    }
    tellAnswer(textKey, answer, checkAgain, false);
}

void GenericViewController::tellUntoldResolution(const QString &textKey, OutcomeResolution::Answer answer,
                                                 const std::function<void()> &checkAgain)
{
    // The check was started from another screen, so this one leaves its own loader and m_checking
    // as they are.
    tellAnswer(textKey, answer, checkAgain, holdsForm());
}

void GenericViewController::tellAnswer(const QString &textKey, OutcomeResolution::Answer answer,
                                       const std::function<void()> &checkAgain, bool inBand)
{
    const QString text = NVLocalized(textKey);
    const QStringList others = checkAgain ? QStringList{NVLocalized("RETRY_BUTTON")} : QStringList();
    // checkAgain runs for button 1, which is the retry. When it is empty, no retry button is
    // offered, so the empty function is not called.
    const auto chosen = weakly([checkAgain](int button) {
        if (button == 1)
            checkAgain();
    });
    // The band is chosen before the answer is looked at. Outside the band, a done answer becomes a
    // plain notice, even when checkAgain was given.
    if (inBand)
        new NoticeBand(this, text, NVLocalized("OK"), others, chosen);
    else if (answer == OutcomeResolution::Done)
        AlertAdditions::showNotice(text);
    else if (!checkAgain)
        AlertAdditions::showFailure(text);
    else
        AlertView::showAlert(NVLocalized("ERROR"), text, NVLocalized("OK"), others, chosen);
}

NVEmptyView *GenericViewController::shownEmptyView() const
{
    // The search goes down through nested screens too, so each view found is traced up to its
    // nearest screen and counts only if that is this one.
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
    // A detail left from an earlier state would otherwise stand under the new message.
    view->emptyDetailLabel()->clear();
    // Only a view given a load by setRetry gets its button back, since RetryEmptyView::showLoaded
    // may have hidden it; on others a press would have no load to run.
    if (view->hasRetry())
        view->emptyButton()->show();
    // A list without the screen's empty view shows the title.
    m_titleForEmptyDataset = message;
    // The title is stored before the reload, so that a list asking for it again gets the new
    // message.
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
    // The list must be visible as well: an empty state on a hidden list is not what the customer
    // sees, and a message put there would be missed.
    const QList<ListView *> lists = findChildren<ListView *>();
    return std::any_of(lists.cbegin(), lists.cend(),
                       [](const ListView *list) { return list->isVisible() && list->isEmptyDataSetVisible(); });
}

QString GenericViewController::errorMessageForError(const Error &error)
{
    return FailureMessage::forError(error);
}

bool GenericViewController::isChallengeOutcome(const Error &error)
{
    return SessionCalls::isChallengeOutcome(error);
}

void GenericViewController::showFailureAlert(const QString &message)
{
    if (!message.isEmpty())
        AlertAdditions::showFailure(message);
}

void GenericViewController::showFailureAlert(const Error &error)
{
    if (!CallFailure::isToldByChallenge(error))
        showFailureAlert(errorMessageForError(error));
}

QString GenericViewController::appName()
{
    return QApplication::applicationDisplayName();
}

QColor GenericViewController::backgroundColorForEmptyDataSet(ListView *)
{
    return BrandPalette::lightBackground();
}
