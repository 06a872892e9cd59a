#pragma once

#include "platform/views/ElidingLabel.h"

#include <QTextLayout>

#include <optional>

// The label of list rows, which get a new text at every scroll step: it lays its one-line plain text out once per
// text, font and width, and sizes and paints itself from that layout, where a QLabel shapes the text again for each
// size hint and each paint. It looks and measures as ElidingLabel does; a wrapped, indented, framed, disabled,
// right-to-left or selectable label is drawn by ElidingLabel itself.
class CellLabel : public ElidingLabel
{
    Q_OBJECT

public:
    explicit CellLabel(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Lines laid out as QPainter::drawText lays them: on whole pixels, the font's leading apart.
    struct Lines
    {
        // Made again for each text, in the font as the label's screen resolves it.
        std::optional<QTextLayout> layout;
        QSizeF size;
    };

    // Whether the label sizes and paints from its own layout.
    bool laysOutOnce() const;
    // The whole text, laid out again when the text or the font changed.
    const Lines &wholeLines() const;
    // The text as shown at the width: the whole text, or its lines elided as ElidingLabel elides them.
    const Lines &shownLines(int width) const;
    void layOut(Lines &lines, const QString &text) const;

    mutable QString m_text;
    mutable bool m_laidOut = false;
    mutable bool m_plainLeftToRight = false;
    mutable Lines m_whole;
    // Elided at m_elidedWidth; -1 while the whole text shows.
    mutable int m_elidedWidth = -1;
    mutable Lines m_elided;
};
