/*
 * Turns format strings into a grid layout on a superview. Each accepted line is kept in a store
 * object that is a child of the superview, and each addition rebuilds the whole grid from the
 * stored lines. Horizontal lines become columns and vertical lines become rows, with gaps and free
 * ends as cells that hold no view, and a view goes where its column and row cross. Parsing comes
 * first, so a line that cannot be read changes neither the store nor the grid.
 */
#include "platform/views/VisualFormat.h"

#include "platform/LogCategories.h"

#include <QGridLayout>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

namespace {

// The platform's standard space between a view and its neighbour.
constexpr qreal standardSpacing = 8.0;
// These object names are how later calls find the store and tell the grid made here from a layout
// that someone else set.
const char *const storeName = "VisualFormatConstraints";
const char *const layoutName = "VisualFormatLayout";

enum class Relation { Equal, LessOrEqual, GreaterOrEqual };

// Either a number with a relation or, when sameAs is set, a tie to another view; in that case
// relation and value are not used.
struct Size
{
    Relation relation = Relation::Equal;
    qreal value = 0.0;
    QPointer<QWidget> sameAs;
};

// The pointer turns null when the view is deleted, and addConstraints then drops the line that
// holds it.
struct Item
{
    QPointer<QWidget> view;
    QList<Size> sizes;
};

// There is one more gap than there are items, so gaps[i] lies before items[i]. "H:|-8-[a]-10-[b]|"
// gives the gaps 8, 10 and 0.
struct Line
{
    QString format;
    Qt::Orientation orientation = Qt::Horizontal;
    bool leadingEdge = false;
    bool trailingEdge = false;
    QList<qreal> gaps; // before the first view, between the views, after the last
    QList<Item> items;
};

// The lines of one superview, kept on it.
class Store : public QObject
{
public:
    using QObject::QObject;
    QList<Line> lines;
};

// Reads one line from left to right, with one method for each part of the grammar. m_pos only
// moves forward, and an empty optional from any part rejects the whole line, so no partial line
// gets out. An instance is good for one parse, as the position is not reset.
class Parser
{
public:
    Parser(const QString &format, const QVariantMap &metrics, const QMap<QString, QWidget *> &views)
        : m_text(format),
          m_metrics(metrics),
          m_views(views)
    {
    }

    std::optional<Line> parse()
    {
        Line line;
        line.format = m_text;
        // Without a prefix the line is horizontal and reading starts at the first character.
        if (m_text.startsWith(QLatin1String("H:")) || m_text.startsWith(QLatin1String("V:"))) {
            line.orientation = m_text.at(0) == QLatin1Char('V') ? Qt::Vertical : Qt::Horizontal;
            m_pos = 2;
        }
        line.gaps.append(0.0);
        if (accept(QLatin1Char('|'))) {
            line.leadingEdge = true;
            const auto gap = connection();
            if (!gap)
                return std::nullopt;
            line.gaps[0] = *gap;
        }
        for (;;) {
            const auto item = view();
            if (!item)
                return std::nullopt;
            line.items.append(*item);
            const auto gap = connection();
            if (!gap)
                return std::nullopt;
            line.gaps.append(*gap);
            if (accept(QLatin1Char('|'))) {
                line.trailingEdge = true;
                break;
            }
            // The text may end without an edge. The last connection then has nothing to reach and
            // counts as 0, so "[a]-8-" reads like "[a]".
            if (atEnd()) {
                line.gaps.last() = 0.0;
                break;
            }
        }
        // Text left over after the closing edge, as in "|[a]|x", rejects the line.
        if (!atEnd())
            return std::nullopt;
        return line;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    // Past the end this gives a null character, so accept() fails there instead of reading out of
    // range.
    QChar peek() const { return atEnd() ? QChar() : m_text.at(m_pos); }
    bool accept(QChar c)
    {
        if (peek() != c)
            return false;
        ++m_pos;
        return true;
    }

    QString token()
    {
        const qsizetype start = m_pos;
        // The dot lets decimals such as 0.5 through as one token. The result may be empty, which
        // the callers have to handle.
        while (!atEnd() && (peek().isLetterOrNumber() || peek() == QLatin1Char('_') || peek() == QLatin1Char('.')))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    std::optional<qreal> constant(const QString &name) const
    {
        // A name that reads as a number is taken as one before the metrics are searched.
        bool number = false;
        const qreal value = name.toDouble(&number);
        if (number)
            return value;
        if (m_metrics.contains(name))
            return m_metrics.value(name).toDouble();
        return std::nullopt;
    }

    // One size: an optional relation, a number, metric or view name, an optional priority (not used here).
    std::optional<Size> predicate()
    {
        Size size;
        if (m_text.mid(m_pos, 2) == QLatin1String("<=")) {
            size.relation = Relation::LessOrEqual;
            m_pos += 2;
        } else if (m_text.mid(m_pos, 2) == QLatin1String(">=")) {
            size.relation = Relation::GreaterOrEqual;
            m_pos += 2;
        } else if (m_text.mid(m_pos, 2) == QLatin1String("==")) {
            m_pos += 2;
        }
        // The sign is not a token character, so it is read apart. A signed name is never looked up
        // as a view.
        const bool negative = accept(QLatin1Char('-'));
        const QString name = token();
        // The priority is consumed and dropped: "100@750" gives 100.
        if (accept(QLatin1Char('@')))
            token();
        if (name.isEmpty())
            return std::nullopt;
        // View names come before numbers and metrics, so a view hides a metric of the same name.
        if (!negative && m_views.contains(name)) {
            size.sameAs = m_views.value(name);
            return size;
        }
        const auto value = constant(name);
        if (!value)
            return std::nullopt;
        size.value = negative ? -*value : *value;
        return size;
    }

    std::optional<QList<Size>> predicates()
    {
        QList<Size> sizes;
        do {
            const auto size = predicate();
            if (!size)
                return std::nullopt;
            sizes.append(*size);
        } while (accept(QLatin1Char(',')));
        if (!accept(QLatin1Char(')')))
            return std::nullopt;
        return sizes;
    }

    std::optional<Item> view()
    {
        if (!accept(QLatin1Char('[')))
            return std::nullopt;
        const QString name = token();
        // A name that maps to a null widget is rejected like an unknown one, so each item starts
        // with a real view.
        if (!m_views.contains(name) || !m_views.value(name))
            return std::nullopt;
        Item item;
        item.view = m_views.value(name);
        if (accept(QLatin1Char('('))) {
            const auto sizes = predicates();
            if (!sizes)
                return std::nullopt;
            item.sizes = *sizes;
        }
        if (!accept(QLatin1Char(']')))
            return std::nullopt;
        return item;
    }

    // Nothing is 0, "-" alone the standard space, "-x-" the space x.
    std::optional<qreal> connection()
    {
        if (!accept(QLatin1Char('-')))
            return 0.0;
        // A dash directly before a view or an edge is complete in itself; other forms need a
        // closing dash, checked below.
        if (peek() == QLatin1Char('[') || peek() == QLatin1Char('|'))
            return standardSpacing;
        std::optional<qreal> gap;
        if (accept(QLatin1Char('('))) {
            const auto sizes = predicates();
            // Only the first size in the parentheses becomes the gap, and its relation is dropped:
            // "-(>=8)-" gives 8. A view name cannot serve as a gap.
            if (sizes && !sizes->isEmpty() && !sizes->first().sameAs)
                gap = sizes->first().value;
        } else {
            gap = constant(token());
        }
        if (!gap || !accept(QLatin1Char('-')))
            return std::nullopt;
        return gap;
    }

    QString m_text;
    QVariantMap m_metrics;
    QMap<QString, QWidget *> m_views;
    qsizetype m_pos = 0;
};

// One axis of the grid: its cells in order and the cell of each view.
struct Axis
{
    enum class Kind { Gap, View, Space };
    struct Cell
    {
        Kind kind;
        qreal size = 0.0;
        int stretch = 0;
    };
    QList<Cell> cells;
    // Filled from the line that places several views. A view not found here falls back to the
    // shared cell, and -1 there means no place on this axis.
    QHash<QWidget *, int> cellOf;
    int shared = -1; // the cell of views placed by lines of their own
};

// Only an equal numeric size counts; limits and ties to another view leave the size open.
bool isFixed(const Item &item)
{
    for (const Size &size : item.sizes) {
        if (!size.sameAs && size.relation == Relation::Equal)
            return true;
    }
    return false;
}

// The views of the line that are of one size with another view.
QSet<QWidget *> sameSizeViews(const Line &line)
{
    // Both sides of a tie go in, so "[a(b)]" yields a and b, and cellsOf gives each of them the
    // same stretch.
    QSet<QWidget *> views;
    for (const Item &item : line.items) {
        for (const Size &size : item.sizes) {
            if (size.sameAs) {
                views.insert(item.view);
                views.insert(size.sameAs);
            }
        }
    }
    return views;
}

void setPolicy(QWidget *view, Qt::Orientation orientation, QSizePolicy::Policy policy)
{
    // The policy is copied and written back whole, which leaves the other axis as it was.
    QSizePolicy sizePolicy = view->sizePolicy();
    if (orientation == Qt::Horizontal)
        sizePolicy.setHorizontalPolicy(policy);
    else
        sizePolicy.setVerticalPolicy(policy);
    view->setSizePolicy(sizePolicy);
}

void applyPredicates(const Item &item, Qt::Orientation orientation)
{
    QWidget *view = item.view;
    const bool horizontal = orientation == Qt::Horizontal;
    for (const Size &size : item.sizes) {
        if (size.sameAs)
            continue;
        // Widget sizes are whole and not negative: 12.6 becomes 13 and -5 becomes 0. Several sizes
        // add up, so "(>=50,<=100)" sets both a minimum and a maximum.
        const int value = qMax(0, qRound(size.value));
        switch (size.relation) {
        case Relation::Equal:
            horizontal ? view->setFixedWidth(value) : view->setFixedHeight(value);
            break;
        case Relation::LessOrEqual:
            horizontal ? view->setMaximumWidth(value) : view->setMaximumHeight(value);
            break;
        case Relation::GreaterOrEqual:
            horizontal ? view->setMinimumWidth(value) : view->setMinimumHeight(value);
            break;
        }
    }
}

// The sizes a line gives its views. A view alone between two edges fills the room between them, and views of
// one size take no size of their own, whatever their size policies say.
void applySizes(const Line &line)
{
    const bool alone = line.items.size() == 1 && line.leadingEdge && line.trailingEdge;
    const QSet<QWidget *> sameSize = sameSizeViews(line);
    for (const Item &item : line.items) {
        if (!item.view)
            continue;
        // Ignored makes the layout disregard the size hint, so the cell decides the size. Limits
        // from the predicates are set afterwards and still hold.
        if ((alone && !isFixed(item)) || sameSize.contains(item.view))
            setPolicy(item.view, line.orientation, QSizePolicy::Ignored);
        applyPredicates(item, line.orientation);
    }
}

// The cells of one line: a gap is a cell of its size, an end without an edge a cell of free room. Views of
// one size share the room alike; other views take it as their size policies let them.
QList<Axis::Cell> cellsOf(const Line &line, QList<int> *viewCells)
{
    QList<Axis::Cell> cells;
    // For "H:|-8-[a]-10-[b(a)]" the cells are gap 8, a, gap 10, b and free room, with stretches 0,
    // 1, 0, 1, 1, and viewCells receives 1 and 3.
    const QSet<QWidget *> sameSize = sameSizeViews(line);
    if (!line.leadingEdge)
        cells.append({Axis::Kind::Space, 0.0, 1});
    for (qsizetype i = 0; i < line.items.size(); ++i) {
        if (i > 0 || line.leadingEdge)
            cells.append({Axis::Kind::Gap, line.gaps[i], 0});
        viewCells->append(int(cells.size()));
        cells.append({Axis::Kind::View, 0.0, sameSize.contains(line.items[i].view) ? 1 : 0});
    }
    if (line.trailingEdge)
        cells.append({Axis::Kind::Gap, line.gaps.last(), 0});
    else
        cells.append({Axis::Kind::Space, 0.0, 1});
    return cells;
}

// Called for lines of one view, which all share one cell: the edges, gaps and fixedness must
// agree, but two fixed views may differ in size.
bool sameShape(const Line &a, const Line &b)
{
    return a.leadingEdge == b.leadingEdge && a.trailingEdge == b.trailingEdge && a.gaps == b.gaps
        && isFixed(a.items.first()) == isFixed(b.items.first());
}

Axis axisOf(const QList<Line> &all, Qt::Orientation orientation)
{
    Axis axis;
    // These pointers lead into the caller's list, which must stay unchanged while they are in use.
    QList<const Line *> lines;
    for (const Line &line : all) {
        if (line.orientation == orientation)
            lines.append(&line);
    }
    // With no line on this axis, a single stretching cell is shared, so the views take the full
    // extent.
    if (lines.isEmpty()) {
        axis.cells.append({Axis::Kind::View, 0.0, 1});
        axis.shared = 0;
        return axis;
    }
    const Line *row = nullptr;
    const Line *single = nullptr;
    // The first line of several views and the first line of one view are kept as models. Later
    // ones that do not fit are logged and do not change the cells.
    for (const Line *line : std::as_const(lines)) {
        if (line->items.size() > 1) {
            if (row)
                qCWarning(lcViews, "VisualFormat: only one line may place several views along an axis: %s",
                          qPrintable(line->format));
            else
                row = line;
        } else if (!single) {
            single = line;
        } else if (!sameShape(*single, *line)) {
            qCWarning(lcViews, "VisualFormat: lines of single views along an axis must have one shape: %s",
                      qPrintable(line->format));
        }
    }
    if (row) {
        QList<int> viewCells;
        axis.cells = cellsOf(*row, &viewCells);
        for (qsizetype i = 0; i < row->items.size(); ++i)
            axis.cellOf.insert(row->items[i].view, viewCells[i]);
    }
    if (single) {
        // A line of several views wins. Shared then stays -1, so a view found only in a single
        // line gets no cell, and layOut skips it with a warning.
        if (row) {
            qCWarning(lcViews, "VisualFormat: a line of one view cannot join a line of several: %s",
                      qPrintable(single->format));
        } else {
            QList<int> viewCells;
            axis.cells = cellsOf(*single, &viewCells);
            axis.shared = viewCells.first();
        }
    }
    return axis;
}

void layOut(QWidget *superview, const QList<Line> &lines)
{
    if (QLayout *old = superview->layout()) {
        if (old->objectName() != QLatin1String(layoutName)) {
            qCWarning(lcViews, "VisualFormat: the superview has a layout of its own");
            return;
        }
        // A widget holds one layout at a time, so the old grid goes before the new one is made.
        // Deleting a layout does not delete the widgets in it.
        delete old;
    }
    if (lines.isEmpty())
        return;

    QList<Item> items;
    for (const Line &line : lines) {
        applySizes(line);
        for (const Item &item : line.items) {
            if (item.view)
                items.append(item);
        }
    }
    const Axis columns = axisOf(lines, Qt::Horizontal);
    const Axis rows = axisOf(lines, Qt::Vertical);

    auto *grid = new QGridLayout(superview);
    grid->setObjectName(QLatin1String(layoutName));
    // Margins and spacing of the style would otherwise be added to the gaps of the lines.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // The lines place the views in the superview; they do not size the superview.
    grid->setSizeConstraint(QLayout::SetNoConstraint);
    // A gap is an empty column with a minimum width and no stretch. Negative gaps end up as 0
    // here.
    for (qsizetype i = 0; i < columns.cells.size(); ++i) {
        grid->setColumnMinimumWidth(int(i), qMax(0, qRound(columns.cells[i].size)));
        grid->setColumnStretch(int(i), columns.cells[i].stretch);
    }
    for (qsizetype i = 0; i < rows.cells.size(); ++i) {
        grid->setRowMinimumHeight(int(i), qMax(0, qRound(rows.cells[i].size)));
        grid->setRowStretch(int(i), rows.cells[i].stretch);
    }
    QList<QWidget *> placed;
    for (const Item &item : std::as_const(items)) {
        QWidget *view = item.view;
        // A view named in both a horizontal and a vertical line is in the list twice but must
        // enter the grid once.
        if (placed.contains(view))
            continue;
        placed.append(view);
        // With "H:|-8-[a]-10-[b]|", "V:|[a]|" and "V:|[b]|", a gets column 1 and b column 3 from
        // cellOf, while both take the shared row 1.
        const int column = columns.cellOf.value(view, columns.shared);
        const int row = rows.cellOf.value(view, rows.shared);
        if (column < 0 || row < 0) {
            qCWarning(lcViews, "VisualFormat: a view has no place along one axis");
            continue;
        }
        grid->addWidget(view, row, column);
        view->show();
    }
    // Places the views now instead of waiting for the event loop.
    grid->activate();
}

Store *storeOf(const QWidget *superview)
{
    // Direct children only, so that the store of a nested superview is not found by mistake.
    return superview->findChild<Store *>(QLatin1String(storeName), Qt::FindDirectChildrenOnly);
}

} // namespace

bool VisualFormat::addConstraints(QWidget *superview, const QString &format, const QVariantMap &metrics,
                                  const QMap<QString, QWidget *> &views)
{
    const std::optional<Line> line = Parser(format, metrics, views).parse();
    if (!line) {
        qCWarning(lcViews, "VisualFormat: cannot read \"%s\"", qPrintable(format));
        return false;
    }
    Store *store = storeOf(superview);
    if (!store) {
        store = new Store(superview);
        store->setObjectName(QLatin1String(storeName));
    }
    // Lines go with any of their views that left the superview.
    store->lines.removeIf([superview](const Line &old) {
        // One deleted or reparented view is enough to drop its whole line, along with the sizes it
        // gave to the others.
        for (const Item &item : old.items) {
            if (!item.view || item.view->parentWidget() != superview)
                return true;
        }
        return false;
    });
    // Appended after the sweep, because the new views need not be children of the superview yet;
    // adding them to the grid reparents them.
    store->lines.append(*line);
    layOut(superview, store->lines);
    return true;
}

QStringList VisualFormat::constraints(const QWidget *superview)
{
    QStringList formats;
    if (const Store *store = storeOf(superview)) {
        for (const Line &line : store->lines)
            formats.append(line.format);
    }
    return formats;
}

void VisualFormat::removeConstraints(QWidget *superview)
{
    // Deleting null is harmless when there is no store. The name check below spares a layout not
    // made here, and sizes already set on the views remain.
    delete storeOf(superview);
    if (QLayout *layout = superview->layout(); layout && layout->objectName() == QLatin1String(layoutName))
        delete layout;
}
