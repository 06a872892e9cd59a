#pragma once

#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class TableView;

// The strip of section titles beside a table ("A" to "Z", "#"): a press on an entry, or a drag along the strip,
// scrolls the table to the section of the same position. It hides itself while it has no titles.
class SectionIndexView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int width = 20;

    explicit SectionIndexView(QWidget *parent = nullptr);

    void setTableView(TableView *tableView) { m_tableView = tableView; }
    QStringList titles() const { return m_titles; }
    void setTitles(const QStringList &titles);
    void setIndexColor(const QColor &color);
    void setIndexBackgroundColor(const QColor &color);

    // The entry drawn at the point, or -1.
    int entryAt(const QPoint &point) const;
    // The middle of the entry, for taps.
    QPoint entryCenter(int entry) const;

Q_SIGNALS:
    // An entry was pressed or reached by a drag; the table has already scrolled.
    void entrySelected(int entry);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void select(const QPoint &point);
    // The entries share the strip's height, each at most a line of the font high, centred.
    int entryHeight() const;
    int top() const;

    QPointer<TableView> m_tableView;
    QStringList m_titles;
    QColor m_color = Qt::black;
    QColor m_background = Qt::transparent;
    int m_lastEntry = -1;
};
