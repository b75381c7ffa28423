// Qt access to an image list's pictures, for controls that draw them with
// effects of their own (disabled buttons).
#pragma once

#include <QImage>

#include "gwes/imagelist.h"

namespace gwes {
// Image i with its transparency in the alpha channel; a null image for a bad
// index.
QImage ImageListPicture(HIMAGELIST himl, int i);
}  // namespace gwes
