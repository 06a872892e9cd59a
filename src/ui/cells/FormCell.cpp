/*
 * Builds the caption and the message label that the form rows share; a subclass creates its own
 * control and places it between them with stack. Errors and notes go through the same label, so
 * the later of the two replaces the earlier. A refusal from an editor followed by sayRefusals sets
 * the message and then has the enclosing list measure the row again, while setErrorText and
 * setNoteText alone leave the height to their caller.
 */
#include "ui/cells/FormCell.h"

#include "platform/lists/ListView.h"
#include "platform/views/View.h"
#include "ui/cells/CellLabels.h"
#include "ui/controls/RefusalNote.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

namespace {

constexpr int formCellErrorSize = 12;

} // namespace

FormCell::FormCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent),
      m_label(CellLabels::caption(contentView())),
      m_errorLabel(View::plainLabel(contentView(), formCellErrorSize, BrandPalette::failedRed()))
{
    View::setBackgroundColor(contentView(), BrandPalette::lightBackground());
    // A long message (a field's words in it) takes a second line rather than losing its end.
    m_errorLabel->setMinimumHeight(errorHeight);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->hide();
}

void FormCell::setLabelText(const QString &text)
{
    m_label->setText(text);
}

void FormCell::setErrorText(const QString &text)
{
    showMessage(text, BrandPalette::failedRed());
}

void FormCell::setNoteText(const QString &text)
{
    showMessage(text, BrandPalette::captionGray());
}

void FormCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    // The empty text also hides the label. The caption is not reset here, so it stays until
    // setLabelText is called for the new row.
    setErrorText(QString());
}

void FormCell::showMessage(const QString &text, const QColor &color)
{
    QPalette palette = m_errorLabel->palette();
    palette.setColor(QPalette::WindowText, color);
    m_errorLabel->setPalette(palette);
    m_errorLabel->setText(text);
    m_errorLabel->setVisible(!text.isEmpty());
}

void FormCell::stack(QWidget *control)
{
    CellLabels::stack(contentView(), {m_label, control, m_errorLabel});
}

void FormCell::sayRefusals(QWidget *editor)
{
    // The caption is handed over as a callback, not as a copied text, so it can be read as it
    // stands when asked for.
    RefusalNote::follow(
        editor, this, [this] { return m_label->text(); },
        [this](const QString &text) {
            setErrorText(text);
            fitRow();
        });
}

void FormCell::fitRow()
{
    // The row's height is the list's: it measures the row again with the message or without.
    for (QWidget *parent = parentWidget(); parent; parent = parent->parentWidget()) {
        // Stops at the nearest list above the cell; a cell that is in no list is left as it is.
        if (auto *list = qobject_cast<ListView *>(parent)) {
            list->relayout();
            return;
        }
    }
}
