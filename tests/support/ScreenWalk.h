#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// A customer going round a screen by Tab alone: where its focus starts and each stop Tab makes, checked as they
// come. Used by the walk over every screen and by the tests of the flows that open the screens it cannot open alone.
namespace ScreenWalk {

struct Walk
{
    // The stops once round, from the one after the focus it started on.
    QList<QWidget *> stops;
    // What went wrong, one line each; empty when nothing did.
    QStringList faults;
};

// Checks the screen's first focus (a form's first field), then presses Tab until a stop comes again (at most that
// many times): each stop must show, lie on a screen in front, not be covered, show a ring of at least 3:1 contrast,
// and follow the one before it in the layout (top to bottom, then left to right; once round, the walk comes back to
// the top).
Walk walk(QWidget *screen, int most = 80);

} // namespace ScreenWalk
