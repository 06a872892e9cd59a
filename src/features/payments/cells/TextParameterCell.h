#pragma once

#include "features/payments/cells/PaymentParameterCell.h"
#include "ui/controls/TextFieldEditDelegate.h"

#include <QPointer>

class NVTextField;
class QLabel;

// A payment form row: a title over a text field for a reference, an entity, a card number or an amount. An
// amount is typed from the right in cents and stored as decimal text with a point ("1234.5"); other texts are
// stored as typed, at most requiredLength characters when that is 1 or more. Every edit is made by the cell.
class TextParameterCell : public PaymentParameterCell, public TextFieldEditDelegate
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "cell-textfield";
    static constexpr int titleTag = 1;
    static constexpr int separatorTag = 2;
    static constexpr int textFieldTag = 3;
    static constexpr int errorTag = 5;

    explicit TextParameterCell(QWidget *parent = nullptr);

    QString title() const { return m_title; }
    // Shown at once.
    void setTitle(const QString &title);
    QString placeHolder() const { return m_placeHolder; }
    void setPlaceHolder(const QString &placeHolder) { m_placeHolder = placeHolder; }
    qint64 requiredLength() const { return m_requiredLength; }
    void setRequiredLength(qint64 length) { m_requiredLength = length; }
    bool isCurrency() const { return m_isCurrency; }
    void setIsCurrency(bool currency) { m_isCurrency = currency; }
    // Kept for the caller; not shown.
    QString currency() const { return m_currency; }
    void setCurrency(const QString &currency) { m_currency = currency; }

    NVTextField *textField() const { return m_textField; }
    QLabel *labelTitle() const { return m_labelTitle; }
    QWidget *viewSeparator() const { return m_viewSeparator; }
    // Present only while an error shows.
    QLabel *errorLabel() const { return m_errorLabel; }

    void setValidData(bool valid) override;
    void setup() override;
    void setupErrorlayoutwithMessage(const QString &message);
    void removeErrorLayout();

    bool shouldChangeCharactersInRange(QLineEdit *textField, int start, int length,
                                       const QString &replacement) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSubviews();
    void changeAmount(int start, int length, const QString &replacement);
    void changeText(int start, int length, const QString &replacement);

    NVTextField *m_textField;
    QLabel *m_labelTitle;
    QWidget *m_viewSeparator;
    QPointer<QLabel> m_errorLabel;
    QString m_title;
    QString m_placeHolder;
    QString m_currency;
    qint64 m_requiredLength = 0;
    bool m_isCurrency = false;
};
