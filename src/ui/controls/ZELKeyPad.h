#pragma once

#include "ui/controls/KeyPadTouches.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class ZELKeyPadDelegate;

// A field of keys drawn in one paint pass, without key widgets. A touched key shows a translucent highlight that
// grows and shrinks; the key under the finger when it lifts is reported to the delegate, whichever key the touch
// began on. Several fingers are followed at once. Type 0 is the PIN pad, type 1 a text keyboard with three
// shift modes, type 2 rows that the owner sets.
//
// A key is a string: plain text is drawn and reported as itself. "_" + name is a special key reported by its
// name: "_imgDraw:" + icon draws an icon, "_img:" + image a resource image (imageNamed), either of
// them followed by "<&img>" + text to show the text beside it; any other name is drawn as text ("__" is "_").
class ZELKeyPad : public QWidget
{
    Q_OBJECT

public:
    explicit ZELKeyPad(QWidget *parent = nullptr);
    ~ZELKeyPad() override;

    ZELKeyPadDelegate *delegate() const { return m_delegate; }
    // Not owned; it must outlive the keypad or be taken off it.
    void setDelegate(ZELKeyPadDelegate *delegate) { m_delegate = delegate; }

    qint64 type() const { return m_type; }
    // Builds the rows of the type: 0 and 1 their own, 2 keeps the owner's, any other none.
    void setType(qint64 type);
    quint64 mode() const { return m_mode; }
    // The text keyboard's shift mode: 0 off, 1 shift, 2 caps lock; rebuilds the rows.
    void setMode(quint64 mode);
    void setRowsForType(quint64 type);
    const QList<QStringList> &rows() const { return m_rows; }
    void setRows(const QList<QStringList> &rows);

    QColor keyColor() const { return m_keyColor; }
    void setKeyColor(const QColor &color);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color);
    // Shown at alpha 0.3 under a touched key.
    QColor selectedButtonColor() const { return m_selectedButtonColor; }
    void setSelectedButtonColor(const QColor &color);
    QColor selectedKeyColor() const { return m_selectedKeyColor; }
    void setSelectedKeyColor(const QColor &color);
    // In points; key texts use it and icons are drawn a little larger.
    qint64 fontSize() const { return m_fontSize; }
    void setFontSize(qint64 size);
    bool bordersEnabled() const { return m_bordersEnabled; }
    void setBordersEnabled(bool enabled);

    double heightForLine() const;
    double widthForLine(qint64 row) const;
    // (column, row) of the key under the point, clamped to the nearest row and key; none over a row without keys
    // or while there are no rows.
    std::optional<QPoint> itemForPoint(const QPointF &point) const;
    QRectF keyRect(const QPoint &item) const;
    // Reports the press of the key at (column, row).
    void keyPressed(const QPoint &item);

    // The icon of that name drawn in keyColor, else the delegate's; null when neither has one.
    QImage drawnImageWithName(const QString &name, const QSizeF &size) const;
    QImage imageBackspaceWithSize(const QSizeF &size) const;
    QImage imageEnterWithSize(const QSizeF &size) const;
    QImage imageSpaceWithSize(const QSizeF &size) const;
    // State 0 an outline, 1 filled, 2 filled and underlined; null for any other state.
    QImage imageShiftWithSize(const QSizeF &size, quint64 state) const;
    // The cross and the arrows are (fontSize - 1) points square, whatever the size asked.
    QImage imageCrossWithWithSize(const QSizeF &size) const;
    // Direction 0 left, 1 right, 2 up, 3 down; null for any other.
    QImage imageArrowWithWithSize(const QSizeF &size, quint64 direction) const;

    // Keys whose highlight shows now, as (column, row).
    QList<QPoint> highlightedKeys() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void drawKey(QPainter &painter, const QString &key, const QRectF &rect, const QFont &font) const;
    void drawSingleImage(QPainter &painter, const QImage &image, const QRectF &rect) const;
    void drawVerticalyCenteredText(QPainter &painter, const QString &text, const QRectF &rect) const;
    QImage iconImage(const QSizeF &size, const std::function<void(QPainter &)> &draw) const;

    ZELKeyPadDelegate *m_delegate = nullptr;
    qint64 m_type = 0;
    quint64 m_mode = 0;
    QList<QStringList> m_rows;
    QColor m_keyColor = Qt::white;
    QColor m_borderColor = Qt::white;
    QColor m_selectedButtonColor = Qt::white;
    QColor m_selectedKeyColor = Qt::white;
    qint64 m_fontSize = 17;
    bool m_bordersEnabled = false;
    KeyPadTouches m_touches;
};
