/*
 * Passes a plain text editor to the base row's helpers.
 */
#include "ui/cells/NVTextViewCell.h"

#include <QPlainTextEdit>

NVTextViewCell::NVTextViewCell(QWidget *parent)
    : FormCell(identifier, parent),
      m_textView(new QPlainTextEdit(contentView()))
{
    // Tab moves on to the next control instead of typing a tab character.
    m_textView->setTabChangesFocus(true);
    stack(m_textView);
    sayRefusals(m_textView);
}
