#pragma once

#include "ui/controls/TextFieldEditDelegate.h"

#include <QLineEdit>
#include <memory>
#include <optional>

// A text field that asks before every change of its text by the customer (any editing key, a paste, a cut, an
// input method, the platform's middle-button paste): first itself, through shouldChangeCharactersInRange, which
// subclasses answer and which otherwise forwards the question to the user delegate. What a key would change is
// learnt by pressing it on a copy of the field, so every editing key of the platform is asked about. Its own
// undo and redo are refused (they would bring back texts the form never answered for), and so are the context
// menu and dropping.
class ForwardingTextField : public QLineEdit
{
    Q_OBJECT

public:
    explicit ForwardingTextField(QWidget *parent = nullptr);

    TextFieldEditDelegate *userDelegate() const { return m_userDelegate; }
    // Not owned; it must outlive the field or be taken off it.
    void setDelegate(TextFieldEditDelegate *delegate) { m_userDelegate = delegate; }

protected:
    // The user delegate's answer, or true without one.
    virtual bool shouldChangeCharactersInRange(int start, int length, const QString &replacement);
    // The user delegate's answer when it has one.
    std::optional<bool> userDelegateAnswer(int start, int length, const QString &replacement);

    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Edit
    {
        int start = 0;
        int length = 0;
        QString replacement;
    };
    std::optional<Edit> editFor(QKeyEvent *event) const;
    std::optional<Edit> rehearsedEdit(QKeyEvent *event) const;
    Edit replacingSelection(const QString &replacement) const;

    TextFieldEditDelegate *m_userDelegate = nullptr;
    // The copy keys are rehearsed on, made at the first key and set up afresh for each: making a line edit costs
    // more than the key itself.
    mutable std::unique_ptr<QLineEdit> m_rehearsal;
};
