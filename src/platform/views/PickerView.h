#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class QListWidget;

// A wheel of rows to choose one from: the chosen row sits between two selection lines. It starts on its
// first row. Its look is the app's: rows 60 points high with centred text in the brand green on the light
// background, unless set otherwise.
class PickerView : public QWidget
{
    Q_OBJECT

public:
    explicit PickerView(QWidget *parent = nullptr);

    QStringList rows() const { return m_rows; }
    void setRows(const QStringList &rows);
    // -1 without rows.
    int selectedRow() const;
    void selectRow(int row);

    void setRowHeight(int height);
    void setTextColor(const QColor &color);
    void setSelectionLineColor(const QColor &color);
    void setBackgroundColor(const QColor &color);

    QSize sizeHint() const override;

Q_SIGNALS:
    void rowSelected(int row);

private:
    void restyle();

    QListWidget *m_list;
    QStringList m_rows;
    int m_rowHeight = 60;
    QColor m_textColor;
    QColor m_lineColor;
    QColor m_backgroundColor;
};
