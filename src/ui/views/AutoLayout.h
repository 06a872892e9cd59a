#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <functional>

class QWidget;

// Rows and columns of sibling views, laid out by visual-format lines (platform/views/VisualFormat.h). The views
// are named b0, b1, ... by position; one line places them along the main axis and one line per view spans it
// across the other, with the spacings and sizes of a metrics dictionary. Also single views pinned in their
// superview, views made in numbers, and a few subview utilities.
namespace AutoLayout {

inline const QString layoutStyleKey = QStringLiteral("LayoutStyle");
inline const QString layoutDirectionKey = QStringLiteral("LayoutDirection");
inline const QString horizontalSpacingKey = QStringLiteral("horizontalSpacing");
inline const QString verticalSpacingKey = QStringLiteral("verticalSpacing");
inline const QString widthKey = QStringLiteral("width");
inline const QString heightKey = QStringLiteral("height");
inline const QString sizeKey = QStringLiteral("size");
inline const QString centerSpacingKey = QStringLiteral("centerSpacing");

enum Style : unsigned { EqualSize = 0, FixedSize = 1, CenteredFixedSize = 2 };
// Any direction other than 0 is a column.
enum Direction : unsigned { Row = 0, Column = 1 };

using ViewDictionary = QMap<QString, QWidget *>;
using Factory = std::function<QWidget *()>;
using Customization = std::function<void(QWidget *view, int tag)>;

// The seven keys, each value the whole part of the number (toward zero).
QVariantMap metricsDictionaryWithDirection(quint64 direction, quint64 style, double horizontalSpacing,
                                           double verticalSpacing, double width, double height, double size);

// A new view from the factory, tagged, customised by the block (when given), put in the superview (when given).
QWidget *createViewOfType(const Factory &type, QWidget *superview, qint32 tag, const Customization &block);
// Views tagged 1 to count, laid out by the metrics; none for a count below 1.
QList<QWidget *> createNItems(qint32 count, const Factory &type, QWidget *superview, const QVariantMap &metrics,
                              const Customization &block);
template <typename T>
QList<T *> createNItems(qint32 count, QWidget *superview, const QVariantMap &metrics,
                        const std::function<void(T *view, int tag)> &block = {})
{
    const QList<QWidget *> views = createNItems(
        count, [] { return new T; }, superview, metrics,
        [&block](QWidget *view, int tag) {
            if (block)
                block(static_cast<T *>(view), tag);
        });
    QList<T *> result;
    for (QWidget *view : views)
        result.append(static_cast<T *>(view));
    return result;
}

// By the metrics' style and direction: equal sizes, fixed sizes, or fixed sizes centred; other styles do nothing.
void layoutItems(const QList<QWidget *> &views, QWidget *superview, const QVariantMap &metrics);
ViewDictionary dictionaryWithViewArray(const QList<QWidget *> &views);

// The view pinned to the four edges of the superview.
void layoutSubview(QWidget *view, QWidget *fillingSuperView);
// At the left and top spacing, of the size.
void layoutSubviewAt(QWidget *view, QWidget *inSuperView, double leftSpacing, double topSpacing, double width,
                     double height);
// With the spacings on opposite edges.
void layoutSubview(QWidget *view, QWidget *inSuperView, double horizontalSpacing, double verticalSpacing);
// With the spacings on all edges and of the size.
void layoutSubview(QWidget *view, QWidget *inSuperView, double horizontalSpacing, double verticalSpacing, double width,
                   double height);

// Equal sizes; no spacing at the two ends, the spacing between neighbours.
void layoutEqualSizedViewsInSuperView(QWidget *superview, const QList<QWidget *> &views, double horizontalSpacing,
                                      double verticalSpacing, quint64 direction);
// The size along the main axis; the spacing between neighbours and at the two ends.
void layoutFixedSizedViewsInSuperView(QWidget *superview, const QList<QWidget *> &views, double horizontalSpacing,
                                      double verticalSpacing, double size, quint64 direction);
// The size along the main axis, the row centred in the superview as its frame is now.
void layoutCenteredFixedSizeViewsInSuperView(QWidget *superview, const QList<QWidget *> &views,
                                             double horizontalSpacing, double verticalSpacing, double size,
                                             quint64 direction);
// One size per view along the main axis.
void layoutVariableSizeViewsInSuperView(QWidget *superview, const QList<QWidget *> &views, double horizontalSpacing,
                                        double verticalSpacing, const QList<double> &sizes, quint64 direction);

// The main-axis lines of each kind.
void layoutEqualSizedViewsInView(QWidget *superview, const ViewDictionary &views, const QVariantMap &metrics,
                                 quint64 direction);
void layoutFixedSizeViewsInView(QWidget *superview, const ViewDictionary &views, const QVariantMap &metrics,
                                quint64 direction);
void layoutCenteredFixedSizeViewsInView(QWidget *superview, const ViewDictionary &views, const QVariantMap &metrics,
                                        quint64 direction);
void layoutVariableSizeViewsInView(QWidget *superview, const ViewDictionary &views, const QVariantMap &metrics,
                                   quint64 direction);
// The cross-axis line of every view, along the direction (0 across, 1 down).
void layoutForSingleRowCollumnsInView(QWidget *superview, const ViewDictionary &columns, const QVariantMap &metrics,
                                      quint64 direction);

// The main-axis lines for count views; the relation of the fixed sizes is -1 (at most), 0 (equal) or 1 (at least).
QString equalSizedVisualStringFor(qint32 count, quint64 direction);
QString sizeVisualStringFor(qint32 count, qint64 relation, quint64 direction);
QString sizeCenteredVisualStringFor(qint32 count, qint64 relation, quint64 direction);
QString variableSizeVisualStringFor(qint32 count, quint64 direction);

// Takes every subview out of the view and deletes it, with its lines.
void removeAllSubviews(QWidget *view);
void removeAllConstraints(QWidget *view);
// The lowest bottom edge among the subviews; 0 without subviews.
float getSubviewsHeight(const QWidget *view);

} // namespace AutoLayout
