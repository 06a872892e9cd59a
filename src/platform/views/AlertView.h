#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QFrame;
class QPushButton;

// The platform's block-based alert and action sheet, over the key window: a title, a message (alerts only), a
// cancel button (none when its title is empty) and other buttons, and one callback with the index of the tapped button.
// As the platform numbers them, an alert's cancel button is index 0 and the others follow from 1 (from 0 without a
// cancel button); an action sheet's other buttons come first from 0 and its cancel button is the last index. Texts show
// as plain text. Escape taps the cancel button, unless another button is named for it. The keyboard's focus starts on
// an alert's default button: the one Escape taps (the safe answer), or its only button. Tab and the arrow keys move it
// between the buttons, which show it with a ring in the brand colour (the palette's Highlight); Return and Space tap
// the button it is on. Until it is answered, it owns the window's keyboard (WindowKeyboard).
class AlertView : public QWidget
{
    Q_OBJECT

public:
    enum class Style { Alert, ActionSheet };
    using Callback = std::function<void(int buttonIndex)>;

    static AlertView *showAlert(const QString &title, const QString &message, const QString &cancelTitle,
                                const QStringList &otherTitles, Callback callback = {});
    static AlertView *showActionSheet(const QString &title, const QString &cancelTitle, const QStringList &otherTitles,
                                      Callback callback = {});

    Style style() const { return m_style; }
    int numberOfButtons() const { return int(m_titles.size()); }
    // -1 without a cancel button.
    int cancelButtonIndex() const { return m_cancelIndex; }
    QString buttonTitleAtIndex(int index) const { return m_titles.value(index); }
    QPushButton *buttonAtIndex(int index) const { return m_buttons.value(index); }
    // The button Escape taps, where it is not the cancel button: a risky answer may stand in the cancel position
    // and keep its place there, while Escape still means the safe one.
    int escapeButtonIndex() const { return m_escapeIndex; }
    void setEscapeButtonIndex(int index);
    // The button the focus starts on, on an alert; -1 for none.
    int defaultButtonIndex() const;

    // As a tap on the button: the alert goes, then the callback runs (once).
    void dismissWithClickedButtonIndex(int index, bool animated);

    // A view shown between the texts and the buttons, which the alert then owns; a new one replaces (and deletes)
    // the one before. Null: none.
    QWidget *accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    AlertView(Style style, const QString &title, const QString &message, const QString &cancelTitle,
              const QStringList &otherTitles, Callback callback);
    void present();
    void build(const QString &title, const QString &message);
    // Whether each button's title fits half the card's width, so that two share a row.
    bool titlesFitHalfRows() const;
    QPushButton *makeButton(int index);
    void placeCards();
    // The alert's focus goes to its default button, from now on.
    void focusDefaultButton();

    Style m_style;
    QStringList m_titles;
    int m_cancelIndex = -1;
    int m_escapeIndex = -1;
    Callback m_callback;
    QList<QPushButton *> m_buttons;
    // The buttons top to bottom, left to right, as the arrow keys and Tab go.
    QList<QPushButton *> m_shownOrder;
    QFrame *m_card = nullptr;
    QFrame *m_cancelCard = nullptr;
    bool m_dismissing = false;
    QPointer<QWidget> m_accessoryView;
    QString m_message;
};
