#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class QButtonGroup;

// A row of segments of which one is chosen, drawn in its tint: the chosen segment filled, the others outlined. A
// tap on another segment chooses it and reports valueChanged; choosing from code reports nothing.
class SegmentedControl : public QWidget
{
    Q_OBJECT

public:
    explicit SegmentedControl(QWidget *parent = nullptr);

    // Replaces every segment, one per title in order, and chooses segment 0.
    void setTitles(const QStringList &titles);
    QStringList titles() const;
    int numberOfSegments() const;

    // -1 without segments.
    int selectedSegmentIndex() const;
    // An index outside the segments chooses none.
    void setSelectedSegmentIndex(int index);

    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);

    QSize sizeHint() const override;

Q_SIGNALS:
    void valueChanged();

private:
    void restyle();

    QButtonGroup *m_group;
    QColor m_tint;
    int m_selected = -1;
};
