/*
 * Collects a fixed number of digits from the on-screen pad or the keyboard and sends them as one
 * comma-separated answer once the last box is filled. Both ways of input end in the same three
 * handlers, which keep the entered values and the painted boxes in step. A frozen flag shuts those
 * handlers once a full set is accepted or the entry is refused.
 */
#include "app/challenges/KeypadChallengeViewController.h"

#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "ui/controls/ZELKeyPad.h"
#include "ui/style/BrandPalette.h"

#include <QKeyEvent>
#include <QLabel>

#include <utility>

namespace {

constexpr int boxWidth = 96;
constexpr int boxHeight = 112;
constexpr int boxGap = 18;
constexpr int imageWidth = 28;
constexpr int imageHeight = 32;

} // namespace

KeypadChallengeViewController::KeypadChallengeViewController(QWidget *parent) : ChallengeScreen(parent) {}

void KeypadChallengeViewController::viewDidLoad()
{
    ChallengeScreen::viewDidLoad();
    const int top = contentTop();

    m_infoLabel = View::plainLabel(this, 15, Qt::white);
    m_infoLabel->setWordWrap(true);
    m_infoLabel->setAlignment(Qt::AlignCenter);
    m_infoLabel->setGeometry(24, top, width() - 48, 44);

    // Centres the row: three boxes take 3 * 96 + 2 * 18 = 324, so a width of 400 leaves 38 on each
    // side.
    const int left = (width() - (valueCount * boxWidth + (valueCount - 1) * boxGap)) / 2;
    for (int index = 0; index < valueCount; ++index) {
        auto *box = new QWidget(this);
        box->setObjectName(QStringLiteral("challengeBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(QStringLiteral("#challengeBox { border: 1px solid %1; border-radius: 10px; }")
                               .arg(BrandPalette::lightGreen().name()));
        box->setGeometry(left + index * (boxWidth + boxGap), top + 60, boxWidth, boxHeight);
        QLabel *title = View::plainLabel(box, 20, Qt::white);
        title->setAlignment(Qt::AlignCenter);
        title->setGeometry(0, 6, boxWidth, 28);
        auto *image = new QLabel(box);
        image->setAlignment(Qt::AlignCenter);
        image->setGeometry((boxWidth - imageWidth) / 2, boxHeight - imageHeight - 10, imageWidth, imageHeight);
        m_boxes.append(box);
        m_topLabels.append(title);
        m_images.append(image);
    }

    m_keyPad = new ZELKeyPad(this);
    m_keyPad->setType(0);
    m_keyPad->setKeyColor(Qt::white);
    m_keyPad->setSelectedButtonColor(BrandPalette::lightGreen());
    m_keyPad->setFontSize(28);
    const int padTop = top + 60 + boxHeight + 20;
    // The pad is at most 300 high, and less on a short screen, where 12 stay free below it.
    m_keyPad->setGeometry(30, padTop, width() - 60, qMin(300, height() - padTop - 12));
    m_keyPad->setDelegate(this);
}

void KeypadChallengeViewController::setImage(int index, const QString &name)
{
    // An index without a box gives null and is ignored.
    if (QLabel *image = m_images.value(index))
        image->setPixmap(QPixmap::fromImage(imageNamed(name)));
}

void KeypadChallengeViewController::numberPressed(const QString &key)
{
    if (m_frozen || m_values.size() >= valueCount)
        return;
    m_values.append(key);
    paintBox(int(m_values.size()) - 1, true);
    if (m_values.size() < valueCount)
        return;
    // A subclass may turn the full set down; the entry then starts over and nothing is sent.
    if (!acceptsValues(m_values)) {
        clearAll();
        return;
    }
    // Frozen before the delay, so that no key changes the entry or schedules a second answer
    // meanwhile. The text is joined now: 1, 2 and 3 go out as "1,2,3".
    m_frozen = true;
    ViewAnimation::after(sendDelaySeconds, this, [this, text = m_values.join(u',')] { answer(text); });
}

void KeypadChallengeViewController::deleteBtnPressed()
{
    if (m_frozen || m_values.isEmpty())
        return;
    m_values.removeLast();
    // After the removal the count is the index of the box just emptied: going from three values to
    // two clears box 2, the last.
    paintBox(int(m_values.size()), false);
}

void KeypadChallengeViewController::cancelBtnPressed()
{
    if (!m_frozen)
        clearAll();
}

void KeypadChallengeViewController::clearAll()
{
    for (int index = 0; index < valueCount; ++index)
        paintBox(index, false);
    m_values.clear();
}

bool KeypadChallengeViewController::acceptsValues(const QStringList &)
{
    return true;
}

void KeypadChallengeViewController::refuseEntries(const QString &message)
{
    // Hiding the pad does not stop the keyboard, whose digits would still reach the handlers
    // without this.
    m_frozen = true;
    m_infoLabel->setText(message);
    for (QWidget *box : std::as_const(m_boxes))
        box->hide();
    m_keyPad->hide();
}

bool KeypadChallengeViewController::didPressKey(ZELKeyPad *, const QString &key)
{
    numberPressed(key);
    return true;
}

bool KeypadChallengeViewController::didPressBackSpaceKey(ZELKeyPad *, const QString &)
{
    deleteBtnPressed();
    return true;
}

bool KeypadChallengeViewController::didPressClearKey(ZELKeyPad *, const QString &)
{
    cancelBtnPressed();
    return true;
}

void KeypadChallengeViewController::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // isDigit also accepts digits of other scripts; the limit of 128 leaves only 0 to 9. Keys not
    // used here go on to the base, where Escape closes the screen.
    if (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128)
        numberPressed(text);
    else if (event->key() == Qt::Key_Backspace)
        deleteBtnPressed();
    else if (event->key() == Qt::Key_Delete)
        cancelBtnPressed();
    else
        ChallengeScreen::keyPressEvent(event);
}
