/*
 * Copies a window's stored surface to the screen whenever Qt asks for a repaint, and draws nothing
 * once the window is detached, dead or without a surface.
 */
#include "window/host_widget.h"

#include <QPainter>
#include <QPaintEvent>

#include "window/window.h"

namespace gwes {

HostWidget::HostWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void HostWidget::paintEvent(QPaintEvent* event) {
  if (!hwnd_ || !IsLive(hwnd_) || hwnd_->surface.isNull()) return;
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.drawImage(0, 0, hwnd_->surface);
}

}  // namespace gwes
