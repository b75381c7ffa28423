// The product's look: one set of colours and fonts for every picture, so the
// screens read as one program.
#pragma once

#include <QColor>
#include <QFont>

namespace theme {

// Brand and surfaces.
inline const QColor kNavy{0x1d, 0x3a, 0x5f};        // brand dark, headings
inline const QColor kBlue{0x2f, 0x6d, 0xb5};        // brand accent
inline const QColor kSky{0xd8, 0xe6, 0xf4};         // light accent band
inline const QColor kPage{0xf4, 0xf7, 0xfb};        // page background, top
inline const QColor kPageLow{0xe6, 0xed, 0xf5};     // page background, bottom
inline const QColor kTile{0xff, 0xff, 0xff};        // zone tile
inline const QColor kTileEdge{0xc3, 0xcf, 0xdd};    // tile border
inline const QColor kShadow{0xd3, 0xdc, 0xe7};      // tile drop shadow
inline const QColor kText{0x1f, 0x29, 0x33};        // captions
inline const QColor kTextSoft{0x5b, 0x67, 0x75};    // secondary text
inline const QColor kWhite{0xff, 0xff, 0xff};
inline const QColor kBlack{0x00, 0x00, 0x00};

// Icon inks.
inline const QColor kGreen{0x2e, 0x8b, 0x57};
inline const QColor kOrange{0xe0, 0x7b, 0x24};
inline const QColor kRed{0xc8, 0x43, 0x3a};
inline const QColor kPurple{0x7a, 0x4f, 0xb0};
inline const QColor kTeal{0x1e, 0x8c, 0x93};
inline const QColor kGold{0xe8, 0xb8, 0x2e};
inline const QColor kBrown{0xa8, 0x74, 0x3f};
inline const QColor kCardboard{0xd9, 0xa4, 0x5f};
inline const QColor kSlate{0x6b, 0x77, 0x85};
inline const QColor kPaper{0xfb, 0xfc, 0xfd};
inline const QColor kSkin{0xf1, 0xc2, 0x9a};

// Light grey that tool-bar strips use as their transparent colour.
inline const QColor kToolbarKey{0xc0, 0xc0, 0xc0};

// Fonts, loaded from fixed files so every build draws the same pixels.
// loadFonts must succeed before font() is used.
bool loadFonts(QString* error);
QFont font(int pixelSize, bool bold);
// The narrow cut, for captions in small tiles.
QFont condensedFont(int pixelSize, bool bold);

}  // namespace theme
