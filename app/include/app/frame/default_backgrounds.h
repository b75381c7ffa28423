// The application's default dialog backgrounds (IDP_DEFAULT_PORTRAIT and
// IDP_DEFAULT_LANDSCAPE), made once per run as device bitmaps in the state
// object, which deletes them at its end.
#pragma once

#include "gwes/gdi.h"

class CAppData;

// Decodes both pictures into the state object unless it holds them.
void EnsureDefaultBackgrounds(CAppData* pAppData);
// The default background for the current orientation (made on first use).
HBITMAP DefaultBackground();
// Draws a bitmap at (x, y) in its natural size.
void DrawBitmap(HDC hdc, HBITMAP hBitmap, int x, int y);
