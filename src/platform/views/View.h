#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QLabel;
class QWidget;

// What every view of the mobile platform answers, for any QWidget: an integer tag, its subviews (the child
// widgets, layers left out), leaving the hierarchy, and ending the editing inside it.
namespace View {

// 0 until set.
int tag(const QWidget *view);
void setTag(QWidget *view, int tag);

// The view itself, else the first descendant with the tag, depth first in stacking order (back to front).
QWidget *viewWithTag(QWidget *view, int tag);

// The child widgets, back to front, without the view's layers.
QList<QWidget *> subviews(const QWidget *view);

// Fills the view's background with the colour (transparent: the view draws no background).
void setBackgroundColor(QWidget *view, const QColor &color);

// Takes the view out of its parent and hides it; whoever holds it keeps it.
void removeFromSuperview(QWidget *view);

// Takes the keyboard focus from the editor inside the view, if one has it. Answers whether one had.
bool endEditing(QWidget *view);

// A title for a button as it stands: a "&" shows as itself instead of marking a shortcut.
QString buttonTitle(const QString &text);

// A label that shows its text as plain text (never HTML), in the pixel size and colour given.
QLabel *plainLabel(QWidget *parent, int pixelSize, const QColor &color);
// The same for a list row's label, which lays its text out once for each text it is given.
QLabel *cellLabel(QWidget *parent, int pixelSize, const QColor &color);

} // namespace View
