/*
 * Inspects live widgets and returns one line for each fault, so an empty list means that none was
 * found. Alerts and empty states are looked up in the whole window, while the label checks cover
 * only the labels below the given widget. Those labels are first narrowed to visible plain text,
 * which is then measured against its own label and compared with its neighbours. The widgets need
 * to be shown and laid out beforehand, as the checks rely on visibility and geometry.
 */
#include "support/PictureCheck.h"

#include "app/base/NVEmptyView.h"
#include "app/shared/GenericAlert.h"
#include "platform/views/AlertView.h"
#include "platform/views/ElidingLabel.h"

#include <QLabel>
#include <QStyle>
#include <QTextDocument>

namespace PictureCheckScope {

// The alerts up on the widget's window: platform alerts and the app's own dialogs.
QList<QWidget *> shownAlerts(QWidget *window)
{
    QList<QWidget *> alerts;
    for (AlertView *alert : window->findChildren<AlertView *>()) {
        if (alert->isVisible())
            alerts.append(alert);
    }
    for (GenericAlert *alert : window->findChildren<GenericAlert *>()) {
        if (alert->isVisible())
            alerts.append(alert);
    }
    return alerts;
}

QStringList textsOf(const QWidget *view)
{
    QStringList texts;
    for (const QLabel *label : view->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}

// Where the label's text is drawn inside it, in its parent's coordinates; empty for a label without text.
QRect textRect(const QLabel *label)
{
    // Measures the text with the label's own alignment and wrapping, places that size inside the
    // contents, then moves it by the label's position. In a label at (10, 20), text drawn from (0,
    // 5) starts at (10, 25) in the parent.
    const QRect room = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QSize size = label->fontMetrics().boundingRect(room, flags, label->text()).size();
    return QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, room).translated(label->pos());
}

// A label that shows its text as given: not elided on purpose, not rich text, not a picture.
bool showsPlainText(const QLabel *label)
{
    // Automatic format counts as plain only when Qt would not take the text for rich text, because
    // font metrics would measure the markup as if it were words.
    const bool plain = label->textFormat() == Qt::PlainText
        || (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
    return label->isVisible() && !label->text().trimmed().isEmpty() && !qobject_cast<const ElidingLabel *>(label)
        && plain && label->pixmap().isNull();
}

} // namespace PictureCheckScope

namespace PictureCheck {

using namespace PictureCheckScope;

QStringList faults(QWidget *widget)
{
    QStringList found;
    const QList<QWidget *> alerts = shownAlerts(widget->window());
    if (alerts.size() > 1)
        found.append(QStringLiteral("%1 alerts are up").arg(alerts.size()));
    QStringList alertTexts;
    for (QWidget *alert : alerts)
        alertTexts.append(textsOf(alert));
    for (NVEmptyView *empty : widget->window()->findChildren<NVEmptyView *>()) {
        const QString said = empty->emptyLabel()->text();
        // The texts must be equal as a whole; an alert that merely contains the empty state's
        // words is not reported.
        if (empty->isVisible() && !said.isEmpty() && alertTexts.contains(said))
            found.append(QStringLiteral("told twice, in the empty state and in an alert: \"%1\"").arg(said));
    }

    QList<QLabel *> labels = widget->findChildren<QLabel *>();
    labels.erase(std::remove_if(labels.begin(), labels.end(), [](QLabel *label) { return !showsPlainText(label); }),
                 labels.end());
    for (QLabel *label : std::as_const(labels)) {
        const QRect room = label->contentsRect();
        // Wrapped text can only fail in height. heightForWidth includes the margins, so they are
        // taken off before comparing with the contents: with a label 40 high, contents 36 high and
        // 52 asked for, the text needs 48. Other labels are measured as one single line.
        const QSize needed = label->wordWrap()
            ? QSize(room.width(), label->heightForWidth(label->width()) - (label->height() - room.height()))
            : label->fontMetrics().size(Qt::TextSingleLine, label->text());
        // One pixel of excess is let through: a text 101 wide passes in a room of 100, and 102 is
        // reported.
        if (needed.width() > room.width() + 1 || needed.height() > room.height() + 1)
            found.append(QStringLiteral("text cut: \"%1\" needs %2x%3 in %4x%5")
                             .arg(label->text())
                             .arg(needed.width())
                             .arg(needed.height())
                             .arg(room.width())
                             .arg(room.height()));
    }
    for (int i = 0; i < labels.size(); ++i) {
        // Starting after i compares each pair once and no label with itself.
        for (int j = i + 1; j < labels.size(); ++j) {
            QLabel *first = labels[i];
            QLabel *second = labels[j];
            // Text rectangles are in parent coordinates, so only labels of the same parent can be
            // compared. Using the text and not the label's box lets two boxes overlap as long as
            // their words stay apart.
            if (first->parentWidget() == second->parentWidget() && textRect(first).intersects(textRect(second)))
                found.append(
                    QStringLiteral("texts over each other: \"%1\" and \"%2\"").arg(first->text(), second->text()));
        }
    }
    return found;
}

} // namespace PictureCheck
