#pragma once

class EmptyDataSetDelegate;
class EmptyDataSetSource;
class EmptyDataSetView;
class ListView;

// The overlay a list shows over its viewport while it has no rows: what the source gives it, where the delegate
// allows it, and its button's tap told to the delegate.
class ListEmptyDataSet
{
public:
    explicit ListEmptyDataSet(ListView *list) : m_list(list) {}

    EmptyDataSetSource *source() const { return m_source; }
    void setSource(EmptyDataSetSource *source) { m_source = source; }
    EmptyDataSetDelegate *delegate() const { return m_delegate; }
    void setDelegate(EmptyDataSetDelegate *delegate) { m_delegate = delegate; }
    EmptyDataSetView *view() const { return m_view; }
    bool isVisible() const;

    // Shows the overlay over an empty list, filled afresh from the source; hides it otherwise.
    void reload(bool empty);
    // The overlay follows the viewport's size.
    void fit();

private:
    ListView *m_list;
    EmptyDataSetSource *m_source = nullptr;
    EmptyDataSetDelegate *m_delegate = nullptr;
    EmptyDataSetView *m_view = nullptr;
};
