#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

class ListView;
class QWidget;

// What the empty-state overlay of a table or collection shows when the list has no rows. Every answer is
// optional; a custom view replaces the image, texts and button.
class EmptyDataSetSource
{
public:
    virtual ~EmptyDataSetSource() = default;

    virtual QPixmap imageForEmptyDataSet(ListView *) { return {}; }
    virtual QString titleForEmptyDataSet(ListView *) { return {}; }
    virtual QString descriptionForEmptyDataSet(ListView *) { return {}; }
    virtual QString buttonTitleForEmptyDataSet(ListView *) { return {}; }
    // Invalid: the list's own background shows through.
    virtual QColor backgroundColorForEmptyDataSet(ListView *) { return {}; }
    // The overlay takes the view in as its child and keeps it.
    virtual QWidget *customViewForEmptyDataSet(ListView *) { return nullptr; }
};
