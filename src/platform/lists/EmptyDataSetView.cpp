/*
 * Holds two alternative faces in one widget: a standard column of image, texts and button, and a
 * custom view that hides the column while it is set. The setters for the column's parts also
 * decide whether each part shows, so they may be called in any order and even while a custom view
 * is up. The background is painted beneath whichever face shows, and the button's click goes out
 * as buttonTapped.
 */
#include "platform/lists/EmptyDataSetView.h"

#include "platform/views/View.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *makeTextLabel(QWidget *parent, int pixels, const QColor &color)
{
    QLabel *label = View::plainLabel(parent, pixels, color);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void showText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

} // namespace

// Members start in the order the header declares them, so m_standardView must stay declared before
// the parts that take it as their parent.
EmptyDataSetView::EmptyDataSetView(QWidget *parent)
    : QWidget(parent),
      m_standardView(new QWidget(this)),
      m_imageLabel(new QLabel(m_standardView)),
      m_titleLabel(makeTextLabel(m_standardView, 15, Qt::gray)),
      m_descriptionLabel(makeTextLabel(m_standardView, 13, Qt::gray)),
      m_button(new QPushButton(m_standardView))
{
    m_imageLabel->setAlignment(Qt::AlignCenter);
    m_imageLabel->hide();
    m_titleLabel->hide();
    m_descriptionLabel->hide();
    m_button->hide();
    m_button->setCursor(Qt::PointingHandCursor);
    // The app's filled button: its green with light text, rounded, not the platform's grey bevel.
    m_button->setStyleSheet(
        QStringLiteral("QPushButton { background: palette(highlight); color: palette(highlighted-text);"
                       " border: none; border-radius: 5px; padding: 10px 24px; font-weight: bold; }"));
    connect(m_button, &QPushButton::clicked, this, &EmptyDataSetView::buttonTapped);

    auto *layout = new QVBoxLayout(m_standardView);
    layout->setContentsMargins(30, 20, 30, 20);
    layout->setSpacing(12);
    // The stretches above and below share the spare height, which centres the column. Hidden parts
    // take no room in the layout.
    layout->addStretch();
    layout->addWidget(m_imageLabel);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_descriptionLabel);
    layout->addWidget(m_button, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void EmptyDataSetView::setCustomView(QWidget *view)
{
    // The earlier view is only hidden: it stays a child of the overlay. The same view may be set
    // again without flicker of state.
    if (m_customView && m_customView != view)
        m_customView->hide();
    m_customView = view;
    if (view) {
        // Changing the parent hides a widget, hence the show() below.
        view->setParent(this);
        view->setGeometry(rect());
        view->show();
    }
    m_standardView->setVisible(!view);
}

void EmptyDataSetView::setImage(const QPixmap &image)
{
    m_imageLabel->setPixmap(image);
    m_imageLabel->setVisible(!image.isNull());
}

void EmptyDataSetView::setTitle(const QString &title)
{
    showText(m_titleLabel, title);
}

void EmptyDataSetView::setDescription(const QString &description)
{
    showText(m_descriptionLabel, description);
}

void EmptyDataSetView::setButtonTitle(const QString &title)
{
    m_button->setText(View::buttonTitle(title));
    // The title as given decides, not the text that View::buttonTitle returns.
    m_button->setVisible(!title.isEmpty());
}

void EmptyDataSetView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void EmptyDataSetView::paintEvent(QPaintEvent *)
{
    // With an invalid colour nothing is painted, so what lies behind the overlay stays visible.
    if (m_backgroundColor.isValid())
        QPainter(this).fillRect(rect(), m_backgroundColor);
}

void EmptyDataSetView::resizeEvent(QResizeEvent *)
{
    // No layout holds the two faces, so each must be fitted by hand here, the hidden column too,
    // as it may come back without another resize.
    m_standardView->setGeometry(rect());
    if (m_customView)
        m_customView->setGeometry(rect());
}
