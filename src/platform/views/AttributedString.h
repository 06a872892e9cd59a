#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <optional>

class QTextCursor;

// Text in runs, each with an optional colour and font; a run without them takes the label's own. Runs are
// always plain text, so server text in them is never read as markup.
class AttributedString
{
public:
    struct Run
    {
        QString text;
        std::optional<QColor> color;
        std::optional<QFont> font;

        bool operator==(const Run &other) const = default;
    };

    void append(const QString &text, std::optional<QColor> color = {}, std::optional<QFont> font = {});

    const QList<Run> &runs() const { return m_runs; }
    // The text without attributes.
    QString string() const;
    // Inserts the runs at the cursor, each with its colour and font over the cursor's own format.
    void insertInto(QTextCursor &cursor) const;

    bool operator==(const AttributedString &other) const = default;

private:
    QList<Run> m_runs;
};
