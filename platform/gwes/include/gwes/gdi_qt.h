// Qt access to drawing objects, for controls that draw with Qt directly.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>

#include "gwes/gdi.h"

namespace gwes::gdi {

// A painter on the DC's surface, set up with the DC's origin and clipping.
// It stays valid until the next GDI call with this DC, or any DC on the
// same surface, or until the DC is released; NULL for an unknown DC.
QPainter* PainterOf(HDC dc);

// The pixels of a bitmap (NULL for an unknown bitmap). Changes to the image
// show in the bitmap. A DIB section's image is stored with its rows as the
// section has them, so a bottom-up section's image is upside down; use
// ImageCopyOf for an upright copy.
QImage* ImageOf(HBITMAP bitmap);
// An upright copy of the bitmap's pixels, in a 32-bit format.
QImage ImageCopyOf(HBITMAP bitmap);
// The Qt font a GDI font maps to (the system font for an unknown handle).
QFont FontOf(HFONT font);
// The icon's picture with transparency in its alpha channel.
QImage IconImageOf(HICON icon);
// A colour as Qt has it, and back.
QColor ColorOf(COLORREF color);
COLORREF ColorRefOf(const QColor& color);

}  // namespace gwes::gdi
