/*
 * Lets the customer edit one form value in a text field and shows the error text stored for it.
 * The cell is the field's edit delegate: it refuses each edit the field proposes, applies the
 * change to the text itself and passes the result to valueChanged. Setup goes the other way,
 * drawing the field, its editable state and the error from the shared maps. The error label exists
 * just while an error shows, so the layout has to cope with its absence.
 */
#include "features/payments/cells/TextParameterCell.h"

#include "features/payments/cells/ParameterCellLook.h"
#include "platform/Decimal.h"
#include "platform/views/View.h"
#include "ui/controls/AmountEntry.h"
#include "ui/controls/NVTextField.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

namespace {

constexpr int textParameterCellInset = 25;
constexpr int titleTop = 10;
constexpr int titleHeight = 24;
constexpr int errorHeight = 15;
constexpr int textParameterCellFieldPadding = 15;
constexpr int fieldFontSize = 14;
constexpr int errorFontSize = 12;

} // namespace

TextParameterCell::TextParameterCell(QWidget *parent)
    : PaymentParameterCell(QString::fromLatin1(identifier), parent),
      m_textField(new NVTextField(contentView())),
      m_labelTitle(View::plainLabel(contentView(), ParameterCellLook::titleFontSize, ParameterCellLook::titleGray())),
      m_viewSeparator(ParameterCellLook::separator(contentView()))
{
    View::setTag(m_labelTitle, titleTag);
    View::setTag(m_textField, textFieldTag);
    View::setTag(m_viewSeparator, separatorTag);
    QFont font = m_textField->font();
    font.setPixelSize(fieldFontSize);
    m_textField->setFont(font);
    m_textField->setFrame(false);
    m_textField->setDelegate(this);
    // Return ends editing by dropping the focus; it stores nothing, since each edit was stored as
    // it was made.
    connect(m_textField, &QLineEdit::returnPressed, m_textField, [this] { m_textField->clearFocus(); });
    layoutSubviews();
}

void TextParameterCell::setTitle(const QString &title)
{
    m_title = title;
    m_labelTitle->setText(title);
}

void TextParameterCell::setValidData(bool valid)
{
    PaymentParameterCell::setValidData(valid);
    // The message comes from the error map, so marking the data invalid with no text under the key
    // still turns the line red, over an empty label.
    if (valid)
        removeErrorLayout();
    else
        setupErrorlayoutwithMessage(errorText());
}

void TextParameterCell::setup()
{
    const bool editable = isEditable();
    // Field and title share the same left inset, so a read-only value without padding lines up
    // under its title.
    m_textField->setPadding(editable ? textParameterCellFieldPadding : 0);
    const QString stored = parameterValues() ? parameterValues()->value(key()).toString() : QString();
    if (stored.isEmpty()) {
        m_textField->clear();
    } else if (m_isCurrency) {
        // The map holds plain decimal text, not the formatted amount, so it is parsed before
        // formatting; text that is no number leaves the field empty.
        const Decimal amount = Decimal::exactFromString(stored);
        m_textField->setText(amount.isNaN() ? QString() : CurrencyFormat::money(amount));
    } else {
        m_textField->setText(stored);
    }
    m_textField->setEnabled(editable);
    m_textField->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    // A value that cannot be changed reads as plain text, in the same green.
    m_textField->setStyleSheet(
        QStringLiteral("QLineEdit, QLineEdit:disabled { color: %1; background: %2; border: none; }")
            .arg(BrandPalette::brandGreen().name(),
                 editable ? QStringLiteral("white") : QStringLiteral("transparent")));
    m_textField->setPlaceholderText(m_placeHolder);
    m_labelTitle->setText(m_title);
    const QString error = errorText();
    if (error.isEmpty())
        removeErrorLayout();
    else
        setupErrorlayoutwithMessage(error);
}

void TextParameterCell::setupErrorlayoutwithMessage(const QString &message)
{
    View::setBackgroundColor(m_viewSeparator, ParameterCellLook::errorRed());
    if (!m_errorLabel) {
        m_errorLabel = View::plainLabel(contentView(), errorFontSize, ParameterCellLook::errorRed());
        View::setTag(m_errorLabel, errorTag);
        // Qt does not show a child added to an already visible parent by itself, so the label is
        // shown explicitly.
        m_errorLabel->show();
    }
    m_errorLabel->setText(message);
    // A newly made label has no geometry yet; the layout gives it its place along the bottom.
    layoutSubviews();
}

void TextParameterCell::removeErrorLayout()
{
    View::setBackgroundColor(m_viewSeparator, ParameterCellLook::separatorColor());
    if (m_errorLabel) {
        View::removeFromSuperview(m_errorLabel);
        // The label leaves the view at once but is deleted from the event loop, so code still
        // running on it is not cut off. Clearing the pointer makes the next error create a new
        // label.
        m_errorLabel->deleteLater();
        m_errorLabel = nullptr;
    }
}

bool TextParameterCell::shouldChangeCharactersInRange(QLineEdit *, int start, int length, const QString &replacement)
{
    if (m_isCurrency)
        changeAmount(start, length, replacement);
    else
        changeText(start, length, replacement);
    // Refusing the edit keeps the field from applying it a second time, because the text has been
    // set here already.
    return false;
}

void TextParameterCell::changeAmount(int start, int length, const QString &replacement)
{
    // A refused edit ends here: nothing is stored and the error stays.
    if (!AmountEntry::edit(m_textField, start, length, replacement))
        return;
    const Decimal amount = AmountEntry::amount(m_textField);
    // A field without an amount passes an invalid value, which removes the key from the map
    // instead of storing an empty text.
    valueChanged(amount.isNaN() ? QVariant() : QVariant(amount.toString()));
    // valueChanged redraws just when the delegate first accepts a value, so the red line and label
    // have to be removed here for the other edits.
    removeErrorLayout();
}

void TextParameterCell::changeText(int start, int length, const QString &replacement)
{
    QString candidate = m_textField->text();
    candidate.replace(start, length, replacement);
    // An edit that would end up too long is dropped whole, not cut. With a limit of 9 and 9
    // characters present, typing one more is refused, while replacing one by another still passes.
    if (m_requiredLength >= 1 && candidate.size() > m_requiredLength)
        return;
    m_textField->setText(candidate);
    // setText moves the cursor to the end, so it is put back behind the inserted text: replacing 2
    // characters at 1 in "12345" by "9" gives "1945" with the cursor at 2.
    m_textField->setCursorPosition(int(start + replacement.size()));
    // Unlike an amount, a cleared text is stored as an empty string and its key stays in the map.
    valueChanged(candidate);
    removeErrorLayout();
}

void TextParameterCell::resizeEvent(QResizeEvent *event)
{
    PaymentParameterCell::resizeEvent(event);
    layoutSubviews();
}

void TextParameterCell::layoutSubviews()
{
    const int w = width();
    const int h = height();
    m_labelTitle->setGeometry(textParameterCellInset, titleTop, w - 2 * textParameterCellInset, titleHeight);
    const int titleBottom = titleTop + titleHeight;
    // The title ends at 34, so the field starts at 36 and ends 12 above the cell's bottom: a cell
    // 90 high gives it 90 - 34 - 14 = 42. Below a height of 48 it shrinks to 0 instead of going
    // negative.
    m_textField->setGeometry(textParameterCellInset, titleBottom + 2, w - 2 * textParameterCellInset,
                             qMax(0, h - titleBottom - 14));
    m_viewSeparator->setGeometry(0, h - 1, w, 1);
    if (m_errorLabel)
        m_errorLabel->setGeometry(textParameterCellInset, h - errorHeight, w - 2 * textParameterCellInset, errorHeight);
}
