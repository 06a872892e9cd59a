#pragma once

#include "platform/lists/CollectionViewCell.h"

class QLabel;

// A title over its value: a fixed line of a pending operation's detail (green title, grey value), and in
// other looks the summary rows of a group's body and the rows of the selection totals.
class PendingOperationInfoCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 60;

    struct Look
    {
        int left;
        int titleSize;
        QColor titleColor;
        int valueSize;
        QColor valueColor;
    };
    // The detail's look.
    static Look detailLook();

    explicit PendingOperationInfoCell(QWidget *parent = nullptr);
    explicit PendingOperationInfoCell(const Look &look, QWidget *parent = nullptr);

    QLabel *labelTitle() const { return m_labelTitle; }
    QLabel *labelValue() const { return m_labelValue; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_left;
    QLabel *m_labelTitle;
    QLabel *m_labelValue;
};
