// Drawing of the picture menus: the light page background, one tile per tap
// zone (icon over caption, exactly on the zone's rectangle), the header of
// the main menu and the product's logo.
#pragma once

#include "icons.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <utility>
#include <vector>

// One tap zone as the screens place it: rectangle in client pixels, the
// screen id it opens, and what the picture shows there.
struct MenuZone {
  QRect rect;
  int id;
  Icon icon;
  const char* caption;
};

// The plain page background every dialog sits on.
QImage drawBackground(QSize size);

// What a centre page shows besides its zones, the same in both orientations:
// its title and emblem (drawn softly in the largest free area), arrows from
// one task to the next (pairs of zone ids), and the zones of the page's
// lists, set on a panel of their own.
struct MenuPage {
  const char* title;
  Icon emblem;
  std::vector<std::pair<int, int>> flows;
  std::vector<int> listZones;
};

// A centre page: background, list panel, flow arrows, emblem and one tile per zone.
QImage drawPageMenu(QSize size, const std::vector<MenuZone>& zones, const MenuPage& page);

// The main menu: header band with the product's name (the title and company
// labels sit in its right part), one tile per zone, the logo zone.
QImage drawMainMenu(QSize size, const std::vector<MenuZone>& zones, int logoZoneId);

// The about box's logo on a solid top-left colour that the skin leaves out.
QImage drawLogo(QSize size);

// A row of square tool-bar images on the transparent light grey.
QImage drawToolbarStrip(const std::vector<Icon>& icons, int cell);

// An icon alone on a transparent square.
QImage drawIconImage(Icon icon, int size);
