#pragma once

#include "platform/lists/TableViewCell.h"

#include <QRect>

#include <memory>

class AttributedLabel;
class BaseWrapper;
class CardMovementWrapper;
class Decimal;
class ExtractWrapper;
class MovControl;
class MovementCellDelegate;
class MovementWrapper;
class OperationsWrapper;
class PaymentHistoryItem;
class QLabel;
class TintedImageView;

// The list row of account movements, card movements, operations, payments and statements. It fills itself from
// whichever of those models it is given; every kind sets each label it uses, so a reused cell shows nothing of
// an earlier row. A tap on the right-hand part tells the delegate, with that part's rectangle in the window.
class MovementCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "movementCell";
    static constexpr int rowHeight = 75;

    explicit MovementCell(QWidget *parent = nullptr);

    MovementCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(MovementCellDelegate *delegate) { m_delegate = delegate; }

    const std::shared_ptr<BaseWrapper> &mov() const { return m_mov; }
    // A model of another class only replaces mov(): the labels keep what they showed.
    void setMov(const std::shared_ptr<BaseWrapper> &mov);

    // The width of the left column (date and hour), which lists align their headers with.
    int viewConstant() const;
    QRect selectedRect() const { return m_selectedRect; }

    MovControl *rightView() const { return m_rightView; }
    QLabel *movNameLabel() const { return m_movNameLabel; }
    AttributedLabel *movValueLabel() const { return m_movValueLabel; }
    QLabel *movCurrencyLabel() const { return m_movCurrencyLabel; }
    QLabel *movDateLabel() const { return m_movDateLabel; }
    QLabel *movHoursLabel() const { return m_movHoursLabel; }
    TintedImageView *middleImageView() const { return m_middleImageView; }
    TintedImageView *rightImageView() const { return m_rightImageView; }
    // The image names shown, empty when none.
    QString middleImageName() const { return m_middleImageName; }
    QString rightImageName() const { return m_rightImageName; }

    void prepareForReuse() override;

private:
    void movementPressed();
    void showCardMovement(const CardMovementWrapper &mov);
    void showAccountMovement(const MovementWrapper &mov);
    void showExtract(const ExtractWrapper &extract);
    void showOperation(const OperationsWrapper &operation);
    void showPayment(const PaymentHistoryItem &payment);
    // Name, currency and value fonts in points; shows the currency and value labels and the right part, and the name
    // on one line.
    void setFonts(int nameSize, int detailSize);
    void setDates(const QDateTime &date, bool withHour);
    // Empty names clear the images; an invalid tint draws the right image in its own colours.
    void setIcons(const QString &middle, const QString &right, const QColor &rightTint = QColor());
    // The credit or debit icons; the right arrow only where the row opens a detail.
    void setCredit(bool credit, bool withArrow = true);
    // The credit or debit icons of an amount, or the grey ones of a zero that moved nothing.
    void setDirection(const Decimal &amount);

    MovementCellDelegate *m_delegate = nullptr;
    std::shared_ptr<BaseWrapper> m_mov;
    QRect m_selectedRect;
    QWidget *m_leftView;
    QLabel *m_movDateLabel;
    QLabel *m_movHoursLabel;
    TintedImageView *m_middleImageView;
    QLabel *m_movNameLabel;
    QLabel *m_movCurrencyLabel;
    AttributedLabel *m_movValueLabel;
    MovControl *m_rightView;
    TintedImageView *m_rightImageView;
    QString m_middleImageName;
    QString m_rightImageName;
};
