#pragma once

#include "app/challenges/ChallengeScreen.h"

#include <QList>

class QLabel;
class QLineEdit;
class ZELUIButton;

// A code sent by SMS, typed one digit per field (tags 1 to 6). A digit fills its field and moves on to the next;
// a delete empties the field and moves back to the one before, leaving that one as it is. Validate sends the six
// digits with nothing between them, and does nothing while a field is empty. The customer may ask for the SMS
// again; the bank's answer shows under the code.
class SMSViewController : public ChallengeScreen
{
    Q_OBJECT

public:
    static constexpr int codeLength = 6;

    explicit SMSViewController(QWidget *parent = nullptr);

    void validateSMSBtnPressed();
    void sendSMSBtnPressed();

    // In the order of their tags.
    const QList<QLineEdit *> &textFields() const { return m_textFields; }
    QLabel *topLabel() const { return m_topLabel; }
    QLabel *bottomLabel() const { return m_bottomLabel; }
    ZELUIButton *sendSMSBtn() const { return m_sendSMSBtn; }
    ZELUIButton *validateSMSBtn() const { return m_validateSMSBtn; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupView();
    // The field rules; true when the key was the screen's to handle.
    bool fieldKeyPressed(QLineEdit *field, const QKeyEvent *event);
    void focusField(int tag);

    QList<QLineEdit *> m_textFields;
    QLabel *m_topLabel = nullptr;
    QLabel *m_bottomLabel = nullptr;
    ZELUIButton *m_sendSMSBtn = nullptr;
    ZELUIButton *m_validateSMSBtn = nullptr;
};
