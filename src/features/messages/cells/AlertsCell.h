#pragma once

#include "platform/lists/TableViewCell.h"

class QLabel;

// One alert's text, in the brand green on the light background, as high as the text needs; a new (unread) alert
// is marked as the conversations list marks unread messages, and its text is bold.
class AlertsCell : public TableViewCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("alertCell");

    explicit AlertsCell(QWidget *parent = nullptr);

    QLabel *descriptionLabel() const { return m_descriptionLabel; }
    void setDescription(const QString &text);
    QLabel *unreadImageView() const { return m_unreadImageView; }
    bool isUnread() const { return m_unread; }
    void setUnread(bool unread);

private:
    QLabel *m_unreadImageView;
    QLabel *m_descriptionLabel;
    bool m_unread = false;
};
