#pragma once

class NavigationBar;
class QString;
class ViewController;

// The bar of a sheet presented over a list: brand green with a white title and a close item that dismisses the
// sheet. The sheet lays it out at the top, sheetBarHeight high.
namespace SheetBar {

constexpr int sheetBarHeight = 64;

NavigationBar *make(ViewController *sheet, const QString &title);

} // namespace SheetBar
