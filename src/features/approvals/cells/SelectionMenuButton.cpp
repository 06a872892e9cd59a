/*
 * Styles the floating menu button in the brand green and gives it three entries, each a map with
 * an icon name and a localized name.
 */
#include "features/approvals/cells/SelectionMenuButton.h"

#include "platform/NVLocalized.h"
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
    // The close icon is stored for QIcon::Active, so it appears when the icon is drawn in that
    // mode.
    icon.addPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("icon-float-close"))), QIcon::Active);
    setIcon(icon);
    auto item = [](const char *icon, const char *nameKey) {
        return QVariantMap{{QStringLiteral("icon"), QString::fromLatin1(icon)},
                           {QStringLiteral("name"), NVLocalized(nameKey)}};
    };
    // The order must match the Item enum: index 0 deselects, 1 selects, 2 shows the selection's
    // totals.
    setItems({item("icon-float-checkbox", "Aprovals.Menu.DeselectAll"),
              item("icon-float-checkbox-full", "Aprovals.Menu.SelectAll"),
              item("icon-float-info", "Aprovals.Menu.SelectionInfo")});
}
