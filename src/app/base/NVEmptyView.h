#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class ZELUIButton;

// The empty state that screens show over an empty list: an image, a title in the brand green, a grey detail
// and a button (usually "retry"). Texts are plain. The screens fill it.
class NVEmptyView : public QWidget
{
    Q_OBJECT

public:
    explicit NVEmptyView(QWidget *parent = nullptr);

    QLabel *emptyImageView() const { return m_imageView; }
    QLabel *emptyLabel() const { return m_label; }
    QLabel *emptyDetailLabel() const { return m_detailLabel; }
    ZELUIButton *emptyButton() const { return m_button; }

    // Makes the button the green "retry" that runs the given load; the screen base shows it after a failure.
    void setRetry(const std::function<void()> &retry);
    bool hasRetry() const { return m_hasRetry; }

private:
    QLabel *m_imageView;
    QLabel *m_label;
    QLabel *m_detailLabel;
    ZELUIButton *m_button;
    bool m_hasRetry = false;
};
