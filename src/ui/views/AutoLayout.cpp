/*
 * Turns simple layouts into visual format strings, such as "H:|-0-[b0]-0-|", and passes them with
 * their metrics and views to VisualFormat. For a row or column, layoutItems picks the style, the
 * matching InSuperView method fills the metrics, and layoutRow adds the constraints along the main
 * axis and then across it. Views are known in the strings by position, as b0, b1 and so on. The
 * key constants serve both as map keys and as words in the strings, so each word a string uses
 * needs an entry in its metrics. The single-view methods fill a template once per axis instead.
 */
#include "ui/views/AutoLayout.h"

#include "platform/views/View.h"
#include "platform/views/VisualFormat.h"

#include <QAbstractScrollArea>
#include <QLayout>
#include <QWidget>

namespace {

// Any value other than Row counts as a column, in the helpers and string builders alike.
bool isColumn(quint64 direction)
{
    return direction != AutoLayout::Row;
}

// The bar is the superview's leading edge, so the builders append straight after it.
QString prefixFor(quint64 direction)
{
    return isColumn(direction) ? QStringLiteral("V:|") : QStringLiteral("H:|");
}

QString spacingKeyFor(quint64 direction)
{
    return isColumn(direction) ? AutoLayout::verticalSpacingKey : AutoLayout::horizontalSpacingKey;
}

// The name of the view at the position: b0, b1, ...
QString name(qint32 position)
{
    // Has to match between dictionaryWithViewArray and the string builders, which both count from
    // 0.
    return u'b' + QString::number(position);
}

// Maps -1, 0 and 1 to at most, exactly and at least the size metric. Other values give no
// predicate, which leaves the view's size open.
QString predicateFor(qint64 relation, quint64 direction)
{
    const QString key = isColumn(direction) ? AutoLayout::heightKey : AutoLayout::widthKey;
    switch (relation) {
    case -1:
        return QStringLiteral("(<=%1)").arg(key);
    case 0:
        return QStringLiteral("(==%1)").arg(key);
    case 1:
        return QStringLiteral("(>=%1)").arg(key);
    }
    return QString();
}

void add(QWidget *superview, const QString &format, const QVariantMap &metrics, const AutoLayout::ViewDictionary &views)
{
    VisualFormat::addConstraints(superview, format, metrics, views);
}

// The spacings as floating-point metrics, plus what the kind of row adds.
QVariantMap rowMetrics(double horizontalSpacing, double verticalSpacing)
{
    // Doubles keep fractions here, unlike metricsDictionaryWithDirection, which cuts them to whole
    // numbers.
    return {{AutoLayout::horizontalSpacingKey, horizontalSpacing}, {AutoLayout::verticalSpacingKey, verticalSpacing}};
}

// The callback sets the order and sizes along the main axis. The second step stretches each view
// across the other axis, so together they fix both dimensions.
void layoutRow(QWidget *superview, const QList<QWidget *> &views, const QVariantMap &metrics, quint64 direction,
               void (*mainAxis)(QWidget *, const AutoLayout::ViewDictionary &, const QVariantMap &, quint64))
{
    const AutoLayout::ViewDictionary dictionary = AutoLayout::dictionaryWithViewArray(views);
    // The direction is reduced to exactly Column or Row, because layoutForSingleRowCollumnsInView
    // compares with Column and would take an unknown value for a row.
    mainAxis(superview, dictionary, metrics, isColumn(direction) ? AutoLayout::Column : AutoLayout::Row);
    AutoLayout::layoutForSingleRowCollumnsInView(superview, dictionary, metrics,
                                                 isColumn(direction) ? AutoLayout::Row : AutoLayout::Column);
}

// The single-view operations: the vertical line, then the horizontal one.
void layoutSingle(QWidget *view, QWidget *superview, const QString &verticalTemplate, double horizontalSpacing,
                  double verticalSpacing, double width, double height)
{
    // Without a view or a superview there is nothing to constrain, so the public single-view
    // methods accept null for either.
    if (!view || !superview)
        return;
    // Spacings and sizes become whole numbers here: a spacing of 10.7 is laid out as 10.
    const QVariantMap metrics =
        AutoLayout::metricsDictionaryWithDirection(0, 0, horizontalSpacing, verticalSpacing, width, height, 0);
    const AutoLayout::ViewDictionary views{{QStringLiteral("b0"), view}};
    for (quint64 direction : {AutoLayout::Column, AutoLayout::Row}) {
        const bool vertical = isColumn(direction);
        // The template is copied because replace changes its string in place. For the vertical
        // pass, "%o:|-%s-[%v(%z)]" becomes "V:|-", the vertical spacing key, "-[b0(", the height
        // key and ")]".
        const QString line = QString(verticalTemplate)
                                 .replace(QLatin1String("%o"), vertical ? QStringLiteral("V") : QStringLiteral("H"))
                                 .replace(QLatin1String("%s"), spacingKeyFor(direction))
                                 .replace(QLatin1String("%v"), QStringLiteral("b0"))
                                 .replace(QLatin1String("%z"), vertical ? AutoLayout::heightKey : AutoLayout::widthKey);
        add(superview, line, metrics, views);
    }
}

} // namespace

// The casts drop the fraction towards zero, so 12.9 is stored as 12; layoutItems reads the values
// back by the same keys.
QVariantMap AutoLayout::metricsDictionaryWithDirection(quint64 direction, quint64 style, double horizontalSpacing,
                                                       double verticalSpacing, double width, double height, double size)
{
    return {{layoutDirectionKey, qint32(direction)},
            {layoutStyleKey, qint32(style)},
            {horizontalSpacingKey, qint32(horizontalSpacing)},
            {verticalSpacingKey, qint32(verticalSpacing)},
            {widthKey, qint32(width)},
            {heightKey, qint32(height)},
            {sizeKey, qint32(size)}};
}

// The block runs before the view is put into superview, so it must not count on that parent.
// Without a superview the view is returned as the factory made it, not shown here.
QWidget *AutoLayout::createViewOfType(const Factory &type, QWidget *superview, qint32 tag, const Customization &block)
{
    QWidget *view = type();
    View::setTag(view, tag);
    if (block)
        block(view, tag);
    if (superview) {
        // setParent hides the widget, and a child added to a visible parent is not shown by
        // itself, hence the show() after it.
        view->setParent(superview);
        view->show();
    }
    return view;
}

// Creates, places and returns the views in order. A count of 0 or less gives an empty list.
QList<QWidget *> AutoLayout::createNItems(qint32 count, const Factory &type, QWidget *superview,
                                          const QVariantMap &metrics, const Customization &block)
{
    QList<QWidget *> views;
    // Tags start at 1 but names at 0: the view tagged 1 is b0 in the format strings.
    for (qint32 tag = 1; tag <= count; ++tag)
        views.append(createViewOfType(type, superview, tag, block));
    layoutItems(views, superview, metrics);
    for (QWidget *view : std::as_const(views)) {
        for (QWidget *subview : View::subviews(view)) {
            // Applies layouts inside the new views' children now instead of at the next layout
            // event, so their geometry is current when this returns.
            if (QLayout *layout = subview->layout())
                layout->activate();
        }
    }
    return views;
}

void AutoLayout::layoutItems(const QList<QWidget *> &views, QWidget *superview, const QVariantMap &metrics)
{
    // An empty list stops here; the string builders would return an empty format for it.
    if (views.isEmpty())
        return;
    // Keys missing from the map read as 0, for the style and direction as well as for the numbers.
    const int style = metrics.value(layoutStyleKey).toInt();
    const quint64 direction = quint64(metrics.value(layoutDirectionKey).toInt());
    const float horizontal = metrics.value(horizontalSpacingKey).toFloat();
    const float vertical = metrics.value(verticalSpacingKey).toFloat();
    const float size = metrics.value(sizeKey).toFloat();
    // A style other than these three adds no constraints.
    switch (style) {
    case EqualSize:
        layoutEqualSizedViewsInSuperView(superview, views, horizontal, vertical, direction);
        break;
    case FixedSize:
        layoutFixedSizedViewsInSuperView(superview, views, horizontal, vertical, size, direction);
        break;
    case CenteredFixedSize:
        layoutCenteredFixedSizeViewsInSuperView(superview, views, horizontal, vertical, size, direction);
        break;
    }
}

// The position in the list becomes the name, and so the place in the row. The main-axis methods
// use only the dictionary's size and these names, so its iteration order does not matter.
AutoLayout::ViewDictionary AutoLayout::dictionaryWithViewArray(const QList<QWidget *> &views)
{
    ViewDictionary dictionary;
    for (qsizetype i = 0; i < views.size(); ++i)
        dictionary.insert(name(qint32(i)), views[i]);
    return dictionary;
}

void AutoLayout::layoutSubview(QWidget *view, QWidget *fillingSuperView)
{
    // The template has literal zeros and no metric words, so the zeros passed after it have no
    // effect.
    layoutSingle(view, fillingSuperView, QStringLiteral("%o:|-0-[%v]-0-|"), 0, 0, 0, 0);
}

void AutoLayout::layoutSubviewAt(QWidget *view, QWidget *inSuperView, double leftSpacing, double topSpacing,
                                 double width, double height)
{
    // No closing bar: the view hangs on the left and top edges and keeps its size when the
    // superview grows.
    layoutSingle(view, inSuperView, QStringLiteral("%o:|-%s-[%v(%z)]"), leftSpacing, topSpacing, width, height);
}

void AutoLayout::layoutSubview(QWidget *view, QWidget *inSuperView, double horizontalSpacing, double verticalSpacing)
{
    // Pinned to both edges without a size, so the view's size follows from the superview's.
    layoutSingle(view, inSuperView, QStringLiteral("%o:|-%s-[%v]-%s-|"), horizontalSpacing, verticalSpacing, 0, 0);
}

void AutoLayout::layoutSubview(QWidget *view, QWidget *inSuperView, double horizontalSpacing, double verticalSpacing,
                               double width, double height)
{
    // Asks for both margins and a size, which fits exactly only if the superview has the matching
    // length: width 100 with spacing 10 needs 120.
    layoutSingle(view, inSuperView, QStringLiteral("%o:|-%s-[%v(%z)]-%s-|"), horizontalSpacing, verticalSpacing, width,
                 height);
}

void AutoLayout::layoutEqualSizedViewsInSuperView(QWidget *superview, const QList<QWidget *> &views,
                                                  double horizontalSpacing, double verticalSpacing, quint64 direction)
{
    // The function passed here decides the main axis; layoutRow does the rest in the same way for
    // the four kinds of row.
    layoutRow(superview, views, rowMetrics(horizontalSpacing, verticalSpacing), direction,
              &layoutEqualSizedViewsInView);
}

void AutoLayout::layoutFixedSizedViewsInSuperView(QWidget *superview, const QList<QWidget *> &views,
                                                  double horizontalSpacing, double verticalSpacing, double size,
                                                  quint64 direction)
{
    QVariantMap metrics = rowMetrics(horizontalSpacing, verticalSpacing);
    // The size is stored under the key that predicateFor writes for the same direction, so the two
    // choices must stay in step.
    metrics.insert(isColumn(direction) ? heightKey : widthKey, size);
    layoutRow(superview, views, metrics, direction, &layoutFixedSizeViewsInView);
}

void AutoLayout::layoutCenteredFixedSizeViewsInSuperView(QWidget *superview, const QList<QWidget *> &views,
                                                         double horizontalSpacing, double verticalSpacing, double size,
                                                         quint64 direction)
{
    QVariantMap metrics = rowMetrics(horizontalSpacing, verticalSpacing);
    const bool column = isColumn(direction);
    metrics.insert(column ? heightKey : widthKey, size);
    // Uses the superview's size at this moment, so it should already have its final size; the
    // margin is a fixed number afterwards.
    const double extent = column ? superview->height() : superview->width();
    const double spacing = column ? verticalSpacing : horizontalSpacing;
    const double count = double(views.size());
    // Half of what the views and the gaps leave over: 3 views of 80 with spacing 10 in a width of
    // 320 give (320 - 20 - 240) / 2 = 30. If they do not fit, the margin is 0, not negative.
    metrics.insert(centerSpacingKey, qMax(0.0, (extent - spacing * (count - 1) - count * size) / 2));
    layoutRow(superview, views, metrics, direction, &layoutCenteredFixedSizeViewsInView);
}

void AutoLayout::layoutVariableSizeViewsInSuperView(QWidget *superview, const QList<QWidget *> &views,
                                                    double horizontalSpacing, double verticalSpacing,
                                                    const QList<double> &sizes, quint64 direction)
{
    QVariantMap metrics = rowMetrics(horizontalSpacing, verticalSpacing);
    const QString letter = isColumn(direction) ? QStringLiteral("h") : QStringLiteral("w");
    // Stores h0, h1, ... or w0, w1, ... as variableSizeVisualStringFor names them. Each view needs
    // a size at its own index; further sizes are not referred to.
    for (qsizetype i = 0; i < sizes.size(); ++i)
        metrics.insert(letter + QString::number(i), sizes[i]);
    layoutRow(superview, views, metrics, direction, &layoutVariableSizeViewsInView);
}

void AutoLayout::layoutEqualSizedViewsInView(QWidget *superview, const ViewDictionary &views,
                                             const QVariantMap &metrics, quint64 direction)
{
    add(superview, equalSizedVisualStringFor(qint32(views.size()), direction), metrics, views);
}

void AutoLayout::layoutFixedSizeViewsInView(QWidget *superview, const ViewDictionary &views, const QVariantMap &metrics,
                                            quint64 direction)
{
    // Relation 0 asks for exactly the size in the metrics.
    add(superview, sizeVisualStringFor(qint32(views.size()), 0, direction), metrics, views);
}

void AutoLayout::layoutCenteredFixedSizeViewsInView(QWidget *superview, const ViewDictionary &views,
                                                    const QVariantMap &metrics, quint64 direction)
{
    add(superview, sizeCenteredVisualStringFor(qint32(views.size()), 0, direction), metrics, views);
}

void AutoLayout::layoutVariableSizeViewsInView(QWidget *superview, const ViewDictionary &views,
                                               const QVariantMap &metrics, quint64 direction)
{
    // The string names one size metric per view, so the metrics must already hold them all for
    // this direction.
    add(superview, variableSizeVisualStringFor(qint32(views.size()), direction), metrics, views);
}

// Gives each view its own line from edge to edge with the spacing at both ends. The direction here
// is the cross axis, the opposite of the one the views follow each other in.
void AutoLayout::layoutForSingleRowCollumnsInView(QWidget *superview, const ViewDictionary &columns,
                                                  const QVariantMap &metrics, quint64 direction)
{
    const bool down = direction == Column;
    const QString key = down ? verticalSpacingKey : horizontalSpacingKey;
    const QString orientation = down ? QStringLiteral("V") : QStringLiteral("H");
    // In a scroll area the content's length is not fixed by the visible edges, so the views get an
    // explicit length there.
    const bool scrolls = qobject_cast<QAbstractScrollArea *>(superview) != nullptr;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        QString line;
        if (scrolls) {
            // The present size less both margins: 320 with spacing 10 gives 300. It is written
            // into the string as a number and does not follow later resizing.
            const double extent = down ? superview->height() : superview->width();
            const double length = extent - 2.0 * double(metrics.value(key).toFloat());
            // "%f" writes plain decimals without an exponent, and asprintf keeps the point as
            // separator in any locale.
            line = QStringLiteral("%1:|-%2-[%3(%4)]-%2-|")
                       .arg(orientation, key, it.key(), QString::asprintf("%f", length));
        } else {
            line = QStringLiteral("%1:|-%2-[%3]-%2-|").arg(orientation, key, it.key());
        }
        add(superview, line, metrics, {{it.key(), it.value()}});
    }
}

// Each view is tied to the size of the next, which makes them all equal. Three views give
// [b0(b1)], [b1(b2)] and [b2], with spacing between them and none at the outer ends.
QString AutoLayout::equalSizedVisualStringFor(qint32 count, quint64 direction)
{
    if (count < 1)
        return QString();
    QString line = prefixFor(direction);
    if (count == 1)
        return line + QStringLiteral("-0-[b0]-0-|");
    const QString spacing = spacingKeyFor(direction);
    line += QStringLiteral("-0-[b0(b1)]");
    // Adds the middle views only; for two views it does not run, and the last line adds b1.
    for (qint32 i = 2; i <= count - 1; ++i)
        line += u'-' + spacing + QLatin1String("-[") + name(i - 1) + u'(' + name(i) + QLatin1String(")]");
    return line + u'-' + spacing + QLatin1String("-[") + name(count - 1) + QLatin1String("]-0-|");
}

// Puts the spacing at both outer ends as well as between the views, and the size predicate on each
// of them.
QString AutoLayout::sizeVisualStringFor(qint32 count, qint64 relation, quint64 direction)
{
    if (count < 1)
        return QString();
    QString line = prefixFor(direction);
    // A single view fills the whole line, without the spacing or the predicate.
    if (count == 1)
        return line + QStringLiteral("-0-[b0]-0-|");
    const QString spacing = spacingKeyFor(direction);
    const QString predicate = predicateFor(relation, direction);
    for (qint32 i = 0; i <= count - 2; ++i)
        line += u'-' + spacing + QLatin1String("-[") + name(i) + predicate + u']';
    return line + u'-' + spacing + QLatin1String("-[") + name(count - 1) + predicate + QLatin1String("]-") + spacing
        + QLatin1String("-|");
}

// Like sizeVisualStringFor, but with the computed margin at both ends, and a single view keeps its
// predicate and is centred too.
QString AutoLayout::sizeCenteredVisualStringFor(qint32 count, qint64 relation, quint64 direction)
{
    if (count < 1)
        return QString();
    QString line = prefixFor(direction);
    const QString predicate = predicateFor(relation, direction);
    // The word centerSpacing is written out here and has to equal centerSpacingKey, under which
    // the margin is stored.
    if (count == 1)
        return line + QLatin1String("-centerSpacing-[b0") + predicate + QLatin1String("]-centerSpacing-|");
    const QString spacing = spacingKeyFor(direction);
    line += QLatin1String("-centerSpacing-[b0") + predicate + u']';
    for (qint32 i = 2; i <= count - 1; ++i)
        line += u'-' + spacing + QLatin1String("-[") + name(i - 1) + predicate + u']';
    return line + u'-' + spacing + QLatin1String("-[") + name(count - 1) + predicate
        + QLatin1String("]-centerSpacing-|");
}

// Two views in a row give [b0(w0)] and [b1(w1)], with the spacing before, between and after them;
// a column uses h0 and h1.
QString AutoLayout::variableSizeVisualStringFor(qint32 count, quint64 direction)
{
    if (count < 1)
        return QString();
    QString line = prefixFor(direction);
    const QString spacing = spacingKeyFor(direction);
    const QString letter = isColumn(direction) ? QStringLiteral("h") : QStringLiteral("w");
    auto sized = [&letter](qint32 i) { return name(i) + u'(' + letter + QString::number(i) + u')'; };
    if (count == 1)
        return line + u'-' + spacing + QLatin1String("-[") + sized(0) + QLatin1String("]-") + spacing
            + QLatin1String("-|");
    for (qint32 i = 0; i <= count - 2; ++i)
        line += u'-' + spacing + QLatin1String("-[") + sized(i) + u']';
    return line + u'-' + spacing + QLatin1String("-[") + sized(count - 1) + QLatin1String("]-") + spacing
        + QLatin1String("-|");
}

void AutoLayout::removeAllSubviews(QWidget *view)
{
    for (QWidget *subview : View::subviews(view)) {
        // Detached now, so the view is bare on return, while the deletion waits for the event loop
        // and pending calls in a subview can finish.
        View::removeFromSuperview(subview);
        subview->deleteLater();
    }
}

void AutoLayout::removeAllConstraints(QWidget *view)
{
    VisualFormat::removeConstraints(view);
}

// The lowest bottom edge, not a sum of heights: subviews at y 10 with height 40 and y 60 with
// height 30 give 90. Without subviews it is 0. It reads current geometry, so lay the subviews out
// first.
float AutoLayout::getSubviewsHeight(const QWidget *view)
{
    float bottom = 0;
    for (const QWidget *subview : View::subviews(view))
        bottom = qMax(bottom, float(subview->geometry().y() + subview->geometry().height()));
    return bottom;
}
