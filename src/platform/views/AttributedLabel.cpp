/*
 * Lays out and draws attributed text through a QTextDocument filled from m_text. Changes to the
 * text, font or wrapping end in textChanged(), which has the parent layout measure again and the
 * label repaint. Measuring and painting share the one mutable document, and layoutSize() resets
 * its width at each call, so no method may count on the width an earlier one left. Lines too wide
 * for an unwrapped label are shortened in a clone, which leaves the real text whole.
 */
#include "platform/views/AttributedLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>

AttributedLabel::AttributedLabel(QWidget *parent) : QWidget(parent)
{
    // With no margin in the document, its size is the text alone; the size methods add the
    // widget's own margins.
    m_document.setDocumentMargin(0);
    m_document.setUndoRedoEnabled(false);
    m_document.setDefaultFont(font());
    setAlignment(m_alignment);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void AttributedLabel::setText(const QString &text)
{
    AttributedString plain;
    plain.append(text);
    setAttributedText(plain);
}

void AttributedLabel::setAttributedText(const AttributedString &text)
{
    m_text = text;
    m_document.clear();
    QTextCursor cursor(&m_document);
    m_text.insertInto(cursor);
    textChanged();
}

QString AttributedLabel::shownText() const
{
    const std::unique_ptr<QTextDocument> elided = elidedDocument(contentsRect().width());
    return elided ? elided->toPlainText() : text();
}

QColor AttributedLabel::textColor() const
{
    return palette().color(QPalette::WindowText);
}

void AttributedLabel::setTextColor(const QColor &color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color);
    setPalette(colors);
    update();
}

void AttributedLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    QTextOption option = m_document.defaultTextOption();
    // The document takes only the horizontal part; paintEvent() applies the vertical part from
    // m_alignment.
    option.setAlignment(alignment & Qt::AlignHorizontal_Mask);
    m_document.setDefaultTextOption(option);
    update();
}

void AttributedLabel::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    QTextOption option = m_document.defaultTextOption();
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    m_document.setDefaultTextOption(option);
    textChanged();
}

void AttributedLabel::sizeToFit()
{
    if (m_wordWrap && width() > 0)
        resize(width(), heightForWidth(width()));
    else
        resize(sizeHint());
}

QSize AttributedLabel::sizeHint() const
{
    const QSizeF text = layoutSize(-1);
    const QMargins margins = contentsMargins();
    return QSize(qCeil(text.width()) + margins.left() + margins.right(),
                 qCeil(text.height()) + margins.top() + margins.bottom());
}

QSize AttributedLabel::minimumSizeHint() const
{
    // Long texts are clipped rather than widening whatever holds the label.
    return QSize(0, sizeHint().height());
}

int AttributedLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    // Kept at zero or above, since layoutSize() takes a negative width as unbounded.
    const qreal inner = qMax(0, width - margins.left() - margins.right());
    return qCeil(layoutSize(inner).height()) + margins.top() + margins.bottom();
}

void AttributedLabel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_document.setDefaultFont(font());
        textChanged();
    }
}

void AttributedLabel::paintEvent(QPaintEvent *)
{
    const QRect area = contentsRect();
    std::unique_ptr<QTextDocument> elided = elidedDocument(area.width());
    QTextDocument &document = elided ? *elided : m_document;
    // This must follow elidedDocument(), which leaves m_document laid out without a width; the
    // call here sets the width it is drawn at.
    const QSizeF text = elided ? elided->size() : layoutSize(area.width());
    qreal top = area.top();
    // QRect::bottom() is the last row inside, hence the + 1: an area of height 20 from 0 has
    // bottom 19, and text 15 high starts at 5.
    if (m_alignment & Qt::AlignBottom)
        top = area.bottom() + 1 - text.height();
    else if (!(m_alignment & Qt::AlignTop))
        top = area.top() + (area.height() - text.height()) / 2;

    QPainter painter(this);
    painter.setClipRect(area);
    painter.translate(area.left(), top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // The document draws runs without a colour in the Text role, while the label keeps its colour
    // in WindowText.
    context.palette.setColor(QPalette::Text, textColor());
    document.documentLayout()->draw(&painter, context);
}

std::unique_ptr<QTextDocument> AttributedLabel::elidedDocument(int width) const
{
    if (m_wordWrap || layoutSize(-1).width() <= width)
        return nullptr;
    std::unique_ptr<QTextDocument> copy(m_document.clone());
    copy->setTextWidth(-1);
    copy->size(); // lays the lines out
    const QString ellipsis(QChar(0x2026));
    // From the last line up, so the positions of the lines above stay as they are.
    for (QTextBlock block = copy->lastBlock(); block.isValid(); block = block.previous()) {
        QTextLayout *layout = block.layout();
        if (!layout || layout->lineCount() == 0 || layout->lineAt(0).naturalTextWidth() <= width)
            continue;
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock);
        const QFontMetricsF metrics(cursor.charFormat().font());
        // With width 100 and an ellipsis 12 wide, the cut is at x = 88; a character lying across
        // that point is dropped too. The result counts from the start of the block.
        const int keep =
            layout->lineAt(0).xToCursor(width - metrics.horizontalAdvance(ellipsis), QTextLine::CursorOnCharacter);
        int cut = block.position() + keep;
        // Spaces before the cut go as well, so the ellipsis follows a word directly.
        while (cut > block.position() && copy->characterAt(cut - 1).isSpace())
            --cut;
        // The anchor is still at the end of the block, so this selects the tail, and insertText()
        // replaces it with the ellipsis.
        cursor.setPosition(cut, QTextCursor::KeepAnchor);
        const QTextCharFormat format = cursor.charFormat();
        cursor.insertText(ellipsis, format);
    }
    // Centred and right-aligned lines need the real width to be placed in.
    copy->setTextWidth(width);
    return copy;
}

QSizeF AttributedLabel::layoutSize(qreal width) const
{
    m_document.setTextWidth(width);
    if (width < 0)
        return QSizeF(m_document.idealWidth(), m_document.size().height());
    return m_document.size();
}

void AttributedLabel::textChanged()
{
    updateGeometry();
    update();
}
