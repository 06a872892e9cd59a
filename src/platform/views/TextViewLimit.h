#pragma once

#include <QObject>
#include <QString>

class QPlainTextEdit;

// A text view's limit (CharacterLimit): as each change comes, one that puts in a character the bank refuses in the
// field is taken back whole, and inputRejected said, as a line edit does with its validator; what goes over the
// limit is cut off. A text set whole (setPlainText, which leaves nothing to undo) is kept as it is.
class TextViewLimit : public QObject
{
    Q_OBJECT

public:
    // The view's one limit, made on first use; it judges nothing until it is set.
    static TextViewLimit *of(QPlainTextEdit *textView);

    void setLimit(int limit, bool multiLine);

Q_SIGNALS:
    void inputRejected();

private:
    explicit TextViewLimit(QPlainTextEdit *textView);
    void textChanged();
    void keepWithinLimit(const QString &text);
    void replaceChange(const QString &text, qsizetype caret);

    QPlainTextEdit *m_textView;
    // None until one is set (a view followed for its refusals before): the view takes anything.
    int m_limit = -1;
    bool m_multiLine = false;
    // The text last taken, against which the next change is judged.
    QString m_taken;
};
