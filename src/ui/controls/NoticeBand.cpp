#include "ui/controls/NoticeBand.h"

#include "platform/views/WindowKeyboard.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int bandMargin = 12;
constexpr int bandButtonHeight = 32;

} // namespace

NoticeBand::NoticeBand(QWidget *screen, const QString &text, const QString &closeTitle, const QStringList &otherTitles,
                       Chosen chosen)
    : QFrame(screen),
      m_text(new QLabel(text, this)),
      m_chosen(std::move(chosen))
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, BrandPalette::brandGreen());
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    // The bank's words, never read as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    const auto addButton = [this, row](const QString &title) {
        auto *button = new ZELUIButton(title, this);
        button->setTitleColor(Qt::white);
        button->setNormalBorderColor(Qt::white);
        button->setHighlitedBackgroundColor(BrandPalette::secondaryGreen());
        button->setCornerRadius(4);
        button->setFixedHeight(bandButtonHeight);
        row->addWidget(button);
        return button;
    };
    // Shown, and reached by Tab, as an alert orders them: the others first, the closing one last.
    for (const QString &title : otherTitles)
        m_buttons.append(addButton(title));
    m_buttons.prepend(addButton(closeTitle));
    for (int index = 0; index < m_buttons.size(); ++index)
        connect(m_buttons.at(index), &QPushButton::clicked, this, [this, index] { choose(index); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(bandMargin, bandMargin, bandMargin, bandMargin);
    layout->addWidget(m_text);
    layout->addLayout(row);

    // A press on the band would give the keys to the screen behind it; they stay with the widget that has them.
    setFocusPolicy(Qt::ClickFocus);
    keepKeysWith(QApplication::focusWidget());
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { keepKeysWith(now); });

    screen->installEventFilter(this);
    show();
    raise();
    stack(screen);
}

QList<NoticeBand *> NoticeBand::shownOn(const QWidget *screen)
{
    QList<NoticeBand *> bands = screen->findChildren<NoticeBand *>(Qt::FindDirectChildrenOnly);
    bands.removeIf([](const NoticeBand *band) { return band->isHidden(); });
    return bands;
}

bool NoticeBand::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        stack(parentWidget());
    return QFrame::eventFilter(watched, event);
}

void NoticeBand::keepKeysWith(QWidget *focus)
{
    if (focus && focus != this && !isAncestorOf(focus))
        setFocusProxy(focus);
}

void NoticeBand::choose(int index)
{
    QWidget *screen = parentWidget();
    // A band answered from the keyboard hands the keys back to the screen, not to whatever follows its buttons.
    const bool hadFocus = isAncestorOf(QApplication::focusWidget());
    // Going, it no longer speaks for the field that has the keys (Qt would take them from it with the band).
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    setFocusProxy(nullptr);
    hide();
    deleteLater();
    stack(screen);
    if (hadFocus)
        WindowKeyboard::focusFront(screen->window());
    if (m_chosen)
        m_chosen(index);
}

void NoticeBand::stack(QWidget *screen)
{
    int top = 0;
    for (NoticeBand *band : shownOn(screen)) {
        const int height = band->heightForWidth(screen->width());
        band->setGeometry(0, top, screen->width(), height > 0 ? height : band->sizeHint().height());
        band->raise();
        top += band->height();
    }
    // The screen's own content moves down below the bands, so that none of it (the field being typed in) is hidden.
    const char *ownTop = "noticeBandOwnTop";
    if (!screen->property(ownTop).isValid())
        screen->setProperty(ownTop, screen->contentsMargins().top());
    const QMargins margins = screen->contentsMargins();
    screen->setContentsMargins(margins.left(), screen->property(ownTop).toInt() + top, margins.right(),
                               margins.bottom());
}
