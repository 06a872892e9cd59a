#pragma once

#include "platform/views/ElidingLabel.h"

#include <QBrush>
#include <QImage>
#include <QTextLayout>

#include <optional>

// The label of list rows, which get a new text at every scroll step: it lays its one-line plain text out once per
// text, font and width, and sizes and paints itself from that layout, where a QLabel shapes the text again for each
// size hint and each paint. It draws that layout once into a picture and paints the frames after from it, as a row is
// painted more than once per text. It looks and measures as ElidingLabel does; a wrapped, indented, framed,
// disabled, right-to-left or selectable label is drawn by ElidingLabel itself.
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
        // Told apart from every other layout the label made.
        int generation = 0;
    };

    // Where the shown lines sit in the label.
    struct Placement
    {
        QRect area;
        qreal top = 0;
        qreal left = 0;
        int lineCount = 0;
        qreal height = 0;
        Qt::Alignment alignment;
    };

    // All that the finished picture of the text was drawn from.
    struct PictureKey
    {
        int generation = -1;
        QRect area;
        QRect box;
        Qt::Alignment alignment;
        QBrush brush;
        qreal ratio = 0;
        bool operator==(const PictureKey &other) const = default;
    };

    // Whether the label sizes and paints from its own layout.
    bool laysOutOnce() const;
    // The whole text, laid out again when the text or the font changed.
    const Lines &wholeLines() const;
    // The text as shown at the width: the whole text, or its lines elided as ElidingLabel elides them.
    const Lines &shownLines(int width) const;
    void layOut(Lines &lines, const QString &text) const;
    Placement place(const Lines &lines) const;
    // Whether the label's font is drawn in grey levels, which a picture holds exactly.
    bool drawsGreyText() const;
    void drawLines(QPainter &painter, const Lines &lines, const Placement &placement, const QBrush &brush) const;
    // The part of the label the picture covers: the whole height, and the text's width with an em each side for
    // glyphs reaching past their advance.
    QRect pictureBox(const Lines &lines, const Placement &placement) const;

    mutable QString m_text;
    mutable bool m_laidOut = false;
    mutable bool m_plainLeftToRight = false;
    mutable Lines m_whole;
    // Elided at m_elidedWidth; -1 while the whole text shows.
    mutable int m_elidedWidth = -1;
    mutable Lines m_elided;
    mutable int m_generations = 0;
    mutable std::optional<bool> m_greyText;
    // The text drawn once into an image, painted from in the frames after, while its key holds.
    PictureKey m_pictureKey;
    QImage m_picture;
};
