/*
 * Builds a bar as a child of the sheet and shows the sheet's own navigation item in it, with a
 * close action on the left; placing the bar is left to the caller.
 */
#include "features/accounts/screens/SheetBar.h"

#include "platform/views/IconNamed.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/ViewController.h"
#include "ui/style/BrandPalette.h"

#include <QAction>

namespace SheetBar {

NavigationBar *make(ViewController *sheet, const QString &title)
{
    auto *bar = new NavigationBar(sheet);
    bar->setBarTintColor(BrandPalette::brandGreen());
    bar->setTitleColor(Qt::white);
    bar->setTintColor(Qt::white);
    sheet->setTitle(title);
    auto *close = new QAction(iconNamed(QStringLiteral("icon_clear")), QString(), sheet);
    // The sheet is also the connection's context, so Qt drops the connection when the sheet is
    // destroyed.
    QObject::connect(close, &QAction::triggered, sheet, [sheet] { sheet->dismissViewController(true); });
    sheet->navigationItem()->setLeftBarButtonItem(close);
    bar->setItems(sheet->navigationItem(), nullptr);
    return bar;
}

} // namespace SheetBar
