#pragma once

#include <QLabel>

// The kit's text label: plain text that does not fit on its line ends with "…" instead of being cut mid-word.
// Wrapped labels wrap as QLabel does, up to their maximum line count when they have one: the last line shown then
// ends with "…". text() stays the whole text.
class ElidingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidingLabel(QWidget *parent = nullptr);
    explicit ElidingLabel(const QString &text, QWidget *parent = nullptr);

    // The text as drawn at the label's current width.
    QString shownText() const;

    // The most lines a wrapped text takes; 0 (the default) for as many as it needs.
    int maximumLineCount() const { return m_maximumLineCount; }
    void setMaximumLineCount(int lines);

    // A long text shrinks to fit instead of widening whatever holds the label.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Whether the label draws its text itself: one plain, unwrapped text that is wider than the label.
    bool elides() const;
    // The width the text may take.
    int textWidth() const;
    // The lines of the wrapped text at the width the text may take.
    QStringList wrappedLines() const;
    // The height of at most the maximum line count, or of height when that is less.
    int limitedHeight(int height) const;

    int m_maximumLineCount = 0;
};
