/*
 * Holds text as a list of runs in the order they were appended, each with an optional colour and
 * font, and writes them into a document at a cursor.
 */
#include "platform/views/AttributedString.h"

#include <QTextCharFormat>
#include <QTextCursor>

void AttributedString::append(const QString &text, std::optional<QColor> color, std::optional<QFont> font)
{
    if (!text.isEmpty())
        m_runs.append({text, std::move(color), std::move(font)});
}

QString AttributedString::string() const
{
    QString text;
    for (const Run &run : m_runs)
        text += run.text;
    return text;
}

void AttributedString::insertInto(QTextCursor &cursor) const
{
    // Read once, before the first insert: taken from the cursor each time, it would carry one
    // run's colour over to the next.
    const QTextCharFormat base = cursor.charFormat();
    for (const Run &run : m_runs) {
        QTextCharFormat format = base;
        // Only properties set explicitly on the run's font replace those of the base format.
        if (run.font)
            format.setFont(*run.font, QTextCharFormat::FontPropertiesSpecifiedOnly);
        if (run.color)
            format.setForeground(*run.color);
        // insertText keeps the characters as they are: no markup is read.
        cursor.insertText(run.text, format);
    }
}
