#pragma once

#include <QLabel>
#include <QWidget>

class BankAccountWrapper;
class TintedImageView;
class ZELUIButton;

// The account header of the account screens: a brand-green band with one button over its whole size that shows
// the account (description left, number right) and an arrow 40 points from its right end. The screen opens its
// account picker from the button.
class AccountBand : public QWidget
{
    Q_OBJECT

public:
    // The height of a screen's account header: the band, with the balance under it where the screen shows one.
    static constexpr int headerHeight = 110;

    explicit AccountBand(const QColor &arrowTint, QWidget *parent = nullptr);

    ZELUIButton *button() const { return m_button; }

    // Shows the account on the button, "-" for an empty description or number; nothing shows before the first.
    void showAccount(const BankAccountWrapper &account);
    QLabel *descriptionLabel() const { return m_description; }
    QLabel *numberLabel() const { return m_number; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ZELUIButton *m_button;
    TintedImageView *m_arrow;
    QWidget *m_labels;
    QLabel *m_description;
    QLabel *m_number;
};
