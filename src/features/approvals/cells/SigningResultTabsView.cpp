/*
 * Lays out two tabs side by side, each a flat button with a count badge. A click does not switch
 * tabs here: it emits tabChosen, and the look changes once setSelectedTab is called. The counts
 * are set separately and do not affect the selection.
 */
#include "features/approvals/cells/SigningResultTabsView.h"

#include "platform/NVLocalized.h"
#include "platform/views/View.h"
#include "platform/views/ViewEffect.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QPushButton>

SigningResultTabsView::SigningResultTabsView(QWidget *parent) : QWidget(parent)
{
    View::setBackgroundColor(this, Qt::white);
    // The button and label parameters are references to the members, so each call fills in its own
    // pair. The click handler copies the tab number because it outlives the call.
    auto makeTab = [this](const char *key, const QColor &badge, qint64 tab, QPushButton *&button, QLabel *&label) {
        button = new QPushButton(View::buttonTitle(NVLocalized(key)), this);
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(BrandPalette::brandGreen().name()));
        label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        // A radius of half the side, 12 for 24, turns the square label into a disc.
        label->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: %2px; font-weight: bold;")
                                 .arg(badge.name())
                                 .arg(badgeSide / 2));
        connect(button, &QPushButton::clicked, this, [this, tab] {
            if (m_selectedTab != tab)
                Q_EMIT tabChosen(tab);
        });
    };
    makeTab("Aprovals.Result.Succeeded", BrandPalette::lightGreen(), 0, m_buttonSucceeded, m_labelSucceeded);
    makeTab("Aprovals.Result.Failed", BrandPalette::failedRed(), 1, m_buttonFailed, m_labelFailed);
    // Has to come after both makeTab calls, since it fades widgets that they create.
    setSelectedTab(0);
}

// Emits no signal, so a handler of tabChosen can call it without a loop. Any value other than 0
// highlights the failed tab.
void SigningResultTabsView::setSelectedTab(qint64 tab)
{
    m_selectedTab = tab;
    const bool first = tab == 0;
    for (QWidget *view : {static_cast<QWidget *>(m_buttonSucceeded), static_cast<QWidget *>(m_labelSucceeded)})
        ViewEffect::setAlpha(view, first ? 1.0 : 0.5);
    for (QWidget *view : {static_cast<QWidget *>(m_buttonFailed), static_cast<QWidget *>(m_labelFailed)})
        ViewEffect::setAlpha(view, first ? 0.5 : 1.0);
}

void SigningResultTabsView::setCounts(qsizetype succeeded, qsizetype failed)
{
    m_labelSucceeded->setText(QString::number(succeeded));
    m_labelFailed->setText(QString::number(failed));
}

void SigningResultTabsView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    const int half = w / 2;
    // At a width of 360 each half is 180: the button takes 148, the badge the next 24, and 8
    // remain free.
    m_buttonSucceeded->setGeometry(0, 0, half - badgeSide - 8, h);
    m_labelSucceeded->setGeometry(half - badgeSide - 8, (h - badgeSide) / 2, badgeSide, badgeSide);
    m_buttonFailed->setGeometry(half, 0, half - badgeSide - 8, h);
    m_labelFailed->setGeometry(w - badgeSide - 8, (h - badgeSide) / 2, badgeSide, badgeSide);
}
