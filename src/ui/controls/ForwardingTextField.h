#pragma once

#include "ui/controls/TextFieldEditDelegate.h"

#include <QLineEdit>
#include <optional>

// A text field that asks before every edit by typing, deleting, cutting or pasting (as keys or from an input
// method): first itself, through shouldChangeCharactersInRange, which subclasses answer and which otherwise
// forwards the question to the user delegate. Editing without keys (context menu, dropping) is off, so that no
// edit passes unasked.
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

private:
    struct Edit
    {
        int start = 0;
        int length = 0;
        QString replacement;
    };
    std::optional<Edit> editFor(QKeyEvent *event) const;
    Edit replacingSelection(const QString &replacement) const;

    TextFieldEditDelegate *m_userDelegate = nullptr;
};
