#pragma once

#include "ui/controls/ZELUIButton.h"

class QLabel;

// A shortcut of the home screen: an icon and a title in white, outlined on the green. The icon is where a
// counter badge hangs.
class HomeShortcutButton : public ZELUIButton
{
    Q_OBJECT

public:
    HomeShortcutButton(const QString &imageName, const QString &title, QWidget *parent = nullptr);

    QLabel *imageView() const { return m_imageView; }
    QLabel *titleLabel() const { return m_titleLabel; }

private:
    QLabel *m_imageView;
    QLabel *m_titleLabel;
};
