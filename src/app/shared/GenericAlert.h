#pragma once

#include "platform/views/ViewController.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <functional>

class AlertKeyboardRoom;
class QAbstractButton;
class QLabel;
class QPushButton;

// The app's own dialog: a card with a header, a body (a text or a child screen) and a row of buttons, over a
// screen (inside its navigation controller), a view, or the key window (null parent; there it is an overlay).
// One is shown at a time; requests made meanwhile wait in order and show on the key window, each when the one
// before is dismissed. A waiting request whose parent has gone is dropped, and the shown dialog goes with its
// parent. Every press goes to the request's callback, which closes the dialog (the OK alert's own OK
// excepted). While shown it owns the window's keyboard (WindowKeyboard): Tab goes round its own buttons. Texts are
// plain; button titles are string keys, shown as given when the table lacks them.
class GenericAlert : public ViewController
{
    Q_OBJECT

public:
    // The pressed button and its tag (1 to N in title order; 0 for a tap outside the card).
    using ButtonPressBlock = std::function<void(GenericAlert *alert, QAbstractButton *button, int tag)>;

    static constexpr int headerViewTag = 765;
    static constexpr int bodyControllerTag = 766;
    static constexpr int defaultHeaderHeight = 40;
    static constexpr int buttonRowHeight = 44;
    static constexpr int textMinimumHeight = 74;
    static constexpr int bodyControllerMinimumHeight = 116;

    // The one dialog, made on first use (again after its parent took it away).
    static GenericAlert *sharedAlert();

    // Each form shows at once when the dialog is free, else waits; each answers the shared dialog.
    // The OK alert: without a callback its OK dismisses it.
    static GenericAlert *showSimpleAlertIn(QWidget *parent, const QString &title, const QString &message,
                                           ButtonPressBlock block = {});
    // "Generic.YES" (tag 1) and "Generic.NO" (tag 2).
    static GenericAlert *showQueryInViewController(QWidget *parent, const QString &headerText, const QString &bodyText,
                                                   ButtonPressBlock block);
    // Theme 0 with a black body colour.
    static GenericAlert *showAlertInViewController(QWidget *parent, const QString &headerText, const QString &bodyText,
                                                   const QStringList &buttonTitles, ButtonPressBlock block);
    // Sized from the body text (themedSize).
    static GenericAlert *showAlertInViewController(QWidget *parent, int theme, const QString &headerText,
                                                   const QString &bodyText, const QColor &bodyColor,
                                                   const QStringList &buttonTitles, ButtonPressBlock block);
    static GenericAlert *showAlertInViewController(QWidget *parent, const QSize &size, int theme,
                                                   const QString &headerText, const QString &bodyText,
                                                   const QColor &bodyColor, const QStringList &buttonTitles,
                                                   ButtonPressBlock block);
    // The body is the screen, which the dialog then owns; the optional header view replaces the header label.
    static GenericAlert *showAlertInViewController(QWidget *parent, const QSize &size, QWidget *optionalHeaderView,
                                                   const QString &headerText, int theme, ViewController *optionalBodyVC,
                                                   const QStringList &buttonTitles, ButtonPressBlock block);
    // No header, the message (else "Request.ServiceFailed"), "Generic.Cancel" (1) and "Generic.Retry" (2).
    static GenericAlert *displayFailureAlertInVC(QWidget *parent, const QString &message, ButtonPressBlock block);

    // The requested sizes on a phone: the OK alert 250 x (message height + 40), the themed dialog
    // 300 x max(body height + 10, 100).
    static QSize okAlertSize(const QString &message);
    static QSize themedSize(const QString &bodyText);

    // The session ended: the shown dialog closes at once and the waiting requests are dropped.
    static void closeSessionAlerts();
    static int waitingRequests();

    void setupOkAlertWithTitle(const QString &title, const QString &message, ButtonPressBlock block = {});
    void setupDialogWithSize(const QSize &size, int theme, const QString &headerText, const QString &bodyText,
                             const QColor &bodyColor, const QStringList &buttonTitles, ButtonPressBlock block);
    void setupDialogWithSize(const QSize &size, QWidget *optionalHeaderView, const QString &headerText, int theme,
                             ViewController *optionalBodyVC, const QStringList &buttonTitles, ButtonPressBlock block);
    // No titles leave the row as it is.
    void setupBotBarWith(const QStringList &titles);
    // On a dialog already shown.
    void updateButtonsWithTitles(const QStringList &titles, ButtonPressBlock block);
    // The next waiting request shows when it is gone.
    void dismissAlert(bool animated = true);

    int theme() const { return m_theme; }
    // The card of the current dialog.
    QSize contentSize() const { return m_contentSize; }
    QSize cardSize() const;
    QWidget *card() const { return m_card; }
    QLabel *headerLabel() const { return m_headerLabel; }
    QLabel *bodyLabel() const { return m_bodyLabel; }
    QWidget *headerView() const { return m_headerView; }
    QWidget *bodyView() const { return m_bodyView; }
    QAbstractButton *closeButton() const;
    QAbstractButton *tapOutsideButton() const;
    QList<QPushButton *> optionButtons() const { return m_optionButtons; }
    ViewController *bodyController() const;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit GenericAlert(QWidget *parent = nullptr);
    ~GenericAlert() override;

    // Shows the request now when the dialog is free, else queues it for the key window.
    static GenericAlert *request(QWidget *parent, const std::function<void(GenericAlert *)> &setup);
    static void runNext();

    bool isFree() const;
    void setupTheme();
    void updateTapOutside();
    void setCardSize(const QSize &content, int minimumHeight);
    void layoutCard();
    void resetValues();
    void buttonPress(QAbstractButton *button);
    void didClickClose(QAbstractButton *sender);

    int m_theme = 0;
    ButtonPressBlock m_buttonPressBlock;
    QSize m_contentSize;
    int m_cardHeight = 0;
    int m_headerHeight = defaultHeaderHeight;
    QWidget *m_card = nullptr;
    QWidget *m_headerView = nullptr;
    QLabel *m_headerLabel = nullptr;
    QWidget *m_headerSeparator = nullptr;
    QPushButton *m_closeButton = nullptr;
    QWidget *m_bodyView = nullptr;
    QLabel *m_bodyLabel = nullptr;
    QWidget *m_optionsView = nullptr;
    QPointer<QPushButton> m_tapOutsideButton;
    QList<QPushButton *> m_optionButtons;
    AlertKeyboardRoom *m_keyboardRoom = nullptr;
};
