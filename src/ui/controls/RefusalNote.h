#pragma once

#include <QLabel>
#include <functional>

// Says, in red under a field or text view outside a form row, that it refused what was typed or pasted
// (CharacterLimit), in the field's words ("O campo «Nome» tem caracteres que não são aceites."), until the field
// takes its next change or goes out of sight; hidden otherwise, so that a layout gives it room only while it shows.
// A screen that places its views by hand places them again on changed(). A form row says it under its field
// through follow().
class RefusalNote : public QLabel
{
    Q_OBJECT

public:
    RefusalNote(QWidget *editor, const QString &fieldName, QWidget *parent);

    // Hands the words to show when the editor refuses, and an empty text when it takes its next change.
    static void follow(QWidget *editor, QObject *context, const std::function<QString()> &fieldName,
                       const std::function<void(const QString &)> &show);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    // Shown or hidden.
    void changed();
};
