/*
 * Decides on each reload whether the overlay shows, and fills it from the source if so. The view
 * is made the first time it is needed and then kept, hidden or refilled.
 */
#include "platform/lists/ListEmptyDataSet.h"

#include "platform/lists/EmptyDataSetDelegate.h"
#include "platform/lists/EmptyDataSetSource.h"
#include "platform/lists/EmptyDataSetView.h"
#include "platform/lists/ListView.h"

bool ListEmptyDataSet::isVisible() const
{
    // isHidden() asks only about the overlay itself, so the answer holds even while the list is
    // not on screen.
    return m_view && !m_view->isHidden();
}

void ListEmptyDataSet::reload(bool empty)
{
    // The delegate is asked last, only for an empty list with a source; without a delegate the
    // overlay may show.
    const bool show = m_source && empty && (!m_delegate || m_delegate->emptyDataSetShouldDisplay(m_list));
    if (!show) {
        if (m_view)
            m_view->hide();
        return;
    }
    if (!m_view) {
        m_view = new EmptyDataSetView(m_list);
        // Connected once; the delegate is looked up at the tap, so a later setDelegate() takes
        // effect.
        QObject::connect(m_view, &EmptyDataSetView::buttonTapped, m_list, [this] {
            if (m_delegate)
                m_delegate->emptyDataSetDidTapButton(m_list);
        });
    }
    m_view->setCustomView(m_source->customViewForEmptyDataSet(m_list));
    m_view->setImage(m_source->imageForEmptyDataSet(m_list));
    m_view->setTitle(m_source->titleForEmptyDataSet(m_list));
    m_view->setDescription(m_source->descriptionForEmptyDataSet(m_list));
    m_view->setButtonTitle(m_source->buttonTitleForEmptyDataSet(m_list));
    m_view->setBackgroundColor(m_source->backgroundColorForEmptyDataSet(m_list));
    fit();
    m_view->raise();
    m_view->show();
}

void ListEmptyDataSet::fit()
{
    // The overlay is the viewport's sibling, so it takes the viewport's geometry within the list.
    if (m_view)
        m_view->setGeometry(m_list->viewport()->geometry());
}
