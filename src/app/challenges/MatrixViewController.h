#pragma once

#include "app/challenges/KeypadChallengeViewController.h"

// Three cells of the customer's matrix card. Each box shows the cell it asks for when the challenge's question
// names three ("C5,A1,H8"), and a row of three marks with the "?" where its value goes. The card holds the digits
// 1 to 9, so a "0" is refused with a message and the values are cleared.
class MatrixViewController : public KeypadChallengeViewController
{
    Q_OBJECT

public:
    explicit MatrixViewController(QWidget *parent = nullptr);

    const QList<QLabel *> &middleLabels() const { return m_middleLabels; }

protected:
    void viewDidLoad() override;
    void paintBox(int index, bool filled) override;
    bool acceptsValues(const QStringList &values) override;

private:
    QList<QLabel *> m_middleLabels;
};
