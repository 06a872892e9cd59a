#pragma once

#include "platform/views/PanGestureRecognizer.h"
#include "ui/cells/TransferFormCells.h"

#include <QPointer>

#include <functional>

class NVAccBeneCellDelegate;
class QLabel;
class QPushButton;
class QSpacerItem;
class TintedImageView;

// The destination row of the transfer form: an account number, NIB or IBAN typed in its field (tag 900), or a
// saved beneficiary chosen with its button, which then covers the field as a card. Sliding the card to the left
// uncovers a red button that clears the beneficiary.
class NVAccBeneCell : public TransferDestinationCell
{
    Q_OBJECT

public:
    static constexpr int fieldTag = 900;
    static constexpr int restMargin = 25;
    static constexpr int rowHeight = 95;

    explicit NVAccBeneCell(QWidget *parent = nullptr);

    NVTextField *accTextField() const override { return m_accTextField; }
    void setDelegate(QObject *delegate) override;
    void setLabelText(const QString &text) override;
    // Null hides the card, at rest.
    void setBeneficicary(std::shared_ptr<BeneficiaryWrapper> beneficiary) override;
    const std::shared_ptr<BeneficiaryWrapper> &beneficicary() const { return m_beneficicary; }

    QLabel *label() const { return m_label; }
    QPushButton *beneButton() const { return m_beneButton; }
    QWidget *beneView() const { return m_beneView; }
    TintedImageView *beneImage() const { return m_beneImage; }
    QLabel *beneNameLabel() const { return m_beneNameLabel; }
    QPushButton *clearBtn() const { return m_clearBtn; }
    int leftMargin() const { return m_left; }
    int rightMargin() const { return m_right; }
    // The card's right margin when open.
    int totalButtonWidth() const;

    void beneButtonPressed();
    void clearBtnPressed();
    void showClearBtn(PanGestureRecognizer::State state, const QPointF &translation);
    void setConstraintsToShowButton(bool animated);
    void resetConstraintsToZero(bool animated);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    using Completion = std::function<void()>;

    NVAccBeneCellDelegate *delegate() const;
    void setMargins(int left, int right);
    // One layout step of the card's margins.
    void updateConstraintsIfNeeded(bool animated, int left, int right, const Completion &completion);
    QRect cardRect(int left, int right) const;
    void layoutContent();

    QPointer<QObject> m_delegate;
    std::shared_ptr<BeneficiaryWrapper> m_beneficicary;
    QLabel *m_label;
    NVTextField *m_accTextField;
    QPushButton *m_beneButton;
    QPushButton *m_clearBtn;
    QWidget *m_beneView;
    TintedImageView *m_beneImage;
    QLabel *m_beneNameLabel;
    int m_left = restMargin;
    int m_right = restMargin;
    int m_initialRightConstraint = restMargin;
    double m_centerInitial = 0;
};
