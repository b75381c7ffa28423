// The Qt side of the device screen: the host window and the desktop widget
// that receives the stylus and the keys.
#pragma once

#include <QWidget>

#include "wince/types.h"

namespace gwes {

class DesktopWidget : public QWidget {
 public:
  explicit DesktopWidget(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
};

class DeviceWindow : public QWidget {
 public:
  DeviceWindow();
  DesktopWidget* desktop() const { return desktop_; }
  void Resize(int width, int height);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  DesktopWidget* desktop_;
};

// Input from the host (or the test driver) into the window system.
void RouteMouse(UINT message, POINT screenPoint);
void RouteKey(bool down, UINT virtualKey, char16_t character);
UINT VirtualKeyFromQt(int key, const QString& text);

}  // namespace gwes
