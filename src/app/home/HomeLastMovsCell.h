#pragma once

#include "platform/lists/TableViewCell.h"

#include <memory>

class MovementWrapper;
class QLabel;

// A row of the home screen's last movements: an up or down arrow, the date, the description and the amount
// with its currency, green for a credit (or nothing) and red for a debit. An amount that is no number shows "-"
// in gray, without an arrow. Every text is plain.
class HomeLastMovsCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "homeLastMovsCell";

    explicit HomeLastMovsCell(QWidget *parent = nullptr);

    const std::shared_ptr<MovementWrapper> &mov() const { return m_mov; }
    void setMov(const std::shared_ptr<MovementWrapper> &mov);
    // The height the row takes at that width, every line of the description whole.
    int fittingHeight(int width) const;

    QLabel *arrowImageView() const { return m_arrowImageView; }
    QLabel *dateLabel() const { return m_dateLabel; }
    QLabel *movDescriptionLabel() const { return m_movDescriptionLabel; }
    QLabel *amountLabel() const { return m_amountLabel; }
    // The image name of the arrow shown, empty when none.
    QString arrowImageName() const { return m_arrowImageName; }

private:
    std::shared_ptr<MovementWrapper> m_mov;
    QLabel *m_arrowImageView;
    QLabel *m_dateLabel;
    QLabel *m_movDescriptionLabel;
    QLabel *m_amountLabel;
    QString m_arrowImageName;
};
