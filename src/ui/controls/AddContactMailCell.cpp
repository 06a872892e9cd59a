/*
 * Builds a table row in which a text field lies under an entry view, and lets a pan slide that
 * view aside to uncover a clear button. Typing and the end of editing go to the delegate, which
 * answers by calling setData with an entry, or with null for the bare input. m_left and m_right
 * hold the insets the entry view has or is sliding to, while m_initialRightConstraint holds the
 * right inset last at rest. The pan, openRow and closeRow decide by comparing the two, so both
 * must be reset together when a row is reused.
 */
#include "ui/controls/AddContactMailCell.h"

#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "ui/controls/AddContactMailCellDelegate.h"
#include "ui/controls/ContactMailObj.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/ImageFilters.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QEasingCurve>
#include <QLabel>
#include <QPropertyAnimation>

namespace {

// 10 above and 50 for the field leave 10 below in a row of 70, the drop-down's rowHeight.
constexpr int addContactMailCellFieldTop = 10;
constexpr int addContactMailCellFieldHeight = 50;
constexpr int clearWidth = 40;
constexpr int avatarSide = 30;
constexpr int cornerRadius = 5;
constexpr double fadeSeconds = 0.2;
constexpr double slideSeconds = 0.1;

// White with rounded corners, as the input and the entry look.
void roundWhite(QWidget *view)
{
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(QStringLiteral("background: white; border: none; border-radius: %1px;").arg(cornerRadius));
}

} // namespace

AddContactMailCell::AddContactMailCell(QWidget *parent) : TableViewCell(QString::fromLatin1(identifier), parent)
{
    setBackgroundColor(BrandPalette::lightGreen());
    setSelectedBackgroundColor(BrandPalette::lightGreen());

    m_textField = new NVTextField(contentView());
    m_textField->setPadding(10);
    roundWhite(m_textField);
    connect(m_textField, &QLineEdit::returnPressed, m_textField, &QWidget::clearFocus);
    // textChanged also fires when code changes the text, so clearing a filled field in
    // clearBtnPressed or prepareForReuse reaches the delegate too.
    connect(m_textField, &QLineEdit::textChanged, this, [this] {
        if (m_delegate)
            m_delegate->didChangeText(this);
    });
    // Comes on Return and when the field loses focus, so leaving the row submits the text as well.
    connect(m_textField, &QLineEdit::editingFinished, this, [this] {
        if (m_delegate)
            m_delegate->didTryToValidadeText(m_textField->text(), this);
    });

    m_clearBtn = new ZELUIButton(contentView());
    // A template image: white on the red button.
    m_clearBtn->setIcon(QIcon(QPixmap::fromImage(ImageFilters::imageWithColorFilter(
        imageNamed(QStringLiteral("icon_clear")), Qt::white, ImageFilters::SourceInBlendMode))));
    m_clearBtn->setNormalBackgroundColor(Qt::red);
    m_clearBtn->setHighlitedBackgroundColor(Qt::red);
    m_clearBtn->setNormalTintColor(Qt::white);
    m_clearBtn->setHighlitedTintColor(Qt::white);
    m_clearBtn->setCornerRadius(cornerRadius);
    m_clearBtn->hide();
    connect(m_clearBtn, &QPushButton::clicked, this, &AddContactMailCell::clearBtnPressed);

    // Created after the field and the button, so it is stacked above both and covers them until it
    // slides away.
    m_foundView = new QWidget(contentView());
    roundWhite(m_foundView);
    m_foundImgView = new TintedImageView(m_foundView);
    m_foundLabel = View::plainLabel(m_foundView, 16, BrandPalette::brandGreen());
    // The parent's style sheet has no selector and so reaches its children; this keeps the white
    // box off the label.
    m_foundLabel->setStyleSheet(QStringLiteral("background: transparent;"));
    ViewEffect::setAlpha(m_foundView, 0.0);
    // Only an entry can be slid; over the input row the entry view lets the clicks through to the field.
    m_foundView->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *slide = new PanGestureRecognizer(
        [this](PanGestureRecognizer::State state, const QPointF &translation) { pan(state, translation); }, this);
    slide->addToView(m_foundView);

    setInputType(0);
}

// Leaves the insets and the typed text alone; m_data must be set before layoutRow, which reads it
// to place the label.
void AddContactMailCell::setData(const std::shared_ptr<ContactMailObj> &data)
{
    m_data = data;
    m_foundView->setAttribute(Qt::WA_TransparentForMouseEvents, !data);
    if (!data) {
        ViewEffect::setAlpha(m_foundView, 0.0);
        return;
    }
    m_foundImgView->setVisible(data->type == 1);
    m_foundImgView->setImage(data->type == 1 ? imageNamed(QStringLiteral("icon_avatar_empty")) : QImage());
    m_foundLabel->setText(data->text);
    layoutRow();
    ViewAnimation::run(ViewAnimation::property(ViewEffect::of(m_foundView), "opacity", 1.0, fadeSeconds));
}

void AddContactMailCell::setInputType(uint type)
{
    m_textField->setPlaceholderText(NVLocalized(type == 1 ? "CONTACT_PHONE_PLACEHOLDER" : "CONTACT_MAIL_PLACEHOLDER"));
}

int AddContactMailCell::buttonWidth() const
{
    return clearWidth + 20;
}

// Tests the target inset, so it is true as soon as an opening slide starts.
bool AddContactMailCell::isOpen() const
{
    return m_right == buttonWidth();
}

// The early return tests the inset at rest, so a call while the opening slide still runs starts
// the slide again.
void AddContactMailCell::openRow(bool animated)
{
    m_clearBtn->show();
    if (m_initialRightConstraint == buttonWidth())
        return;
    setConstraints(-buttonWidth(), buttonWidth(), animated);
}

void AddContactMailCell::closeRow(bool animated)
{
    m_clearBtn->hide();
    // Both must be 25: m_right alone already reads 25 while a closing slide is under way.
    if (m_initialRightConstraint == closedInset && m_right == closedInset)
        return;
    setConstraints(closedInset, closedInset, animated);
}

void AddContactMailCell::setConstraints(int left, int right, bool animated)
{
    m_left = left;
    m_right = right;
    // Reads m_right when the slide ends, not when it starts; the QPointer covers a row deleted in
    // between.
    const auto done = [cell = QPointer<AddContactMailCell>(this)](bool) {
        if (cell)
            cell->m_initialRightConstraint = cell->m_right;
    };
    if (!animated) {
        m_foundView->setGeometry(foundRect(left, right));
        done(true);
        return;
    }
    auto *slide = ViewAnimation::property(m_foundView, "geometry", foundRect(left, right), slideSeconds);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    ViewAnimation::run(slide, done);
}

void AddContactMailCell::clearBtnPressed()
{
    // The delegate may take the row's entry away: hold on to this row until it is done.
    QPointer<AddContactMailCell> self(this);
    // Called while m_data is still set, so the delegate can tell which entry is meant.
    if (m_delegate)
        m_delegate->didClearView(this);
    if (!self)
        return;
    m_data.reset();
    ViewEffect::setAlpha(m_foundView, 0.0);
    m_foundView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_clearBtn->hide();
    m_textField->clear();
    closeRow(false);
}

void AddContactMailCell::pan(PanGestureRecognizer::State state, const QPointF &translation)
{
    using State = PanGestureRecognizer::State;
    // If an opening slide ends during the gesture, the resting inset becomes 60 and the following
    // moves are handled as for an open row.
    const bool wasOpen = m_initialRightConstraint == buttonWidth();
    if (state == State::Began) {
        m_centerInitial = translation;
        m_initialRightConstraint = m_right;
        return;
    }
    const qreal dx = translation.x() - m_centerInitial.x();
    if (state == State::Changed) {
        if (!wasOpen) {
            // A closed entry does not follow the pointer: it stays put until the pan reaches 60 to
            // the left, then slides open by itself.
            if (-dx >= buttonWidth())
                openRow(true);
            else if (dx > 0)
                closeRow(true);
        } else if (dx > 0) {
            // An open entry follows the pointer: 10 to the right gives 60 - 10 = 50, and from 35
            // on the inset is down to 25 and the row closes.
            const int right = qRound(m_initialRightConstraint - dx);
            if (right <= closedInset)
                closeRow(true);
            else {
                m_left = -right;
                m_right = right;
                m_foundView->setGeometry(foundRect(m_left, m_right));
            }
        }
        return;
    }
    if (!wasOpen) {
        // A pan of 30 never moved m_right off 25, short of the 45 needed here, so the row stays
        // closed.
        if (m_right >= closedInset + clearWidth / 2)
            openRow(true);
        else
            closeRow(true);
    } else if (m_right < clearWidth / 2) {
        closeRow(true);
    } else {
        // A partial slide back springs open again.
        m_initialRightConstraint = closedInset;
        // Without the reset above, openRow would take the row for open already and leave the entry
        // where it was dropped.
        openRow(true);
    }
}

// In a row 400 wide the closed entry spans 25 to 375. Open, with insets -60 and 60, it is 400 wide
// and ends at 340, just short of the clear button at 345.
QRect AddContactMailCell::foundRect(int left, int right) const
{
    const int w = contentView()->width();
    return QRect(left, addContactMailCellFieldTop, qMax(0, w - left - right), addContactMailCellFieldHeight);
}

void AddContactMailCell::layoutRow()
{
    const int w = contentView()->width();
    m_textField->setGeometry(closedInset, addContactMailCellFieldTop, qMax(0, w - 2 * closedInset),
                             addContactMailCellFieldHeight);
    m_clearBtn->setGeometry(w - clearWidth - 15, addContactMailCellFieldTop, clearWidth, addContactMailCellFieldHeight);
    // Uses the current insets, so an open row stays open when resized; the label below takes its
    // width from this geometry.
    m_foundView->setGeometry(foundRect(m_left, m_right));
    const bool avatar = m_data && m_data->type == 1;
    m_foundImgView->setGeometry(10, (addContactMailCellFieldHeight - avatarSide) / 2, avatarSide, avatarSide);
    const int textLeft = avatar ? 10 + avatarSide + 10 : 10;
    m_foundLabel->setGeometry(textLeft, 0, qMax(0, m_foundView->width() - textLeft - 10),
                              addContactMailCellFieldHeight);
}

void AddContactMailCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    layoutRow();
}

void AddContactMailCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    m_textField->clear();
    m_clearBtn->hide();
    // Set directly, without a slide, so the next entry starts closed; setData(nullptr) returns
    // before any layout, hence the layoutRow call at the end.
    m_left = m_right = m_initialRightConstraint = closedInset;
    setData(nullptr);
    layoutRow();
}
