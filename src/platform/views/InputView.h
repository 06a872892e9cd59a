#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;

// What slides up from the bottom of the window in place of the keyboard while a field is edited: a content
// view (a picker, a date picker) under a toolbar with Cancel and Done. Attached to a responder, it comes up
// when the responder takes the focus and goes when the focus goes elsewhere (nothing reported); Cancel and
// Done report themselves, take it down and end the editing.
class InputView : public QWidget
{
    Q_OBJECT

public:
    // Takes the content.
    explicit InputView(QWidget *content, QWidget *parent = nullptr);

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

    QSize sizeHint() const override;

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
    bool m_presented = false;
};
