/*
 * Creates a tagged text field and passes it to the base row's helpers for layout and for refusal
 * messages.
 */
#include "ui/cells/NVTextFieldCell.h"

#include "platform/views/View.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/RefusalNote.h"

#include <QLabel>

NVTextFieldCell::NVTextFieldCell(QWidget *parent)
    : FormCell(identifier, parent),
      m_textField(new NVTextField(contentView()))
{
    View::setTag(m_textField, textFieldTag);
    stack(m_textField);
    sayRefusals(m_textField);
}
