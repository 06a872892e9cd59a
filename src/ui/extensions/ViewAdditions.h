#pragma once

#include "ui/views/AutoLayout.h"

#include <QImage>
#include <QPointF>
#include <QString>

class QWidget;

// Effects over a view, each by a subview found again by its tag: a dimming cover, a snapshot that stands in for
// the view's content, a placed one-point view, and a shake.
namespace ViewAdditions {

constexpr int dummyViewTag = 997;
constexpr int dimViewTag = 998;
constexpr int blurViewTag = 999;
inline const QString shakeAnimationKey = QStringLiteral("SpringboardShake");

// One black cover over the view's bounds, at the alpha, in front of the other subviews.
void dim(QWidget *view, float alpha);
// The cover stays, transparent.
void unDim(QWidget *view);
// What the view shows, one pixel per point.
QImage takeScreenshot(QWidget *view);
// A snapshot of the view in place of its subviews, which hide (once).
void blur(QWidget *view);
// Takes the snapshot away and shows the subviews again; without a snapshot nothing changes.
void sharpen(QWidget *view);
// Turns the snapshot half round.
void rotateBlur(QWidget *view);
// The placed view, or null.
QWidget *dummyView(QWidget *view);
// The placed view (made the first time: clear, one point square) moved into the view, centred on the point.
QWidget *dummyViewAtPosition(QWidget *view, const QPointF &position);
// Rocks the view by a small angle and back for ever, under the shake key.
void shake(QWidget *view);
void unshake(QWidget *view);
using AutoLayout::removeAllSubviews;

} // namespace ViewAdditions
