/*
 * Builds on the keypad base class: viewDidLoad adds a label of three marks to each box and keeps
 * these labels in m_middleLabels, in box order. paintBox redraws one box from that list, and
 * acceptsValues judges the three values before they may be sent.
 */
#include "app/challenges/MatrixViewController.h"

#include "client/core/ChallengeWrapper.h"
#include "platform/NVLocalized.h"
#include "platform/views/View.h"

#include <QColor>
#include <QLabel>

namespace {

// The place of the "?" among the three marks, per box.
constexpr int askedPlace[] = {1, 0, 2};

// "-  ?  -" with the "?" white while the box is empty and black once filled.
QString marks(int box, bool filled)
{
    // Box 0 gives "- ? -", box 1 "? - -" and box 2 "- - ?". The gaps are non-breaking spaces,
    // since rich text would collapse ordinary ones.
    QStringList pieces;
    for (int place = 0; place < 3; ++place) {
        if (place == askedPlace[box])
            pieces.append(
                QStringLiteral("<span style=\"color:%1\">?</span>").arg(QColor(filled ? Qt::black : Qt::white).name()));
        else
            pieces.append(QStringLiteral("-"));
    }
    return pieces.join(QStringLiteral("&nbsp;&nbsp;"));
}

} // namespace

MatrixViewController::MatrixViewController(QWidget *parent) : KeypadChallengeViewController(parent) {}

void MatrixViewController::viewDidLoad()
{
    KeypadChallengeViewController::viewDidLoad();
    infoLabel()->setText(NVLocalized("MATRIX_INFO"));
    // A question that does not split into three parts, such as "C5,A1", leaves the labels above
    // the boxes untouched.
    const QStringList cells = wrapper() ? wrapper()->question.split(u',') : QStringList();
    for (int index = 0; index < valueCount; ++index) {
        if (cells.size() == valueCount)
            topLabels().at(index)->setText(cells.at(index).trimmed());
        // Rich text for the coloured "?" only; the marks are ours, never the server's.
        QLabel *middle = View::plainLabel(box(index), 18, Qt::white);
        middle->setTextFormat(Qt::RichText);
        middle->setAlignment(Qt::AlignCenter);
        middle->setGeometry(0, 36, box(index)->width(), 28);
        m_middleLabels.append(middle);
    }
    // Comes last: paintBox looks the labels up with at(), so they must be in the list before a box
    // is painted.
    clearAll();
}

void MatrixViewController::paintBox(int index, bool filled)
{
    m_middleLabels.at(index)->setText(marks(index, filled));
    setImage(index, filled ? QStringLiteral("icon_pin_full") : QStringLiteral("icon_pin_empty"));
}

bool MatrixViewController::acceptsValues(const QStringList &values)
{
    for (const QString &value : values) {
        // toInt also gives 0 for text that is no number, so that is refused as well.
        if (value.toInt() == 0) {
            showNonCriticalErrorMessage(NVLocalized("MATRIX_ZERO_REFUSED"));
            return false;
        }
    }
    return true;
}
