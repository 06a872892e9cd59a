/*
 * Declares a collection cell that keeps the rate it was given next to the labels that show it. The
 * duration, amount, currency and rate labels can be reached from outside, while the two info
 * labels have no accessor.
 */
#pragma once

#include "platform/lists/CollectionViewCell.h"

#include <memory>

class QLabel;
class RateWrapper;

// A card of the term-deposit rates: the duration in days, the minimum and maximum amounts with their currencies,
// and the rate as a percentage.
class InterestRateCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("interestRateCell");
    static constexpr int height = 178;

    explicit InterestRateCell(QWidget *parent = nullptr);

    // Returns a reference to the member, so it follows a later change of the cell's rate and must
    // not be used after the cell is gone.
    const std::shared_ptr<RateWrapper> &rate() const { return m_rate; }
    void setRate(const std::shared_ptr<RateWrapper> &rate);

    QLabel *durationLabel() const { return m_durationLabel; }
    QLabel *minValueLabel() const { return m_minValueLabel; }
    QLabel *minCurrencyLabel() const { return m_minCurrencyLabel; }
    QLabel *maxValueLabel() const { return m_maxValueLabel; }
    QLabel *maxCurrencyLabel() const { return m_maxCurrencyLabel; }
    QLabel *rateLabel() const { return m_rateLabel; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Shared ownership: the wrapper lives at least as long as the cell holds it.
    std::shared_ptr<RateWrapper> m_rate;
    QLabel *m_durationLabel;
    QLabel *m_minInfoLabel;
    QLabel *m_minValueLabel;
    QLabel *m_minCurrencyLabel;
    QLabel *m_maxInfoLabel;
    QLabel *m_maxValueLabel;
    QLabel *m_maxCurrencyLabel;
    QLabel *m_rateLabel;
};
