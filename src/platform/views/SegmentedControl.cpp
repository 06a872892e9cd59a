/*
 * Builds a row of checkable buttons in an exclusive group, where a button's id is its index in the
 * row. The choice is held twice, as the group's checked button and as m_selected, and the click
 * handler and setSelectedSegmentIndex keep the two in step. Changing the titles or the tint passes
 * through restyle, because a segment's borders depend on its place in the row.
 */
#include "platform/views/SegmentedControl.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

constexpr int segmentHeight = 29;
constexpr int segmentPadding = 12;

} // namespace

SegmentedControl::SegmentedControl(QWidget *parent)
    : QWidget(parent),
      m_group(new QButtonGroup(this)),
      m_tint(QColor(0, 122, 255))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_group->setExclusive(true);
    // A tap on the chosen segment changes nothing and is not reported.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int index) {
        if (index == m_selected)
            return;
        m_selected = index;
        Q_EMIT valueChanged();
    });
    setFixedHeight(segmentHeight);
}

void SegmentedControl::setTitles(const QStringList &titles)
{
    // buttons() returns a list of its own, so taking buttons out of the group does not disturb the
    // loop; deleting a button also takes it out of the layout.
    for (QAbstractButton *button : m_group->buttons()) {
        m_group->removeButton(button);
        delete button;
    }
    for (qsizetype index = 0; index < titles.size(); ++index) {
        auto *segment = new QPushButton(titles.at(index), this);
        segment->setCheckable(true);
        segment->setFocusPolicy(Qt::TabFocus);
        segment->setFixedHeight(segmentHeight);
        layout()->addWidget(segment);
        m_group->addButton(segment, int(index));
    }
    restyle();
    // The old index may point past the new row, so the choice is made anew; with no titles there
    // is no button 0 and the index becomes -1.
    setSelectedSegmentIndex(0);
}

QStringList SegmentedControl::titles() const
{
    QStringList titles;
    for (QAbstractButton *button : m_group->buttons())
        titles.append(button->text());
    return titles;
}

int SegmentedControl::numberOfSegments() const
{
    return int(m_group->buttons().size());
}

int SegmentedControl::selectedSegmentIndex() const
{
    return m_selected;
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    QAbstractButton *segment = m_group->button(index);
    if (!segment) {
        // An exclusive group keeps one button checked; turning it off takes leaving exclusivity for a moment.
        m_group->setExclusive(false);
        for (QAbstractButton *button : m_group->buttons())
            button->setChecked(false);
        m_group->setExclusive(true);
        m_selected = -1;
        return;
    }
    // setChecked does not emit the group's idClicked, which is why a choice made here stays
    // silent.
    segment->setChecked(true);
    m_selected = index;
}

void SegmentedControl::setTintColor(const QColor &color)
{
    m_tint = color;
    restyle();
}

QSize SegmentedControl::sizeHint() const
{
    // Segments with texts 40 and 60 wide give 40 + 24 + 60 + 24 = 148.
    int width = 0;
    for (QAbstractButton *button : m_group->buttons())
        width += button->fontMetrics().horizontalAdvance(button->text()) + 2 * segmentPadding;
    return {width, segmentHeight};
}

void SegmentedControl::restyle()
{
    const QString tint = m_tint.name();
    const QList<QAbstractButton *> segments = m_group->buttons();
    for (qsizetype index = 0; index < segments.size(); ++index) {
        // Only the ends of the row are rounded: three segments get left and right radii of 4/0,
        // 0/0 and 0/4, and a single one is both first and last. Every segment but the first drops
        // its left border, so that two neighbours share one line instead of drawing two.
        const bool first = index == 0;
        const bool last = index == segments.size() - 1;
        segments.at(index)->setStyleSheet(
            QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %1; %2 "
                           "border-top-left-radius: %3px; border-bottom-left-radius: %3px;"
                           " border-top-right-radius: %4px; border-bottom-right-radius: %4px;"
                           " padding: 0px %5px; }"
                           "QPushButton:checked { color: white; background: %1; }")
                .arg(tint, first ? QString() : QStringLiteral("border-left: none;"))
                .arg(first ? 4 : 0)
                .arg(last ? 4 : 0)
                .arg(segmentPadding));
    }
}
