#pragma once

#include <QString>

class QWidget;

// What a field says when it refuses what was typed or pasted, as the customer sees it: the field's words ("O campo
// «Nome» tem caracteres que não são aceites.") in a label that shows next to the field, just above or under it,
// whole, and over no other control or text of its view.
namespace RefusalCheck {

// The rows of a test run twice, with what is refused typed and pasted: the column "pasted".
void typedAndPasted();
// A family emoji with its joiners, which the bank refuses in a text of one line and takes in a message's text.
QString family();

// Empty when the words show so for the field; else what is wrong.
QString saidBy(QWidget *editor, const QString &fieldName);
// Whether the words show anywhere in the field's window.
bool shows(QWidget *editor, const QString &fieldName);

} // namespace RefusalCheck
