/*
 * Shows the progress of a three-step operation as a numbered disc, a description beside it and a
 * "current of total" text at the right edge. setCurrentStep updates the texts and asks the data
 * source for a title, falling back to built-in ones. On step 3 without a title, the whole content
 * gives way to a success message on green. Both looks are built from scratch after clear(), which
 * also nulls the label pointers, so code that touches the labels checks them first.
 */
#include "ui/controls/ZELStepperView.h"

#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "ui/controls/ZELStepperViewDataSource.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/AutoLayout.h"
#include "ui/views/TintedImageView.h"

#include <QLabel>

namespace {

constexpr int stepsInAll = 3;
constexpr int stepperViewMargin = 16;
constexpr int gap = 8;
constexpr qreal smallestTextScale = 0.2;

// arg fills the lowest-numbered place marker first, so the translated text needs the step at the
// lower number and the total at the higher.
QString stepInContext(qint64 step)
{
    return NVLocalized("Stepper.CurrentStep").arg(step).arg(stepsInAll);
}

int textWidth(const QLabel *label, const QString &text)
{
    return label->fontMetrics().horizontalAdvance(text);
}

// The label's font made smaller, down to the scale, until the text fits its width.
void shrinkToFit(QLabel *label, qreal smallestScale)
{
    QFont font = label->font();
    // Expects a font sized in pixels: one sized in points reports -1 here, the loop does not run
    // and the font stays as it was.
    const qreal full = font.pixelSize();
    // From 12 with a scale of 0.2 the tries run down to 2.5, as the limit is 2.4. Sizes are
    // rounded to whole pixels, so 11.5 tries 12 again and the last try is 3, which is kept even if
    // the text is still too wide.
    for (qreal size = full; size >= full * smallestScale; size -= 0.5) {
        font.setPixelSize(qMax(1, qRound(size)));
        if (QFontMetrics(font).horizontalAdvance(label->text()) <= label->width())
            break;
    }
    label->setFont(font);
}

} // namespace

ZELStepperView::ZELStepperView(QWidget *parent) : QWidget(parent)
{
    setup();
}

void ZELStepperView::clear()
{
    AutoLayout::removeAllSubviews(this);
    m_currentStepLabel = nullptr;
    m_currentStepInContext = nullptr;
    m_currentStepDescription = nullptr;
    // Only the width is reset; the height stays and decides where the parts are centred.
    resize(Window::phoneWidth, height());
}

void ZELStepperView::setup()
{
    // Also takes away the green left by the success look when step 1 comes round again.
    View::setBackgroundColor(this, Qt::white);
    clear();
    const int width = this->width();
    const int height = this->height();

    m_currentStepLabel = View::plainLabel(this, 11, Qt::white);
    View::setTag(m_currentStepLabel, StepNumberTag);
    // Centred by subtracting half of its 20 pixels; the other texts take their y from this label,
    // so it is placed first.
    m_currentStepLabel->setGeometry(stepperViewMargin, height / 2 - 10, 20, 20);
    m_currentStepLabel->setAlignment(Qt::AlignCenter);
    // A disc: the label's own background, rounded by half its width.
    m_currentStepLabel->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 10px; color: white;").arg(BrandPalette::stepperSlate().name()));
    m_currentStepLabel->setText(QStringLiteral("1"));

    m_currentStepInContext = View::plainLabel(this, 12, BrandPalette::stepperGrey());
    View::setTag(m_currentStepInContext, StepInContextTag);
    // Wide enough for the widest text expected.
    const int contextWidth = textWidth(m_currentStepInContext, NVLocalized("Stepper.CurrentStep").arg(22).arg(3));
    m_currentStepInContext->setGeometry(width - contextWidth - stepperViewMargin, m_currentStepLabel->y(), contextWidth,
                                        20);
    m_currentStepInContext->setText(stepInContext(1));

    auto *hairline = new QWidget(this);
    View::setTag(hairline, HairlineTag);
    hairline->setGeometry(0, height - 1, width, 1);
    View::setBackgroundColor(hairline, QColor(0, 0, 0, qRound(255 * 0.05)));

    m_currentStepDescription = View::plainLabel(this, 11, BrandPalette::stepperSlate());
    View::setTag(m_currentStepDescription, DescriptionTag);
    showDescription(NVLocalized("Generic.Data"));

    // Needed when setup runs again in a view already on screen, where new children would otherwise
    // stay hidden.
    for (QWidget *part : View::subviews(this))
        part->show();
}

void ZELStepperView::showDescription(const QString &text)
{
    if (!m_currentStepDescription || !m_currentStepLabel)
        return;
    m_currentStepDescription->setText(text);
    // Starts at 20 + 16 + 8 = 44, just right of the disc. The width is measured anew for each
    // text, since titles differ in length.
    m_currentStepDescription->setGeometry(m_currentStepLabel->width() + stepperViewMargin + gap,
                                          m_currentStepLabel->y(), textWidth(m_currentStepDescription, text),
                                          m_currentStepLabel->height());
}

void ZELStepperView::setCurrentStep(qint64 step)
{
    m_currentStep = step;
    if (m_currentStepInContext)
        m_currentStepInContext->setText(stepInContext(step));
    if (m_currentStepLabel)
        m_currentStepLabel->setText(QString::number(step));
    // No data source, no answer and a null title all end as a null title, which selects the
    // defaults below. A real title on step 3 keeps the ordinary look.
    const std::optional<QString> answer = m_dataSource ? m_dataSource->titleForStepperViewStep(step) : std::nullopt;
    QString title = answer ? *answer : QString();
    if (step == 3 && title.isNull()) {
        becomeSucessView();
    } else if (step == 2 && title.isNull()) {
        title = NVLocalized("Generic.Resume");
    } else if (step == 1) {
        if (title.isNull())
            title = NVLocalized("Generic.Data");
        // Rebuilds the labels, which are gone if the success look was showing.
        setup();
    }
    // Does nothing after becomeSucessView, because the description label is null by then.
    showDescription(title);
}

void ZELStepperView::becomeSucessView()
{
    clear();
    const int width = this->width();
    auto *icon = new TintedImageView(imageNamed(QStringLiteral("icon-sucess")), this);
    View::setTag(icon, SuccessIconTag);
    icon->setGeometry(stepperViewMargin, height() / 2 - 12, 24, 24);
    icon->show();

    QLabel *text = View::plainLabel(this, 12, Qt::white);
    View::setTag(text, SuccessTextTag);
    const int x = icon->width() + stepperViewMargin + gap;
    text->setGeometry(x, icon->y(), width - x - gap, 24);
    text->setText(NVLocalized("Generic.SucessOnOperation"));
    // Has to follow the geometry and the text, as it compares the two: in a view 375 wide the text
    // gets 375 - 48 - 8 = 319 pixels.
    shrinkToFit(text, smallestTextScale);
    text->show();
    View::setBackgroundColor(this, BrandPalette::brandGreen());
}
