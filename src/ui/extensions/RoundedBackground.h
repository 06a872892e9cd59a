#pragma once

#include <QObject>

class QWidget;

// A white rounded shape painted behind a view's own content, following the view's size: corners of half its
// width, at most half its height. Optionally the view and its children are clipped to the shape as well,
// with a smooth edge.
// One per view, found again by its object name (key).
class RoundedBackground : public QObject
{
public:
    static constexpr const char *key = "roundLayer";

    // The view's existing one, or a new one installed on it.
    static RoundedBackground *of(QWidget *view);

    void setClipsView(bool clips);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit RoundedBackground(QWidget *view);
    void updateClip();

    QWidget *m_view;
    bool m_clipsView = false;
};
