// Writes the small bitmap and icon files that the resource tests compile,
// so that no binary files need to be kept in the sources.
//   resource_images <folder>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Out {
  std::vector<uint8_t> b;
  void Byte(unsigned v) { b.push_back(uint8_t(v)); }
  void Word(unsigned v) { Byte(v & 0xFF), Byte((v >> 8) & 0xFF); }
  void DWord(uint32_t v) { Word(v & 0xFFFF), Word(v >> 16); }
};

// A 24-bit DIB header and bottom-up rows of pixels given top row first.
void Dib(Out& o, int w, int h, int header_height, const std::vector<uint32_t>& rgb) {
  o.DWord(40), o.DWord(uint32_t(w)), o.DWord(uint32_t(header_height)), o.Word(1), o.Word(24);
  o.DWord(0), o.DWord(0), o.DWord(0), o.DWord(0), o.DWord(0), o.DWord(0);
  for (int y = h - 1; y >= 0; --y) {
    int n = 0;
    for (int x = 0; x < w; ++x, n += 3) {
      uint32_t c = rgb[size_t(y * w + x)];
      o.Byte(c & 0xFF), o.Byte((c >> 8) & 0xFF), o.Byte(c >> 16);  // blue, green, red
    }
    for (; n % 4; ++n) o.Byte(0);
  }
}

bool Write(const std::string& path, const std::vector<uint8_t>& data) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

// An icon image: colour rows, then a mask with the left column see-through.
std::vector<uint8_t> IconImage(int size, uint32_t rgb) {
  Out o;
  std::vector<uint32_t> pixels(size_t(size * size), rgb);
  Dib(o, size, size, size * 2, pixels);
  int stride = ((size + 31) / 32) * 4;
  for (int y = 0; y < size; ++y)
    for (int i = 0; i < stride; ++i) o.Byte(i == 0 ? 0x80 : 0x00);
  return o.b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::string dir = argv[1];

  // check.bmp: 3 x 2, red green blue over white black grey.
  Out dib;
  Dib(dib, 3, 2, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0xC0C0C0});
  Out bmp;
  bmp.Byte('B'), bmp.Byte('M'), bmp.DWord(uint32_t(14 + dib.b.size())), bmp.Word(0), bmp.Word(0);
  bmp.DWord(14 + 40);
  bmp.b.insert(bmp.b.end(), dib.b.begin(), dib.b.end());

  // app.ico: a red 16 x 16 and a blue 32 x 32 image.
  std::vector<uint8_t> small = IconImage(16, 0xFF0000), large = IconImage(32, 0x0000FF);
  Out ico;
  ico.Word(0), ico.Word(1), ico.Word(2);
  uint32_t offset = 6 + 2 * 16;
  for (auto* image : {&small, &large}) {
    int size = image == &small ? 16 : 32;
    ico.Byte(unsigned(size)), ico.Byte(unsigned(size)), ico.Byte(0), ico.Byte(0);
    ico.Word(1), ico.Word(24), ico.DWord(uint32_t(image->size())), ico.DWord(offset);
    offset += uint32_t(image->size());
  }
  ico.b.insert(ico.b.end(), small.begin(), small.end());
  ico.b.insert(ico.b.end(), large.begin(), large.end());

  return Write(dir + "/check.bmp", bmp.b) && Write(dir + "/app.ico", ico.b) ? 0 : 1;
}
