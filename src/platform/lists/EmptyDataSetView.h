#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// The overlay over an empty list: image, title, description and button, centred, or one custom view that
// fills it. Texts are plain.
class EmptyDataSetView : public QWidget
{
    Q_OBJECT

public:
    explicit EmptyDataSetView(QWidget *parent = nullptr);

    // A null view brings back the image, texts and button.
    void setCustomView(QWidget *view);
    void setImage(const QPixmap &image);
    void setTitle(const QString &title);
    void setDescription(const QString &description);
    // An empty title hides the button.
    void setButtonTitle(const QString &title);
    void setBackgroundColor(const QColor &color);

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *descriptionLabel() const { return m_descriptionLabel; }
    QPushButton *button() const { return m_button; }

Q_SIGNALS:
    void buttonTapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_standardView;
    QLabel *m_imageLabel;
    QLabel *m_titleLabel;
    QLabel *m_descriptionLabel;
    QPushButton *m_button;
    QPointer<QWidget> m_customView;
    QColor m_backgroundColor;
};
