// Every picture the program's resources take: file name, resource type and
// id, size, file format and the function that draws it. Adding a picture is
// one entry in picture_table.cpp; the build reads the file names from there
// (lower-case letters, digits and underscores, ending .gif, .jpg, .bmp or
// .ico, written on the entry's first line).
#pragma once

#include <QImage>
#include <QSize>

#include <vector>

enum class PictureFormat {
  Gif,    // 8-bit on the shared palette
  Jpeg,   // full colour
  Bmp8,   // 8-bit on the shared palette, 0xC0C0C0 kept exact for transparency
  Bmp24,  // full colour
  Ico,    // 32 x 32 and 16 x 16 images with alpha and mask
};

struct Picture {
  const char* file;      // name in the output folder
  const char* type;      // resource type: IMAGE, BITMAP or ICON
  int id;                // resource id
  QSize size;            // width and height in pixels (an icon's largest image)
  PictureFormat format;
  QImage (*draw)(QSize size);
};

const std::vector<Picture>& pictureTable();
