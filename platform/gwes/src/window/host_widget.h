// The Qt widget that shows one window: it blits the window's surface. Input
// is routed by the device screen, so the widget takes no mouse or keys.
#pragma once

#include <QWidget>

#include "wince/types.h"

namespace gwes {

class HostWidget : public QWidget {
 public:
  HostWidget(HWND hwnd, QWidget* parent);
  HWND hwnd() const { return hwnd_; }
  void Detach() { hwnd_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HWND hwnd_;
};

}  // namespace gwes
