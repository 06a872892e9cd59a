#pragma once

#include <QScrollArea>

class ZELUIButton;

// The scrolling part of an account form (the account's details, the cheque-book request), below its account band:
// a frameless area over the light background that scrolls only down, whose content the screen lays out and sizes,
// with the white buttons of the form's choices on it.
class AccountFormArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit AccountFormArea(QWidget *parent);

    QWidget *content() const { return m_content; }
    // A white button with a light green border on the content.
    ZELUIButton *addButton();

private:
    QWidget *m_content;
};
