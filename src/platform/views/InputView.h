#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;

// What slides up from the bottom of the window in place of the keyboard while a field is edited: a content
// view (a picker, a date picker) under a toolbar with Cancel and Done. Attached to a responder, it comes up
// when the responder takes the focus and goes when the focus goes elsewhere (nothing reported); Cancel and
// Done report themselves, take it down and end the editing. By keyboard it is a place of its own: Tab and the
// arrows go round its controls only, Escape is Cancel, and once it is down the focus goes back where it was.
class InputView : public QWidget
{
    Q_OBJECT

public:
    // Takes the content.
    explicit InputView(QWidget *content, QWidget *parent = nullptr);
    ~InputView() override;

    QWidget *contentView() const { return m_content; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *doneButton() const { return m_done; }

    void attachTo(QWidget *responder);
    bool isPresented() const { return m_presented; }
    // Over the bottom of the window (the responder's, else the key window).
    void present();
    void dismiss();
    // Takes it down and reports itself as Done (or Cancel) does.
    void finish(bool isDone);
    // While the customer moves with the keyboard, the content's first control takes the focus, so the keys choose.
    void takeKeyboard();

    QSize sizeHint() const override;

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;

Q_SIGNALS:
    void cancelled();
    void done();

private:
    void focusChanged(QWidget *old, QWidget *now);

    QWidget *m_content;
    QWidget *m_toolbar;
    QPushButton *m_cancel;
    QPushButton *m_done;
    QPointer<QWidget> m_responder;
    // The widget that had the focus before the responder took it: the chooser that brought this up.
    QPointer<QWidget> m_focusBefore;
    bool m_presented = false;
};
