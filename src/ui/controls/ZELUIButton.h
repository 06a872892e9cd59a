#pragma once

#include <QColor>
#include <QPushButton>

// The app's button: it paints its own background, a one-point border and its title, in the colours of its
// state, normal or highlighted (pressed). A colour that is not set paints nothing: no background, no border.
// A colour takes effect as soon as it is set for the state the button is in. Tab reaches it (a click leaves the focus
// where it was); Return presses it as Space does, and the platform's focus ring shows the keyboard on it.
class ZELUIButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ZELUIButton(QWidget *parent = nullptr);
    explicit ZELUIButton(const QString &title, QWidget *parent = nullptr);

    QColor normalBackgroundColor() const { return m_normalBackgroundColor; }
    void setNormalBackgroundColor(const QColor &color);
    QColor highlitedBackgroundColor() const { return m_highlitedBackgroundColor; }
    void setHighlitedBackgroundColor(const QColor &color);
    QColor normalBorderColor() const { return m_normalBorderColor; }
    void setNormalBorderColor(const QColor &color);
    QColor highlitedBorderColor() const { return m_highlitedBorderColor; }
    void setHighlitedBorderColor(const QColor &color);
    // The colour of the title and icon unless a title colour is set.
    QColor normalTintColor() const { return m_normalTintColor; }
    void setNormalTintColor(const QColor &color);
    QColor highlitedTintColor() const { return m_highlitedTintColor; }
    void setHighlitedTintColor(const QColor &color);

    // In both states, over the tint.
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor &color);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);

    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    // The colours the button shows now.
    QColor backgroundColor() const;
    QColor borderColor() const;
    QColor tintColor() const;

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_normalBackgroundColor;
    QColor m_highlitedBackgroundColor;
    QColor m_normalBorderColor;
    QColor m_highlitedBorderColor;
    QColor m_normalTintColor;
    QColor m_highlitedTintColor;
    QColor m_titleColor;
    qreal m_cornerRadius = 0;
    bool m_highlighted = false;
};
