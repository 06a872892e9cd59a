#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

// The base of table and collection cells: a widget that a list hands out again for other rows once its row
// scrolls away. Subclasses put their children in contentView() and reset row state in prepareForReuse().
class ReusableCell : public QWidget
{
    Q_OBJECT

public:
    explicit ReusableCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    QWidget *contentView() const { return m_contentView; }

    // Invalid colours paint nothing.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    QColor selectedBackgroundColor() const { return m_selectedBackgroundColor; }
    void setSelectedBackgroundColor(const QColor &color);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);

    // Called when a list hands the cell out again, before its data source fills it.
    virtual void prepareForReuse();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Said by subclasses whose paintEvent starts with paintBackground: while the background colour shown is opaque,
    // the cell covers its whole rect, and Qt paints nothing under it.
    void setFillsBackground(bool fills);
    // The selected or plain background; subclasses painting more share their painter with it, as each painter
    // opened on a widget costs about as much as the fill.
    void paintBackground(QPainter &painter) const;
    void resizeEvent(QResizeEvent *event) override;
    // Where the content view sits in the cell.
    virtual QRect contentRect() const;
    void updateContentGeometry();

private:
    friend class CellReuseQueue; // names the cells its factories make

    QColor shownBackgroundColor() const;
    void updateOpaqueness();

    QString m_reuseIdentifier;
    QWidget *m_contentView;
    QColor m_backgroundColor;
    QColor m_selectedBackgroundColor;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_fillsBackground = false;
};
