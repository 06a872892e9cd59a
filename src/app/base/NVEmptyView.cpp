/*
 * Lays out the empty state as one centred column, and turns its button into a retry when a screen
 * gives it a load.
 */
#include "app/base/NVEmptyView.h"

#include "platform/NVLocalized.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QVBoxLayout>

NVEmptyView::NVEmptyView(QWidget *parent)
    : QWidget(parent),
      m_imageView(new QLabel(this)),
      m_label(View::plainLabel(this, 17, BrandPalette::brandGreen())),
      m_detailLabel(View::plainLabel(this, 14, Qt::gray)),
      m_button(new ZELUIButton(this))
{
    m_imageView->setAlignment(Qt::AlignCenter);
    for (QLabel *label : {m_label, m_detailLabel}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    m_button->setMinimumSize(160, 44);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(12);
    // This stretch and the one at the end share the spare height, which keeps the group in the
    // middle.
    layout->addStretch();
    layout->addWidget(m_imageView);
    layout->addWidget(m_label);
    layout->addWidget(m_detailLabel);
    layout->addSpacing(8);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void NVEmptyView::setRetry(const std::function<void()> &retry)
{
    m_button->setCornerRadius(10);
    m_button->setNormalBorderColor(BrandPalette::brandGreen());
    m_button->setHighlitedBorderColor(BrandPalette::brandGreen());
    m_button->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    m_button->setTitleColor(BrandPalette::brandGreen());
    m_button->setText(View::buttonTitle(NVLocalized("RETRY_BUTTON")));
    // Each call adds a connection and leaves earlier ones in place, so call this once per view;
    // after two calls, one press would run both loads.
    connect(m_button, &QAbstractButton::clicked, this, retry);
    // The screen base reads this flag to decide whether to bring the button back after a failure.
    m_hasRetry = true;
}
