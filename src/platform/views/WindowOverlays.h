#pragma once

class QWidget;

// Overlays of a window (the loader, alerts) stay above its screens: a screen presented later goes in under
// them, so an overlay shown first is never hidden by a presentation that follows it.
namespace WindowOverlays {

// Marks the view, a child of a window, as an overlay and raises it.
void add(QWidget *overlay);
bool isOverlay(const QWidget *view);
// Raises the window's overlays above everything else in it, keeping their order.
void raise(QWidget *window);

} // namespace WindowOverlays
