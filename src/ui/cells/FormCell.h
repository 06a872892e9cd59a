#pragma once

#include "platform/lists/TableViewCell.h"

class QColor;
class QLabel;

// The base of the form cells that name their field: the light background, a gray caption over the cell's
// control, and under it a short message in red when the value is not one the form takes, or a note in gray.
class FormCell : public TableViewCell
{
    Q_OBJECT

public:
    // The height the message takes under the control, on one line.
    static constexpr int errorHeight = 16;

    QLabel *label() const { return m_label; }
    void setLabelText(const QString &text);
    QLabel *errorLabel() const { return m_errorLabel; }
    // Empty hides the message.
    void setErrorText(const QString &text);
    // A note in gray in the message's place, for what the customer should know of the value; empty hides it.
    void setNoteText(const QString &text);
    // A reused cell drops the message of the row it showed before.
    void prepareForReuse() override;

protected:
    FormCell(const QString &reuseIdentifier, QWidget *parent);
    // Lays the caption over the control and the message under it, 15 points from the sides.
    void stack(QWidget *control);
    // Says under the control, in the caption's words, what its limit refuses (RefusalNote::follow), until it takes
    // its next change.
    void sayRefusals(QWidget *editor);

private:
    void showMessage(const QString &text, const QColor &color);
    void fitRow();

    QLabel *m_label;
    QLabel *m_errorLabel;
};
