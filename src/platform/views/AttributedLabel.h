#pragma once

#include "platform/views/AttributedString.h"

#include <QTextDocument>
#include <QWidget>

#include <memory>

// A label that shows an AttributedString: each run in its own colour and font over the label's, always as plain
// text (a run is never read as markup). Lines break at "\n" and, with word wrap, at the label's width; the text
// sits by the alignment (left, right, centred or justified; vertically centred unless told otherwise). Without word
// wrap, a line that does not fit ends with "…".
class AttributedLabel : public QWidget
{
    Q_OBJECT

public:
    explicit AttributedLabel(QWidget *parent = nullptr);

    // The text without attributes.
    QString text() const { return m_text.string(); }
    // The text as drawn at the label's current width.
    QString shownText() const;
    // One run in the label's own font and colour.
    void setText(const QString &text);
    const AttributedString &attributedText() const { return m_text; }
    void setAttributedText(const AttributedString &text);

    // The colour of runs without one of their own (the palette's window text).
    QColor textColor() const;
    void setTextColor(const QColor &color);

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);

    // Takes the size of its text: the whole text on its lines, or, with word wrap, the height of the text
    // wrapped at the current width.
    void sizeToFit();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_wordWrap; }
    int heightForWidth(int width) const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The text laid out at the width (-1: unbounded).
    QSizeF layoutSize(qreal width) const;
    // A copy of the text whose lines wider than the width end with "…"; null when every line fits (or wraps).
    std::unique_ptr<QTextDocument> elidedDocument(int width) const;
    void textChanged();

    AttributedString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_wordWrap = false;
    mutable QTextDocument m_document;
};
