/*
 * Looks for the label with a field's refusal words and judges its place by geometry. saidBy goes
 * from finding the label to its distance, its wholeness and what it covers, and returns the first
 * problem met; shows stops at finding it.
 */
#include "support/RefusalCheck.h"

#include <QLabel>
#include <QRect>
#include <QTest>

namespace {

// How far from the field its words may show: a counter's line may lie between them.
constexpr int refusalCheckReach = 24;

QLabel *labelSaying(QWidget *editor, const QString &fieldName)
{
    const QString words = QStringLiteral("O campo «%1» tem caracteres que não são aceites.").arg(fieldName);
    for (QLabel *label : editor->window()->findChildren<QLabel *>()) {
        if (label->isVisible() && label->text() == words)
            return label;
    }
    return nullptr;
}

// The field and its words may have different parents, so both are brought into window coordinates
// before they are compared.
QRect inWindow(const QWidget *widget)
{
    return QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
}

} // namespace

void RefusalCheck::typedAndPasted()
{
    QTest::addColumn<bool>("pasted");
    QTest::newRow("typed") << false;
    QTest::newRow("pasted") << true;
}

QString RefusalCheck::family()
{
    // Three emoji joined by two U+200D: five code points, but eight UTF-16 units in the QString.
    return QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
}

QString RefusalCheck::saidBy(QWidget *editor, const QString &fieldName)
{
    QLabel *note = labelSaying(editor, fieldName);
    if (!note)
        return QStringLiteral("the field's words do not show");
    const QRect field = inWindow(editor);
    const QRect said = inWindow(note);
    // With the field's bottom at 99, words starting from 100 to 123 count as under it. The test
    // above mirrors this, and the next condition also asks for some horizontal overlap.
    const bool under = said.top() > field.bottom() && said.top() <= field.bottom() + refusalCheckReach;
    const bool above = said.bottom() < field.top() && said.bottom() >= field.top() - refusalCheckReach;
    if ((!under && !above) || said.left() > field.right() || said.right() < field.left())
        return QStringLiteral("the words show away from the field");
    // The words are cut when wrapping them at the label's width needs more height than it has, or
    // when the label reaches outside its parent.
    if (note->heightForWidth(note->width()) > note->height()
        || !note->parentWidget()->rect().contains(note->geometry()))
        return QStringLiteral("the words do not show whole");
    // Only visible siblings are compared, by their whole boxes, so an overlap with a sibling's
    // blank area counts too.
    for (QWidget *other : note->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != note && other->isVisible() && other->geometry().intersects(note->geometry()))
            return QStringLiteral("the words cover a %1").arg(QString::fromLatin1(other->metaObject()->className()));
    }
    return {};
}

bool RefusalCheck::shows(QWidget *editor, const QString &fieldName)
{
    return labelSaying(editor, fieldName) != nullptr;
}
