#include "ui/cells/NVTextFieldCell.h"

#include "platform/NVLocalized.h"
#include "platform/lists/ListView.h"
#include "platform/views/View.h"
#include "ui/controls/NVTextField.h"

#include <QLabel>
#include <utility>

NVTextFieldCell::NVTextFieldCell(QWidget *parent)
    : FormCell(identifier, parent),
      m_textField(new NVTextField(contentView()))
{
    View::setTag(m_textField, textFieldTag);
    stack(m_textField);
    // A field refuses what the bank would refuse (CharacterLimit) and the row says so in the field's words, until
    // the next change the field takes.
    connect(m_textField, &QLineEdit::inputRejected, this, [this] {
        setErrorText(NVLocalized("Generic.Error.RefusedCharacters").arg(label()->text()));
        m_showsRefusal = true;
        fitRow();
    });
    connect(m_textField, &QLineEdit::textChanged, this, [this] {
        if (std::exchange(m_showsRefusal, false)) {
            setErrorText(QString());
            fitRow();
        }
    });
}

void NVTextFieldCell::fitRow()
{
    // The row's height is the list's: it measures the row again with the message or without.
    for (QWidget *parent = parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto *list = qobject_cast<ListView *>(parent)) {
            list->relayout();
            return;
        }
    }
}

void NVTextFieldCell::prepareForReuse()
{
    FormCell::prepareForReuse();
    m_showsRefusal = false;
}
