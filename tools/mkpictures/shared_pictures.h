// Pictures of the shared controls and dialogs: the option tree's check and
// radio glyphs and its group icons (both on magenta, which the tree's image
// lists leave out).
#pragma once

#include "icons.h"

#include <QImage>
#include <QSize>

#include <vector>

// Six 13 x 13 glyphs: ticked box, empty box, radio with a dot, empty
// radio, radio filled green, blank.
QImage drawCheckGlyphs(QSize size);

// A row of square icons on magenta.
QImage drawMagentaStrip(const std::vector<Icon>& icons, int cell);
