// Vector icons, drawn on a 24 x 24 grid and scaled to any box, so the same
// picture serves a 20-pixel tool-bar button and a 40-pixel menu tile.
#pragma once

#include <QPainter>
#include <QRectF>

#include "resources/picture_icons.h"

using Icon = PictureIcon;

// Draws the icon centred in box, as large as the box's shorter side.
void drawIcon(QPainter& painter, Icon icon, const QRectF& box);
