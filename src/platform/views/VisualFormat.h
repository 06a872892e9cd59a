#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QWidget;

// The platform's visual-format language for laying out sibling views, on Qt's grid layout. A line such as
// "H:|-8-[desc]-10-[number(==width)]|" places the named views along one axis: "|" is the superview's edge, a
// connection is "-metric-", "-number-", "-" (8 points) or nothing (0), and a view may carry sizes "(==w)",
// "(<=w)", "(>=w)" or "(otherView)" (the same size). Names resolve against the views and the metrics.
// The lines of a superview combine into its one grid: along each axis either one line places several views
// in a row, or each view has a line of its own and those lines have the same shape; an end without "|" is
// free space. This is not a general constraint solver.
namespace VisualFormat {

// Adds the line to the superview's constraints and lays its views out again. False (with a warning) for a
// line it cannot read or resolve, which adds nothing.
bool addConstraints(QWidget *superview, const QString &format, const QVariantMap &metrics,
                    const QMap<QString, QWidget *> &views);
// The lines added to the superview, in order.
QStringList constraints(const QWidget *superview);
// Forgets the superview's lines and takes its grid away; the views keep their places.
void removeConstraints(QWidget *superview);

} // namespace VisualFormat
