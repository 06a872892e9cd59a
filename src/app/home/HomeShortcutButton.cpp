/*
 * Puts an icon and a title inside a button as child labels, in place of the button's own text. The
 * constructor does the whole setup: border and highlight colours, the labels' contents, and a
 * layout that centres them as a pair.
 */
#include "app/home/HomeShortcutButton.h"

#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

#include <QHBoxLayout>
#include <QLabel>

HomeShortcutButton::HomeShortcutButton(const QString &imageName, const QString &title, QWidget *parent)
    : ZELUIButton(parent),
      m_imageView(new QLabel(this)),
      m_titleLabel(View::plainLabel(this, 15, Qt::white))
{
    setCornerRadius(10);
    setNormalBorderColor(BrandPalette::lightGreen());
    setHighlitedBorderColor(BrandPalette::lightGreen());
    setHighlitedBackgroundColor(BrandPalette::secondaryGreen());
    // The title is in a child label and the button's own text is not set here, so assistive tools
    // get the name this way.
    setAccessibleName(title);
    m_imageView->setPixmap(QPixmap::fromImage(imageNamed(imageName)));
    m_titleLabel->setText(title);
    // Its own sheet: the button's style would otherwise pass its text colour down.
    m_titleLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // Mouse events over the labels go to the button itself, so its whole area acts as one target.
    // The casts give the list a single element type.
    for (QWidget *child : {static_cast<QWidget *>(m_imageView), static_cast<QWidget *>(m_titleLabel)})
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 0, 14, 0);
    layout->setSpacing(10);
    // Equal stretches at both ends hold the pair in the middle, 10 pixels apart.
    layout->addStretch();
    layout->addWidget(m_imageView);
    layout->addWidget(m_titleLabel);
    layout->addStretch();
}
