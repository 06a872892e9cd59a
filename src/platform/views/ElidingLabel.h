#pragma once

#include <QLabel>

// The kit's text label: plain text that does not fit on its line ends with "…" instead of being cut mid-word.
// Wrapped labels wrap as QLabel does; text() stays the whole text.
class ElidingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget *parent = nullptr);
    explicit ElidingLabel(const QString &text, QWidget *parent = nullptr);

    // The text as drawn at the label's current width.
    QString shownText() const;

    // A long text shrinks to fit instead of widening whatever holds the label.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Whether the label draws its text itself: one plain, unwrapped text that is wider than the label.
    bool elides() const;
    // The width the text may take.
    int textWidth() const;
};
