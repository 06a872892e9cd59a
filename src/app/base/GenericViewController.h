#pragma once

#include "app/base/ZELLoaderView.h"
#include "client/core/RestService.h"
#include "client/core/ServiceErrorManagementProtocol.h"
#include "platform/lists/EmptyDataSetDelegate.h"
#include "platform/lists/EmptyDataSetSource.h"
#include "platform/views/ViewController.h"

#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QPointer>

class BankAccountWrapper;
class NVEmptyView;
class PickerView;

// The base of the app's screens: the window-wide loader, the empty state of their lists, the handling of
// failed requests that every screen shares (the failure said where the customer looks, and the codes that
// end the remembered device or the session), the account header and the account picker.
class GenericViewController : public ViewController,
                              public ServiceErrorManagementProtocol,
                              public EmptyDataSetSource,
                              public EmptyDataSetDelegate
{
    Q_OBJECT

public:
    static constexpr int loaderTag = ZELLoaderView::tag;
    static constexpr int accountPickerTag = 999;
    static constexpr int accountHeaderHeight = 110;

    explicit GenericViewController(QWidget *parent = nullptr);
    ~GenericViewController() override;

    // One loader over the whole window, whichever screen asks; a second call does nothing while it shows.
    void showLoader();
    // Fades the loader out and removes it; nothing without one.
    void hideLoader();

    // Made on first use, as large as the screen.
    NVEmptyView *emptyView();

    // Runs one of the screen's loads, with the screen as its executing screen. The next load of the same kind
    // supersedes it: a superseded load's reply, success or failure, reaches neither its callbacks nor the
    // failure handling. The callbacks run only while the screen exists.
    void runLoad(const QByteArray &kind, const std::shared_ptr<RestService> &service,
                 const RestService::ResponseSuccess &success, const RestService::ResponseFailure &failure);
    // A running load of the kind is superseded without a new one (the screen starts over from another load).
    void dropLoad(const QByteArray &kind) { m_currentLoads.remove(kind); }

    // The request pipeline's failure entry, after the call's failure callback: reportFailure, then the codes.
    // A superseded load's failure goes no further.
    void processServiceError(const Error &error, RestService *sender) override;
    // A failure is told once, and only here: failure callbacks put the screen in its failed state (an empty
    // state allowed, rows kept, buttons back) and say nothing. When an empty state is what the customer sees,
    // it says the message (with its retry button, where it has one); else the failure alert says it, unless an
    // alert that is up says it already, the customer closed or mis-answered a challenge (its screen said so),
    // or the call was cancelled or ends the running session. Screens call it for failures that reach them
    // otherwise than through their own requests (the app session's loads).
    void reportFailure(const Error &error);
    // Whether an empty state is on screen: an empty view of the screen, or the empty state of one of its lists.
    bool isEmptyStateShown() const;
    QWidget *viewForFullScreenIssue() override { return this; }
    // From a failure callback: the screen tells this failure itself, in its own words and with what its OK does
    // (an unknown outcome of a change it must not offer again); the screen base then tells nothing of it.
    void failureToldByScreen();
    // The failure's code handled by errorHandlingWithCode, without telling the failure: for a request whose
    // outcome the screen does not show, which must still end what its code ends.
    void handleErrorCode(const Error &error);
    // -100004 forgets the device and ends a running session as the menu's exit does; -100005 forgets the
    // device and expires the session; -100001 expires a running session, and -100006 too, saying that a newer
    // login ended it.
    virtual void errorHandlingWithCode(qint64 code, const QString &message);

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

    // The account header on the button: description left, number right, "-" for an empty one.
    void setupAccNumberBtn(QWidget *button, const BankAccountWrapper &account);
    QLabel *accDescLabel() const { return m_accDescLabel; }
    QLabel *accNumLabel() const { return m_accNumLabel; }

    // The session's account numbers as the rows of a picker tagged 999; any other picker gets none.
    int numberOfRowsInPicker(const PickerView *picker) const;
    void reloadAccountPicker(PickerView *picker) const;

    // The empty state's answers.
    QPixmap imageForEmptyDataSet(ListView *) override { return m_imageForEmptyDataset; }
    QString titleForEmptyDataSet(ListView *) override { return m_titleForEmptyDataset; }
    QColor backgroundColorForEmptyDataSet(ListView *) override;
    QWidget *customViewForEmptyDataSet(ListView *) override { return m_customEmptyView; }
    // Collapses the account header when showEmptyAccounts, else gives it its height; answers showEmptyDataset.
    bool emptyDataSetShouldDisplay(ListView *) override;

    void setImageForEmptyDataset(const QPixmap &image) { m_imageForEmptyDataset = image; }
    void setTitleForEmptyDataset(const QString &title) { m_titleForEmptyDataset = title; }
    void setCustomEmptyViewForEmptyDataset(QWidget *view) { m_customEmptyView = view; }
    bool shouldShowEmptyDataset() const { return m_showEmptyDataset; }
    void setShowEmptyDataset(bool show) { m_showEmptyDataset = show; }
    bool shouldShowEmptyAccounts() const { return m_showEmptyAccounts; }
    void setShowEmptyAccounts(bool show) { m_showEmptyAccounts = show; }
    // The screen's account header, whose height the empty state sets.
    void setAccNumberView(QWidget *view) { m_accNumberView = view; }

    // A callback that runs only while this screen exists: request callbacks hold their screen weakly.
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
    void sayInEmptyState(const QString &message);
    // The first empty view of the screen that is on screen, its own or one a screen made; null without one.
    NVEmptyView *shownEmptyView() const;

    QPointer<NVEmptyView> m_emptyView;
    QPointer<QLabel> m_accDescLabel;
    QPointer<QLabel> m_accNumLabel;
    QPointer<QWidget> m_accContainer;
    QPointer<QWidget> m_accNumberView;
    QPointer<QWidget> m_customEmptyView;
    QPixmap m_imageForEmptyDataset;
    QString m_titleForEmptyDataset;
    bool m_showEmptyDataset = false;
    bool m_showEmptyAccounts = false;
    bool m_failureToldByScreen = false;
    // The latest load of each kind, and the kind of each load whose failure has not come yet.
    QHash<QByteArray, const RestService *> m_currentLoads;
    QHash<const RestService *, QByteArray> m_runningLoads;
};
