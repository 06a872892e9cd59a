#pragma once

#include "platform/lists/CollectionViewCell.h"

class QLabel;
class TintedImageView;

// The outcome of a payment: an icon, done or waiting for the other signatures, over the result's message.
class NVOperationResultCollectionViewCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "operationResultCollectionCell";

    explicit NVOperationResultCollectionViewCell(QWidget *parent = nullptr);

    // The height that shows the icon and the whole message, wrapped at the width, and never less than the least.
    static int heightFor(const QString &message, int width, int least);

    QString message() const { return m_message; }
    void setMessage(const QString &message);
    QString code() const { return m_code; }
    // "signed_operation_created" shows the pending icon; any other code, or none, the done icon.
    void setCode(const QString &code);

    QLabel *messageLabel() const { return m_messageLabel; }
    TintedImageView *iconImageView() const { return m_iconImageView; }
    // The name of the image shown.
    QString iconName() const { return m_iconName; }

private:
    QLabel *m_messageLabel;
    TintedImageView *m_iconImageView;
    QString m_message;
    QString m_code;
    QString m_iconName;
};
