/*
 * Builds the controls and sets only their look. Each is created with the given parent, which owns
 * and deletes it under Qt's rules; the caller still places it and connects its signals, as the
 * login screen does.
 */
#include "app/login/LoginStyle.h"

#include "platform/NVLocalized.h"
#include "platform/views/IconNamed.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QAction>

NVTextField *LoginStyle::makeField(QWidget *parent, const QString &icon, const QString &placeholderKey)
{
    auto *field = new NVTextField(parent);
    field->setPadding(10);
    // This overload makes an action owned by the field, so nobody else has to keep it.
    field->addAction(iconNamed(icon), QLineEdit::LeadingPosition);
    field->setPlaceholderText(NVLocalized(placeholderKey));
    field->setPlaceholderColor(BrandPalette::lightBackground());
    return field;
}

ZELUIButton *LoginStyle::makeOutlinedButton(const QString &title, QWidget *parent)
{
    auto *button = new ZELUIButton(title, parent);
    button->setCornerRadius(10);
    button->setTitleColor(Qt::white);
    button->setNormalBorderColor(BrandPalette::lightBackground());
    button->setHighlitedBorderColor(BrandPalette::lightGreen());
    button->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    button->setHighlitedTintColor(BrandPalette::brandGreen());
    // Reached by Tab but not focused by a click, so clicking leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}
