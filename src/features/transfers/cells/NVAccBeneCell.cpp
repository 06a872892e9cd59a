/*
 * Shows a transfer's destination either as a text field with a chooser button or as a card in
 * their place, and lets a pan to the left move the card off a clear button. setBeneficicary
 * switches between the two forms, while showClearBtn turns the pan into margins and settles the
 * card open or at rest. The card is placed from m_left and m_right alone, and
 * m_initialRightConstraint holds the right margin from which a slide is measured. Button presses
 * end in calls to the delegate, if one is alive.
 */
#include "features/transfers/cells/NVAccBeneCell.h"

#include "client/models/transfers/BeneficiaryWrapper.h"
#include "features/transfers/cells/NVAccBeneCellDelegate.h"
#include "platform/views/IconNamed.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "ui/cells/CellLabels.h"
#include "ui/controls/NVTextField.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QEasingCurve>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int accBeneCellMargin = CellLabels::margin;
constexpr int rowTop = 32;
constexpr int accBeneCellCardHeight = 54;
constexpr int fieldHeight = 40;
constexpr int buttonSide = 40;
constexpr int clearWidth = 60;
constexpr int accBeneCellAvatarSide = 36;

void round(QWidget *view, const QColor &background)
{
    view->setStyleSheet(QStringLiteral("background-color: %1; border: none; border-radius: 5px;")
                            .arg(background.name(QColor::HexArgb)));
}

} // namespace

NVAccBeneCell::NVAccBeneCell(QWidget *parent)
    : TransferDestinationCell(identifier, parent),
      m_label(CellLabels::caption(contentView())),
      m_accTextField(new NVTextField(contentView())),
      m_beneButton(new QPushButton(contentView())),
      m_clearBtn(new QPushButton(contentView())),
      m_beneView(new QWidget(contentView())),
      m_beneImage(new TintedImageView(m_beneView)),
      m_beneNameLabel(View::plainLabel(m_beneView, CellLabels::captionSize, BrandPalette::brandGreen()))
{
    View::setBackgroundColor(contentView(), BrandPalette::lightBackground());
    auto *layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    // The other widgets are placed by hand and give the layout no size, so this spacer alone makes
    // the row 95 high; the card ends at 32 + 54 = 86.
    layout->addSpacerItem(new QSpacerItem(0, rowHeight, QSizePolicy::Minimum, QSizePolicy::Fixed));

    View::setTag(m_accTextField, fieldTag);
    m_accTextField->setPadding(10);
    round(m_accTextField, Qt::white);
    round(m_beneButton, Qt::white);
    m_beneButton->setIcon(iconNamed(QStringLiteral("icon_avatar_empty")));
    m_beneButton->setIconSize(QSize(24, 24));
    m_beneButton->setCursor(Qt::PointingHandCursor);
    round(m_beneView, Qt::white);
    round(m_clearBtn, BrandPalette::destructiveRed());
    auto *clearIcon = new TintedImageView(imageNamed(QStringLiteral("icon_clear")), m_clearBtn);
    clearIcon->setTintColor(Qt::white);
    // The icon lies on top of the button and would otherwise take the presses meant for it.
    clearIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    clearIcon->setGeometry((clearWidth - 24) / 2, (accBeneCellCardHeight - 24) / 2, 24, 24);
    m_beneImage->setGeometry(10, (accBeneCellCardHeight - accBeneCellAvatarSide) / 2, accBeneCellAvatarSide,
                             accBeneCellAvatarSide);
    m_beneNameLabel->setWordWrap(true);
    // Room for two lines, the name and the destination that setBeneficicary joins with a line
    // break.
    m_beneNameLabel->setMaximumHeight(2 * m_beneNameLabel->fontMetrics().lineSpacing());

    auto *pan = new PanGestureRecognizer(
        [this](PanGestureRecognizer::State state, const QPointF &translation) { showClearBtn(state, translation); },
        this);
    pan->addToView(m_beneView);
    connect(m_beneButton, &QPushButton::clicked, this, &NVAccBeneCell::beneButtonPressed);
    connect(m_clearBtn, &QPushButton::clicked, this, &NVAccBeneCell::clearBtnPressed);
    connect(m_accTextField, &QLineEdit::returnPressed, m_accTextField, &QWidget::clearFocus);

    // Starts in the field form, with the card transparent and at rest.
    setBeneficicary(nullptr);
}

void NVAccBeneCell::setDelegate(QObject *delegate)
{
    m_delegate = delegate;
}

NVAccBeneCellDelegate *NVAccBeneCell::delegate() const
{
    // The delegate is held as a QObject so that the pointer clears itself when it is destroyed;
    // the cast gives null then, and also for an object without this interface.
    return dynamic_cast<NVAccBeneCellDelegate *>(m_delegate.data());
}

void NVAccBeneCell::setLabelText(const QString &text)
{
    m_label->setText(text);
}

int NVAccBeneCell::totalButtonWidth() const
{
    // 60 + 20 = 80 once layoutContent has sized the button, so the open card leaves a gap of 20
    // beyond the button's width.
    return m_clearBtn->width() + 20;
}

void NVAccBeneCell::setBeneficicary(std::shared_ptr<BeneficiaryWrapper> beneficiary)
{
    m_beneficicary = std::move(beneficiary);
    // While a card covers the field, the field takes no focus: a hidden edit would drop the card unseen.
    m_accTextField->setFocusPolicy(m_beneficicary ? Qt::NoFocus : Qt::StrongFocus);
    // The card stands in for the field and its button: neither shows around it, nor behind it as it slides.
    m_accTextField->setVisible(!m_beneficicary);
    m_beneButton->setVisible(!m_beneficicary);
    // A transparent card still lies over the field and its button and would swallow their clicks,
    // so it lets the mouse through while there is no beneficiary.
    m_beneView->setAttribute(Qt::WA_TransparentForMouseEvents, !m_beneficicary);
    if (!m_beneficicary) {
        // A reused cell must not keep an earlier row's card.
        ViewEffect::setAlpha(m_beneView, 0);
        m_clearBtn->hide();
        // Set directly, without animation, so that the next pan also counts from rest.
        m_initialRightConstraint = restMargin;
        setMargins(restMargin, restMargin);
        return;
    }
    // In its own colours, as the beneficiary lists draw it: as a template it would be a flat green disc.
    m_beneImage->setImage(imageNamed(QStringLiteral("icon_avatar_empty")));
    m_beneImage->setTintColor(QColor());
    m_beneNameLabel->setText(QStringLiteral("%1\n%2").arg(m_beneficicary->name, m_beneficicary->genericDestination));
    ViewAnimation::animate(ViewEffect::of(m_beneView), "opacity", 1.0, 0.2);
}

void NVAccBeneCell::beneButtonPressed()
{
    if (NVAccBeneCellDelegate *target = delegate())
        target->didPressBeneButton(this);
}

void NVAccBeneCell::clearBtnPressed()
{
    // Brings back the field form, emptied of its text, but leaves m_beneficicary as it is. The
    // delegate is told last, when the field is already shown and can take focus.
    ViewEffect::setAlpha(m_beneView, 0);
    m_clearBtn->hide();
    m_accTextField->setText(QString());
    m_accTextField->show();
    m_beneButton->show();
    // Without this the next card would appear still slid open, as setBeneficicary does not touch
    // the margins when it shows one.
    resetConstraintsToZero(false);
    m_beneView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_accTextField->setFocusPolicy(Qt::StrongFocus);
    if (NVAccBeneCellDelegate *target = delegate())
        target->didClearView();
}

void NVAccBeneCell::showClearBtn(PanGestureRecognizer::State state, const QPointF &translation)
{
    if (!m_beneficicary)
        return;
    const double t = translation.x();
    const double s = m_centerInitial;
    const int open = totalButtonWidth();
    // Tells a pan that began at rest from one that began with the card open;
    // m_initialRightConstraint moves only in Began, on a null beneficiary or when a settling
    // animation has finished.
    const bool restedAtStart = m_initialRightConstraint == restMargin;
    switch (state) {
    case PanGestureRecognizer::State::Began:
        m_centerInitial = t;
        m_initialRightConstraint = m_right;
        break;
    case PanGestureRecognizer::State::Changed:
        // From rest the card does not follow the finger: it stays until the pan has gone a full 80
        // to the left, then opens in one go. A pan of 50 leaves it in place, and moving back to
        // the start or past it closes it.
        if (restedAtStart) {
            if (t < s && -(t - s) >= open)
                setConstraintsToShowButton(true);
            else if (t >= s)
                resetConstraintsToZero(true);
        } else if (t > s) {
            // From open the card follows the finger to the right, but not past the rest margin:
            // started at 80, a move of 30 gives margins of -50 and 50, and a move of 60 stops at
            // 25 and closes the card.
            const int right = qMax(int(m_initialRightConstraint - (t - s)), restMargin);
            setMargins(-right, right);
            if (right == restMargin)
                resetConstraintsToZero(true);
        } else {
            setConstraintsToShowButton(true);
        }
        break;
    case PanGestureRecognizer::State::Ended: {
        const int half = m_clearBtn->width() / 2;
        // The threshold depends on where the pan began: with a button of 60, a right margin of at
        // least 30 + 25 = 55 opens from rest, while an open card stays open down to 30.
        const bool opens = restedAtStart ? m_right >= half + restMargin : m_right >= half;
        if (opens)
            setConstraintsToShowButton(true);
        else
            resetConstraintsToZero(true);
        break;
    }
    }
}

void NVAccBeneCell::setConstraintsToShowButton(bool animated)
{
    m_clearBtn->show();
    const int open = totalButtonWidth();
    // Already open and at rest there; a card slid part of the way back still snaps open.
    if (m_initialRightConstraint == open && m_right == open)
        return;
    // The step runs twice to the same margins, and the starting margin is updated only after the
    // second, so until then a pan in progress still counts from its old start.
    updateConstraintsIfNeeded(animated, -open, open, [this, animated, open] {
        updateConstraintsIfNeeded(animated, -open, open, [this] { m_initialRightConstraint = m_right; });
    });
}

void NVAccBeneCell::resetConstraintsToZero(bool animated)
{
    if (m_initialRightConstraint == restMargin && m_right == restMargin)
        return;
    // Closing goes first to margins of 0, with the card as wide as the row, and then back to 25 on
    // both sides, which gives a small bounce.
    updateConstraintsIfNeeded(animated, 0, 0, [this, animated] {
        updateConstraintsIfNeeded(animated, restMargin, restMargin, [this] { m_initialRightConstraint = m_right; });
    });
}

void NVAccBeneCell::updateConstraintsIfNeeded(bool animated, int left, int right, const Completion &completion)
{
    // The margins take their final values at once while the card is still moving, so m_right tells
    // where the card is going, not where it is drawn. The completion runs whatever flag the
    // animation reports.
    m_left = left;
    m_right = right;
    auto *animation = ViewAnimation::property(m_beneView, "geometry", cardRect(left, right), animated ? 0.1 : 0);
    animation->setEasingCurve(QEasingCurve::OutQuad);
    ViewAnimation::run(animation, [completion](bool) { completion(); });
}

void NVAccBeneCell::setMargins(int left, int right)
{
    m_left = left;
    m_right = right;
    m_beneView->setGeometry(cardRect(left, right));
}

QRect NVAccBeneCell::cardRect(int left, int right) const
{
    // A negative left margin moves the card out of the row without shrinking it: in a row 400
    // wide, rest gives x 25 and width 350, and open gives x -80 and width 400.
    return QRect(left, rowTop, contentView()->width() - left - right, accBeneCellCardHeight);
}

void NVAccBeneCell::resizeEvent(QResizeEvent *event)
{
    TransferDestinationCell::resizeEvent(event);
    layoutContent();
}

void NVAccBeneCell::layoutContent()
{
    const int width = contentView()->width();
    // Centres the 40-high field on the 54-high card area: 32 + 7 = 39.
    const int fieldTop = rowTop + (accBeneCellCardHeight - fieldHeight) / 2;
    m_label->setGeometry(accBeneCellMargin, 8, width - 2 * accBeneCellMargin, 20);
    m_accTextField->setGeometry(accBeneCellMargin, fieldTop, width - 2 * accBeneCellMargin - buttonSide - 8,
                                fieldHeight);
    m_beneButton->setGeometry(width - accBeneCellMargin - buttonSide, fieldTop, buttonSide, buttonSide);
    m_clearBtn->setGeometry(width - accBeneCellMargin - clearWidth, rowTop, clearWidth, accBeneCellCardHeight);
    // Uses the current margins, so an open card stays open when the row is resized.
    m_beneView->setGeometry(cardRect(m_left, m_right));
    // Starts at 56, right of the picture, and ends 10 before the card's edge; a card too narrow
    // for that gives a width of 0, not a negative one.
    m_beneNameLabel->setGeometry(accBeneCellAvatarSide + 20, 4,
                                 qMax(0, m_beneView->width() - accBeneCellAvatarSide - 30), accBeneCellCardHeight - 8);
    // The card must lie over the clear button, which only its sliding uncovers.
    m_beneView->raise();
}
