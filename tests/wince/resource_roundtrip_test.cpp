// Resources compiled from resource_fixtures/resource_test.rc, read back
// through the resource calls in the platform's binary layouts.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "wince/errors.h"
#include "wince/rsrc.h"

namespace {

// A view of resource bytes that it does not own; null data and size 0 mean the lookup failed.
struct Blob {
  const BYTE* data = nullptr;
  DWORD size = 0;
};

// Goes through the platform's steps of find, load and lock. A null module means the test program
// itself.
Blob Load(LPCWSTR name, LPCWSTR type, HMODULE module = nullptr) {
  HRSRC found = FindResourceW(module, name, type);
  if (!found) return {};
  return {static_cast<const BYTE*>(LockResource(LoadResource(module, found))),
          SizeofResource(module, found)};
}

// Reads the little-endian layouts the way their consumers do.
class Reader {
 public:
  // Starts at the first byte. Reads must stay within the blob, since the position is not compared
  // with its size.
  explicit Reader(Blob b) : b_(b) {}
  WORD Word() {
    WORD v;
    // Copied rather than read through a WORD pointer, because the position can be odd after single
    // bytes.
    std::memcpy(&v, b_.data + pos_, 2);
    pos_ += 2;
    return v;
  }
  DWORD DWord() {
    // The low half is read in a statement of its own: within one expression the order of the two
    // Word calls would not be fixed, and the halves could be swapped.
    DWORD lo = Word();
    return lo | (DWORD(Word()) << 16);
  }
  BYTE Byte() { return b_.data[pos_++]; }
  // Also consumes the closing zero, which leaves the position on the field after the text.
  std::u16string String() {
    std::u16string s;
    while (WORD c = Word()) s += char16_t(c);
    return s;
  }
  // A number (0xFFFF then the number) or a string, as templates keep them.
  std::u16string NumberOrString(WORD* number) {
    WORD first = Word();
    if (first == 0xFFFF) {
      *number = Word();
      return u"";
    }
    *number = 0;
    std::u16string s;
    // The first word is already consumed, so the loop begins with it. If it is zero the field is
    // absent, and the result is an empty string with number 0.
    for (WORD c = first; c; c = Word()) s += char16_t(c);
    return s;
  }
  // Rounds up to a multiple of four: 5 becomes 8, and 8 stays. It counts from the start of the
  // blob, so it matches alignment by address only if the blob itself starts on such a boundary.
  void Align4() { pos_ = (pos_ + 3) & ~size_t(3); }
  size_t pos() const { return pos_; }

 private:
  Blob b_;
  size_t pos_ = 0;
};

TEST(ResourceRoundTrip, DialogTemplateWithItsControls) {
  Blob dlg = Load(MAKEINTRESOURCE(134), RT_DIALOG);
  ASSERT_NE(dlg.data, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(dlg.data) % 4, 0u);  // items align on the address
  Reader r(dlg);
  DWORD style = r.DWord();
  EXPECT_EQ(style, 0x80000000u | 0x80u | 0x40u);  // popup, modal frame, font; NOT removed visible
  EXPECT_EQ(r.DWord(), 0u);
  WORD count = r.Word();
  ASSERT_EQ(count, 7);
  // Position x and y, then width and height in dialog units.
  EXPECT_EQ(WORD(r.Word()), 0);
  EXPECT_EQ(WORD(r.Word()), 0);
  EXPECT_EQ(r.Word(), 142);
  EXPECT_EQ(r.Word(), 156);
  WORD n;
  EXPECT_EQ(r.NumberOrString(&n), u"");  // no menu
  EXPECT_EQ(r.NumberOrString(&n), u"");  // no class
  EXPECT_EQ(r.String(), u"Sample dialog");
  // Point size and face name are present only because the style has the font bit 0x40.
  EXPECT_EQ(r.Word(), 8);
  EXPECT_EQ(r.String(), u"System");

  // A class or text is kept either as a number or as a string; the number is 0 when the string
  // applies.
  struct Item {
    DWORD style;
    WORD id;
    WORD cls;
    std::u16string cls_name;
    std::u16string text;
    WORD text_number;
  };
  std::vector<Item> items;
  for (int i = 0; i < count; ++i) {
    // Every item starts on a four-byte boundary, while the strings before it may end between two.
    r.Align4();
    Item item{};
    item.style = r.DWord();
    r.DWord();
    // Position and size, not checked here.
    r.Word(), r.Word(), r.Word(), r.Word();
    item.id = r.Word();
    item.cls_name = r.NumberOrString(&item.cls);
    item.text = r.NumberOrString(&item.text_number);
    EXPECT_EQ(r.Word(), 0);  // no creation data
    items.push_back(item);
  }
  // All seven items together use the template to its last byte, so no field was skipped or read
  // twice.
  EXPECT_EQ(r.pos(), dlg.size);
  // WS_CHILD 0x40000000 and WS_VISIBLE 0x10000000, which each control gets without the script
  // asking.
  const DWORD child_visible = 0x50000000;
  EXPECT_EQ(items[0].style, child_visible | 0x00020000u);  // LTEXT: SS_LEFT | WS_GROUP
  // The system's own classes are stored as numbers: 0x81 is an edit field, 0x82 a static, 0x85 a
  // combo box.
  EXPECT_EQ(items[0].cls, 0x82);
  // An id of -1, cut to 16 bits.
  EXPECT_EQ(items[0].id, 0xFFFF);
  EXPECT_EQ(items[0].text, u"&Name:");
  EXPECT_EQ(items[1].style, child_visible | 0x00010000u | 0x80u);  // tab stop, auto scroll, no border
  EXPECT_EQ(items[1].cls, 0x81);
  EXPECT_EQ(items[2].style, child_visible | 0x00010000u | 0x00200000u | 0x2u);  // drop-down replaces the default simple kind
  EXPECT_EQ(items[2].cls, 0x85);
  EXPECT_EQ(items[3].cls, 0x82);                 // "Static" by name becomes the class number
  EXPECT_EQ(items[3].text_number, 186);          // a picture's resource id
  EXPECT_EQ(items[3].style, child_visible | 0xEu);
  EXPECT_EQ(items[4].cls_name, u"msctls_progress32");
  EXPECT_EQ(items[5].style & 0xF, 0x3u);         // auto check box
  EXPECT_EQ(items[6].id, 1);
  EXPECT_EQ(items[6].style & 0xF, 0x1u);         // default push button
}

TEST(ResourceRoundTrip, ExtendedDialogTemplate) {
  Blob dlg = Load(MAKEINTRESOURCE(135), RT_DIALOG);
  ASSERT_NE(dlg.data, nullptr);
  Reader r(dlg);
  EXPECT_EQ(r.Word(), 1);
  // Version 1 followed by 0xFFFF marks the extended layout; an ordinary template begins with its
  // style instead.
  EXPECT_EQ(r.Word(), 0xFFFF);
  r.DWord();  // help id
  EXPECT_EQ(r.DWord(), 0u);
  // Here the extended style comes before the style, the reverse of the ordinary template.
  EXPECT_EQ(r.DWord(), 0x40000000u | 0x40u);
  EXPECT_EQ(r.Word(), 1);
  r.Word(), r.Word();
  EXPECT_EQ(r.Word(), 184);
  EXPECT_EQ(r.Word(), 106);
  WORD n;
  r.NumberOrString(&n), r.NumberOrString(&n);
  EXPECT_EQ(r.String(), u"");
  EXPECT_EQ(r.Word(), 8);
  // Weight, then one byte each for italic and character set, fields that the ordinary template
  // lacks.
  EXPECT_EQ(r.Word(), 400);
  EXPECT_EQ(r.Byte(), 0);
  EXPECT_EQ(r.Byte(), 1);
  EXPECT_EQ(r.String(), u"System");
  r.Align4();
  // Help id and extended style; the item's style is third.
  r.DWord(), r.DWord();
  EXPECT_EQ(r.DWord(), 0x50010000u);  // push button with tab stop
  r.Word(), r.Word(), r.Word(), r.Word();
  EXPECT_EQ(r.DWord(), 2u);  // 32-bit id
}

TEST(ResourceRoundTrip, MenuToolbarAndMenuBar) {
  Reader menu(Load(MAKEINTRESOURCE(178), RT_MENU));
  // Version and header size, both 0 for an ordinary menu.
  EXPECT_EQ(menu.Word(), 0);
  EXPECT_EQ(menu.Word(), 0);
  // A popup has no id word: its text follows the flags directly, then its items. The last item of
  // each level carries 0x80.
  EXPECT_EQ(menu.Word(), 0x10 | 0x80);  // the only popup: also the last item
  EXPECT_EQ(menu.String(), u"&Tool");
  EXPECT_EQ(menu.Word(), 0x08);
  EXPECT_EQ(menu.Word(), 32872);
  EXPECT_EQ(menu.String(), u"Connect to server");
  EXPECT_EQ(menu.Word(), 0);  // separator: no flags, id 0, no text
  EXPECT_EQ(menu.Word(), 0);
  EXPECT_EQ(menu.String(), u"");
  EXPECT_EQ(menu.Word(), 0x01 | 0x80);
  EXPECT_EQ(menu.Word(), 32788);
  EXPECT_EQ(menu.String(), u"About");

  Blob tb = Load(MAKEINTRESOURCE(180), RT_TOOLBAR);
  // Four header words and three buttons: 7 * 2 = 14 bytes. The header holds version, button width,
  // button height and count, and a separator counts as a button with id 0.
  ASSERT_EQ(tb.size, 14u);
  Reader t(tb);
  EXPECT_EQ(t.Word(), 1);
  EXPECT_EQ(t.Word(), 20);
  EXPECT_EQ(t.Word(), 20);
  EXPECT_EQ(t.Word(), 3);
  EXPECT_EQ(t.Word(), 32841);
  EXPECT_EQ(t.Word(), 0);
  EXPECT_EQ(t.Word(), 32851);

  // The menu bar is RCDATA of 16-bit values; -2 stands for no image.
  Blob bar = Load(MAKEINTRESOURCE(178), RT_RCDATA);
  ASSERT_EQ(bar.size, 18u);
  Reader b(bar);
  EXPECT_EQ(b.Word(), 178);
  EXPECT_EQ(b.Word(), 1);
  EXPECT_EQ(b.Word(), 0xFFFE);
  EXPECT_EQ(b.Word(), 32834);
  EXPECT_EQ(b.Word(), 0x04);
  EXPECT_EQ(b.Word(), 0x18);
}

TEST(ResourceRoundTrip, BitmapsIconsAndFileData) {
  // A bitmap resource is the file without its 14-byte file header.
  Blob bmp = Load(MAKEINTRESOURCE(186), RT_BITMAP);
  ASSERT_NE(bmp.data, nullptr);
  Reader h(bmp);
  EXPECT_EQ(h.DWord(), 40u);
  EXPECT_EQ(h.DWord(), 3u);
  EXPECT_EQ(h.DWord(), 2u);
  // A row of 3 pixels is 9 bytes, padded to 12 because rows fill whole groups of four; two rows
  // follow the 40-byte header.
  EXPECT_EQ(bmp.size, 40u + 2 * 12);

  Blob group = Load(MAKEINTRESOURCE(133), RT_GROUP_ICON);
  // A directory entry takes 16 bytes in an icon file but 14 here, as a 2-byte resource id replaces
  // the 4-byte file offset.
  ASSERT_EQ(group.size, 6u + 2 * 14);
  Reader g(group);
  EXPECT_EQ(g.Word(), 0);
  EXPECT_EQ(g.Word(), 1);
  EXPECT_EQ(g.Word(), 2);
  for (int size : {16, 32}) {
    EXPECT_EQ(g.Byte(), size);
    EXPECT_EQ(g.Byte(), size);
    g.Byte(), g.Byte();
    EXPECT_EQ(g.Word(), 1);
    EXPECT_EQ(g.Word(), 24);
    DWORD bytes = g.DWord();
    WORD id = g.Word();
    // The id read from the group leads to the image, which is a resource of its own.
    Blob image = Load(MAKEINTRESOURCE(id), RT_ICON);
    ASSERT_NE(image.data, nullptr) << size;
    EXPECT_EQ(image.size, bytes);
    Reader ih(image);
    EXPECT_EQ(ih.DWord(), 40u);
    EXPECT_EQ(ih.DWord(), DWORD(size));
    // The height covers the colour rows and the mask rows, so it is twice that of the icon.
    EXPECT_EQ(ih.DWord(), DWORD(2 * size));
  }

  // A custom type found by its name in any case, with the file's exact bytes.
  Blob html = Load(MAKEINTRESOURCE(209), u"image");
  const char expected[] = "<html><body>Invoice %s</body></html>\n";
  // Leaves out the literal's closing zero, which the file does not have.
  ASSERT_EQ(html.size, sizeof(expected) - 1);
  EXPECT_EQ(std::memcmp(html.data, expected, html.size), 0);
  // "#10" means type number 10, RT_RCDATA, and the id exists only under the custom type.
  EXPECT_EQ(Load(MAKEINTRESOURCE(209), u"#10").data, nullptr);
}

TEST(ResourceRoundTrip, InlineDataAndDialogInitialisation) {
  Blob data = Load(MAKEINTRESOURCE(300), RT_RCDATA);
  // Little-endian throughout: 1 as a word, 0x12345678 as a double word, two wide characters and
  // two single bytes. No text gets a closing zero.
  const BYTE expected[] = {1, 0, 0x78, 0x56, 0x34, 0x12, 'H', 0, 'i', 0, 'A', 'A'};
  ASSERT_EQ(data.size, sizeof(expected));
  EXPECT_EQ(std::memcmp(data.data, expected, sizeof(expected)), 0);
  EXPECT_NE(Load(u"NAMED_DATA", RT_RCDATA).data, nullptr);
  EXPECT_NE(Load(u"Named_Data", RT_RCDATA).data, nullptr);

  Blob init = Load(MAKEINTRESOURCE(134), RT_DLGINIT);
  // Control id, message, data length, "Cash" with its zero, and a zero word that ends the list: 15
  // bytes.
  ASSERT_EQ(init.size, 2u + 2 + 4 + 5 + 2);
  Reader r(init);
  EXPECT_EQ(r.Word(), 1002);
  EXPECT_EQ(r.Word(), 0x403);
  EXPECT_EQ(r.DWord(), 5u);
  char text[6] = {};
  for (int i = 0; i < 5; ++i) text[i] = char(r.Byte());
  EXPECT_STREQ(text, "Cash");
  EXPECT_EQ(r.Word(), 0);
}

TEST(ResourceRoundTrip, StringsLoadWithEscapesConcatenationAndTruncation) {
  WCHAR buffer[64];
  // The result counts characters without the closing zero.
  EXPECT_EQ(LoadStringW(nullptr, 103, buffer, 64), 41);
  EXPECT_EQ(std::u16string(buffer), u"Windows CE sockets initialization failed.");
  LoadStringW(nullptr, 104, buffer, 64);
  EXPECT_EQ(std::u16string(buffer), u"Tab\there, quote \" and \"escaped\" \\ end");
  LoadStringW(nullptr, 100, buffer, 64);
  EXPECT_EQ(std::u16string(buffer), u"Caf\u00e9 and Caf\u00e9");
  // A buffer of 4 has room for three characters and the zero, so "v1.2.3" is cut to "v1." and 3 is
  // returned.
  EXPECT_EQ(LoadStringW(nullptr, 32815, buffer, 4), 3);
  EXPECT_EQ(std::u16string(buffer), u"v1.");
  // Buffer size 0: a read-only pointer to the text, which ends with a zero.
  const WCHAR* direct = nullptr;
  // The address of the pointer is passed as the buffer, and the call stores the text's address
  // there; the result is the full length.
  EXPECT_EQ(LoadStringW(nullptr, 32815, reinterpret_cast<LPWSTR>(&direct), 0), 6);
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(std::u16string(direct), u"v1.2.3");
  // Missing strings: 0 and an empty buffer, in a present and an absent block.
  buffer[0] = u'x';
  // Strings are kept in blocks of 16 ids. 105 shares a block with 103 and 104, while 5000 falls in
  // a block that does not exist.
  EXPECT_EQ(LoadStringW(nullptr, 105, buffer, 64), 0);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(LoadStringW(nullptr, 5000, buffer, 64), 0);
}

TEST(ResourceRoundTrip, LookupsAreKeptApartByModule) {
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCE(999), RT_DIALOG), nullptr);
  // The two codes tell a known type without this id from a type that is not there at all.
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
  EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCE(1), u"NOSUCHTYPE"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_TYPE_NOT_FOUND));
  EXPECT_EQ(wince::ModuleFromAddress(reinterpret_cast<const void*>(&Load)), wince::ProgramModule());

  char self[PATH_MAX] = {};
  // readlink adds no closing zero, so the buffer starts zeroed and its last byte is held back.
  ASSERT_GT(readlink("/proc/self/exe", self, sizeof(self) - 1), 0);
  std::string dir = std::string(self).substr(0, std::string(self).rfind('/'));
  void* library = dlopen((dir + "/libResourceModule.so").c_str(), RTLD_NOW);
  ASSERT_NE(library, nullptr) << dlerror();
  auto address = reinterpret_cast<const void* (*)()>(dlsym(library, "ResourceModuleAddress"));
  ASSERT_NE(address, nullptr);
  // The address of any object inside the library is enough to identify its module.
  HMODULE module = wince::ModuleFromAddress(address());
  ASSERT_NE(module, nullptr);
  EXPECT_NE(module, wince::ProgramModule());
  WCHAR buffer[64];
  // Both modules define string 103, and each must answer with its own text.
  LoadStringW(module, 103, buffer, 64);
  EXPECT_EQ(std::u16string(buffer), u"From the library");
  LoadStringW(nullptr, 103, buffer, 64);
  EXPECT_EQ(std::u16string(buffer), u"Windows CE sockets initialization failed.");
  // The program has dialog 134, but a lookup in the library does not fall back to it.
  EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCE(134), RT_DIALOG), nullptr);
  // Unloading the library withdraws its table.
  dlclose(library);
  // Block 7 holds strings 96 to 111, among them the 103 that was read from this module before it
  // was unloaded.
  EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCE(7), RT_STRING), nullptr);
}

}  // namespace
