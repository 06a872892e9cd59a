#include "features/approvals/cells/SelectionMenuButton.h"

#include "platform/views/ImageNamed.h"
#include "ui/style/BrandPalette.h"

SelectionMenuButton::SelectionMenuButton(QWidget *parent) : FloatingMenuButton(parent)
{
    setButtonSize(side);
    setButtonBgColor(BrandPalette::brandGreen());
    setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: none; }").arg(BrandPalette::brandGreen().name()));
    setIconSize(QSize(24, 24));
    setLabelTextColor(BrandPalette::brandGreen());
    QIcon icon(QPixmap::fromImage(imageNamed(QStringLiteral("icon-float-open"))));
    icon.addPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("icon-float-close"))), QIcon::Active);
    setIcon(icon);
    auto item = [](const char *icon, const char *name) {
        return QVariantMap{{QStringLiteral("icon"), QString::fromLatin1(icon)},
                           {QStringLiteral("name"), QString::fromUtf8(name)}};
    };
    setItems({item("icon-float-checkbox", "Desmarcar todas as operações"),
              item("icon-float-checkbox-full", "Marcar todas as operações"),
              item("icon-float-info", "Info de operações seleccionadas")});
}
