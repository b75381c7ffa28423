// Device contexts that draw into a window's surface. The window layer makes
// one in GetDC/BeginPaint and destroys it in ReleaseDC/EndPaint.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>

#include "wince/types.h"

namespace gwes::gdi {

// A DC that paints into `target` (not owned; it must outlive the DC).
// `origin` is where the window's client (0,0) lies in the target, in target
// pixels; `clip` is the region, in client coordinates, that drawing may touch
// (an empty region means the whole target). The DC starts with the stock
// objects selected and the default colours and modes.
HDC CreateTargetDC(QImage* target, const QPoint& origin, const QRegion& clip);

// Ends drawing through the DC and frees it; objects selected into it are
// left to their owners.
void DestroyTargetDC(HDC dc);

// The device screen's size in pixels, which GetDeviceCaps(HORZRES/VERTRES)
// answers; the window layer sets it at start and on each rotation.
void SetScreenSize(int width, int height);

}  // namespace gwes::gdi
