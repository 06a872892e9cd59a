/*
 * Shows short messages in one reusable strip that moves by animating its geometry inside its
 * parent. slideIn sets the text, starts the upward move and a timer, and the timer ends in
 * slideOut unless a newer slideIn has raised the generation meanwhile. The two text builders are
 * static and need no strip.
 */
#include "features/approvals/cells/ApprovalsToastView.h"

#include "platform/NVLocalized.h"
#include "platform/NVLocalizedCount.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

ApprovalsToastView::ApprovalsToastView(QWidget *parent) : QWidget(parent)
{
    setGeometry(0, parent->height(), parent->width(), stripHeight);
    // Nine tenths opaque: 255 * 0.9 is 229.5, which qRound takes to 230.
    View::setBackgroundColor(this, QColor(0, 0, 0, qRound(255 * 0.9)));
    // Light green: the brand green does not read on the near-black band.
    m_label = View::plainLabel(this, 15, BrandPalette::lightGreen());
    m_label->setGeometry(8, 8, width() - 16, stripHeight - 16);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    // A child made after its parent is on screen stays hidden until shown. From here on only the
    // strip's position keeps it out of sight.
    show();
}

QString ApprovalsToastView::overdraftText(const QList<GroupBalanceCheck::OverdraftEntry> &entries)
{
    // Needs at least one entry, as anything below two goes on to first().
    if (entries.size() >= 2)
        return NVLocalized("Approvals.LimitToast.Multi");
    const GroupBalanceCheck::OverdraftEntry &entry = entries.first();
    return NVLocalized("Approvals.LimitToast.Single")
        .arg(CurrencyFormat::formatAsAccountNumber(entry.accountNumber), CurrencyFormat::formatAsCurrency(entry.value),
             entry.currency);
}

QString ApprovalsToastView::removedText(qint64 count)
{
    return count != 0 ? NVLocalizedCount("Approvals.LimitToast.ItemsRemoved", count)
                      : NVLocalized("Approvals.RepeatToast.NoItemsLeft");
}

void ApprovalsToastView::slideIn(const QString &text, int bottom)
{
    m_label->setText(text);
    // The geometry takes a top edge, so a bottom of 700 rests the strip at y 620.
    ViewAnimation::animate(this, "geometry", QRect(0, bottom - stripHeight, parentWidget()->width(), stripHeight),
                           slideSeconds);
    // An earlier close finds a newer generation and leaves the strip up.
    const quint64 generation = ++m_generation;
    ViewAnimation::after(seconds, this, [this, generation] {
        if (generation == m_generation)
            slideOut();
    });
}

void ApprovalsToastView::place(int bottom)
{
    const int parentHeight = parentWidget()->height();
    const bool shown = y() < parentHeight;
    setGeometry(0, shown ? bottom - stripHeight : parentHeight, parentWidget()->width(), stripHeight);
}

void ApprovalsToastView::slideOut()
{
    // The parent's size is read when the close runs, so a resize during the toast is taken into
    // account.
    ViewAnimation::animate(this, "geometry", QRect(0, parentWidget()->height(), parentWidget()->width(), stripHeight),
                           slideSeconds);
}
