#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QListWidget;

// A wheel of rows to choose one from: the chosen row sits between two selection lines. It starts on its
// first row. Its look is the app's: rows 60 points high with centred text in the brand green on the light
// background, unless set otherwise. A row given a picture shows it 50 x 40 at (5, 10), with its text left
// aligned from x 70. The keyboard reaches its rows by Tab; the arrows move along them.
class PickerView : public QWidget
{
    Q_OBJECT

public:
    explicit PickerView(QWidget *parent = nullptr);

    // A leading picture per row: pictures[i] goes with rows[i]; a row without one (or a null one) has none.
    static constexpr QRect pictureFrame{5, 10, 50, 40};
    static constexpr int pictureTextX = 70;

    QStringList rows() const { return m_rows; }
    void setRows(const QStringList &rows, const QList<QImage> &pictures = {});
    QList<QImage> pictures() const { return m_pictures; }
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
    // Return or Space on the rows: the customer takes the row selected.
    void chosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restyle();
    // Makes the rows again, keeping the selected one.
    void rebuild();
    QWidget *pictureRow(const QString &text, const QImage &picture) const;

    QListWidget *m_list;
    QStringList m_rows;
    QList<QImage> m_pictures;
    int m_rowHeight = 60;
    QColor m_textColor;
    QColor m_lineColor;
    QColor m_backgroundColor;
};
