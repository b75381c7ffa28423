// Access to the Qt side of windows, for controls that let a Qt widget or
// Qt drawing do part of their work.
#pragma once

#include "wince/types.h"

class QWidget;
class QImage;

namespace gwes {

// The widget that shows a window (null for an unknown window).
QWidget* WidgetOf(HWND hwnd);
// The window's surface: what it has painted, the whole window rectangle
// including its border, in window pixels.
QImage* SurfaceOf(HWND hwnd);
// The widget of the device screen (the desktop all top-level windows are
// placed in).
QWidget* ScreenWidget();

}  // namespace gwes
