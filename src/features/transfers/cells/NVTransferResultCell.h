#pragma once

#include "platform/lists/TableViewCell.h"

class QLabel;
class TintedImageView;

// The outcome of a transfer: the server's message under an icon, done or waiting for further signatures.
class NVTransferResultCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "transferSucessCell";
    static constexpr const char *pendingCode = "signed_operation_created";
    static constexpr int rowHeight = 150;

    explicit NVTransferResultCell(QWidget *parent = nullptr);

    void setMessageText(const QString &text);
    void setIconImageViewWithCode(const QString &code);

    QLabel *messageLabel() const { return m_messageLabel; }
    TintedImageView *iconImageView() const { return m_iconImageView; }
    // The name of the image shown.
    QString iconName() const { return m_iconName; }

private:
    QLabel *m_messageLabel;
    TintedImageView *m_iconImageView;
    QString m_iconName;
};
