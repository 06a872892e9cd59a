#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class GenericAlert;

// The requests for the app's dialog made while it shows, in order. They are kept apart from the dialog, which may
// go with its parent while they wait. A request whose screen has gone by its turn is dropped: it would show over
// whatever came after it.
class AlertQueue
{
public:
    using Setup = std::function<void(GenericAlert *)>;

    static void add(QWidget *parent, const Setup &setup);
    // The next request still wanted, taken off the queue; null when none is left.
    static Setup takeNext();
    static void clear();
    static int size();

private:
    struct Waiting
    {
        QPointer<QWidget> parent; // the parent first given; the request shows on the key window
        bool hadParent = false;
        Setup setup;
    };

    static QList<Waiting> &waiting();
};
