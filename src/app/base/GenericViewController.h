#pragma once

#include "app/base/ZELLoaderView.h"
#include "client/core/RestService.h"
#include "client/session/AccountsCache.h"
#include "client/session/CallPolicy.h"
#include "client/session/FailureTeller.h"
#include "platform/lists/EmptyDataSetDelegate.h"
#include "platform/lists/EmptyDataSetSource.h"
#include "platform/views/ViewController.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>

class BankAccountWrapper;
class BankClock;
class Call;
class NVEmptyView;
class RemotePictures;
class Session;
class SessionCalls;

// The base of the app's screens: the window-wide loader, the empty state of their lists and the telling of failed
// calls that every screen shares (the failure said where the customer looks). Its calls run through the session's
// entry (SessionCalls) with the screen as their context.
class GenericViewController : public ViewController,
                              public FailureTeller,
                              public EmptyDataSetSource,
                              public EmptyDataSetDelegate
{
    Q_OBJECT

public:
    static constexpr int loaderTag = ZELLoaderView::tag;

    // The screen's calls run through the session's entry it is given; the screens it makes are given it too.
    explicit GenericViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~GenericViewController() override;

    // One loader over the window, whichever screen asks; a second call makes this screen its owner. It holds the
    // whole window unless only loads of this screen run through call(), started before or after (see ZELLoaderView).
    void showLoader();
    // Fades the loader out and removes it; nothing without one.
    void hideLoader();

    // Made on first use, as large as the screen.
    NVEmptyView *emptyView();

    // How the customer hears of a failed call, and what a call declares besides its callbacks (SessionCalls).
    using Telling = CallPolicy::Telling;
    using CallOptions = CallPolicy;
    static Telling ownText(std::function<QString(const Error &error)> text, std::function<void()> afterOk = {});
    static Telling sessionCodesOnly() { return Telling{Telling::SessionCodesOnly}; }

    // The one way a screen calls the bank. The screen is the call's executing screen (challenges open over it);
    // the callbacks run only while the screen exists, its session is the one the call began in and no newer load
    // of the same kind has superseded the call. A failure is told once, by the declared telling, after the
    // failure callback, which only sets the screen's state (loader off, buttons back, an empty state). A load
    // (a GET that is safe to repeat) still running when the screen goes is cancelled. The call is returned for
    // the screen to keep where its action follows it (locked while the call is open, Call::isOpen).
    std::shared_ptr<const Call> call(const std::shared_ptr<RestService> &request,
                                     const RestService::ResponseSuccess &success,
                                     const RestService::ResponseFailure &failure, const CallOptions &options);
    std::shared_ptr<const Call> call(const std::shared_ptr<RestService> &request,
                                     const RestService::ResponseSuccess &success,
                                     const RestService::ResponseFailure &failure = {})
    {
        return call(request, success, failure, CallOptions());
    }
    // A running load of the kind is superseded without a new one (the screen has nothing more to load).
    void dropLoad(const QByteArray &kind);
    // The entry the screen's calls run through.
    SessionCalls &calls() const { return m_calls; }
    // The bank's clock as its replies stated it, and its calendar: the day a screen decides or sends is its day.
    const BankClock &bankClock() const;
    // The session the screen's calls are sent in; null before a login and after its end.
    Session *session() const;
    // The session's accounts as it last loaded them; none without a session.
    const QList<std::shared_ptr<BankAccountWrapper>> &sessionAccounts() const;
    // The session's pictures by URL; null without a session.
    RemotePictures *sessionPictures() const;
    // The session's accounts of a filter (null: all) through the screen's call; each reply replaces the session's
    // lists. The completion has the new lists, or null and the failure.
    void loadSessionAccounts(const QString &filter, const AccountsCache::Completion &completion,
                             const CallOptions &options = {});

    // Tells a failure of a call of this screen that its telling does not decline: the call's own text in the
    // failure alert, else the empty state or the failure alert.
    void tellFailure(const Error &error, const Telling &telling) override;
    // The answer of the check after an unknown outcome: a notice when done, the failure alert when not done or
    // when the bank's answer does not say, and when the bank could not be asked, the failure alert with "Tentar
    // novamente" for the check.
    void tellResolution(const QString &textKey, OutcomeResolution::Answer answer,
                        const std::function<void()> &checkAgain) override;
    // The answer of a check whose screen the customer has left: while a field of this screen has the keys, a band
    // over its top says it with its buttons, leaving the keys where they are; elsewhere it is told as above.
    void tellUntoldResolution(const QString &textKey, OutcomeResolution::Answer answer,
                              const std::function<void()> &checkAgain) override;
    // On show, not covered by another screen.
    bool showsNow() const override;
    // The loader over this screen says that the bank is being asked, until the answer; back and the menu still work.
    void tellChecking(const QString &textKey) override;
    void checked() override;
    // "Cancelar" (the default) or the button key's ("Fazer outra"), under the key's text with the first change's time.
    void askRepeat(const QString &textKey, const QString &buttonKey, const QDateTime &sentAt,
                   const std::function<void(bool)> &answer) override;
    // Whether an empty state is on screen: an empty view of the screen, or the empty state of one of its lists.
    bool isEmptyStateShown() const;

    // Whether the screen lives only while the session it began runs (the first login, the PIN offer and the PIN
    // definition on the login stack): it goes when that session ends.
    virtual bool endsWithSession() const { return false; }

    // The reply's "message", else the string table's text for the kind of failure; "" for a null error.
    static QString errorMessageForError(const Error &error);
    // A challenge the customer closed, or whose answer the bank refused: the challenge screen has said so.
    static bool isChallengeOutcome(const Error &error);
    // The failure alert of the screens (AlertAdditions::showFailure: "Erro", the message, "OK"); nothing for an
    // empty message. For a text of the screen's own: a failed request is told by its error, below.
    static void showFailureAlert(const QString &message);
    // Nothing when the challenge screen has already shown it, which only the error says.
    static void showFailureAlert(const Error &error);
    // The alert title of the screens: the application's display name.
    static QString appName();

    // The empty state's answers.
    QPixmap imageForEmptyDataSet(ListView *) override { return m_imageForEmptyDataset; }
    QString titleForEmptyDataSet(ListView *) override { return m_titleForEmptyDataset; }
    QColor backgroundColorForEmptyDataSet(ListView *) override;
    QWidget *customViewForEmptyDataSet(ListView *) override { return m_customEmptyView; }
    bool emptyDataSetShouldDisplay(ListView *) override { return m_showEmptyDataset; }

    void setImageForEmptyDataset(const QPixmap &image) { m_imageForEmptyDataset = image; }
    void setTitleForEmptyDataset(const QString &title) { m_titleForEmptyDataset = title; }
    void setCustomEmptyViewForEmptyDataset(QWidget *view) { m_customEmptyView = view; }
    bool shouldShowEmptyDataset() const { return m_showEmptyDataset; }
    void setShowEmptyDataset(bool show) { m_showEmptyDataset = show; }

    // A callback that runs only while this screen exists (an animation's, an alert's); call() holds its own.
    template <class Function>
    auto weakly(Function function)
    {
        return [screen = QPointer<GenericViewController>(this), function](auto &&...arguments) {
            if (screen)
                function(std::forward<decltype(arguments)>(arguments)...);
        };
    }

protected:
    void viewDidLoad() override;
    // Called as the keyboard has come up and as it is about to go; forms override them.
    virtual void keyboardWasShown(const QVariantMap &userInfo) { Q_UNUSED(userInfo); }
    virtual void keyboardWillHide(const QVariantMap &userInfo) { Q_UNUSED(userInfo); }

private:
    // The answer of a check, in a band over the screen or in an alert: a notice when done, else the failure alert;
    // with "Tentar novamente" for checkAgain when given.
    void tellAnswer(const QString &textKey, OutcomeResolution::Answer answer, const std::function<void()> &checkAgain,
                    bool inBand);
    // On show and in front, and not inside another screen on show: the one that tells what waits to be told.
    bool isOutermostInFront() const;
    // Whether the keys go to a field of the screen that takes typed text: a form the customer is filling in.
    bool holdsForm() const;
    // The loader this screen owns holds the window while a send of the screen runs, saying so, or while nothing of
    // it runs through call() (a login, a wait of its own); for loads alone it covers only the screen.
    void holdLoaderForWhatRuns();
    void sayInEmptyState(const QString &message);
    // The first empty view of the screen that is on screen, its own or one a screen made; null without one.
    NVEmptyView *shownEmptyView() const;

    SessionCalls &m_calls;
    QPointer<NVEmptyView> m_emptyView;
    QPointer<QWidget> m_customEmptyView;
    // What the loader says while a check of a lost answer runs; empty otherwise.
    QString m_checking;
    QPixmap m_imageForEmptyDataset;
    QString m_titleForEmptyDataset;
    bool m_showEmptyDataset = false;
};
