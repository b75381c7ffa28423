/*
 * Writes compiled resources out as C++ source: first the data and text arrays of each resource,
 * then a table whose rows point to them. The index in the resource list forms the array names, so
 * both passes must walk the list in the same order.
 */
#include "emit.h"

#include <cstdio>

namespace rc {
namespace {

// Writes UTF-16 code units as numbers with a closing zero, so "OK" becomes {0x4f, 0x4b, 0}.
void EmitText(const std::u16string& text, std::ostream& out) {
  out << "{";
  for (char16_t c : text) out << "0x" << std::hex << unsigned(c) << std::dec << ", ";
  out << "0}";
}

void EmitBytes(const std::vector<uint8_t>& data, std::ostream& out) {
  char buf[8];
  for (size_t i = 0; i < data.size(); ++i) {
    if (i % 16 == 0) out << "\n   ";
    // One byte takes six characters plus the terminator, which fits the eight-byte buffer.
    std::snprintf(buf, sizeof(buf), " 0x%02x,", data[i]);
    out << buf;
  }
  if (data.empty()) out << "0";  // arrays may not be empty
  out << "\n";
}

}  // namespace

void EmitSource(const std::vector<Resource>& resources, const std::string& script,
                std::ostream& out) {
  out << "// Resources compiled by bqrc from " << script << "; regenerated on every build.\n"
      << "#include \"wince/rsrc.h\"\n\nnamespace {\n\n";
  for (size_t i = 0; i < resources.size(); ++i) {
    const Resource& r = resources[i];
    out << "alignas(8) const unsigned char kData" << i << "[] = {";
    EmitBytes(r.data, out);
    out << "};\n";
    if (r.type.is_text) {
      out << "const WCHAR kType" << i << "[] = ";
      EmitText(r.type.text, out);
      out << ";\n";
    }
    if (r.name.is_text) {
      out << "const WCHAR kName" << i << "[] = ";
      EmitText(r.name.text, out);
      out << ";\n";
    }
  }
  out << "\nconst wince::ResourceEntry kEntries[] = {\n";
  for (size_t i = 0; i < resources.size(); ++i) {
    const Resource& r = resources[i];
    // A text type or name points to its array; a numeric one gets nullptr, so the number beside it
    // identifies it.
    out << "    {" << (r.type.is_text ? "kType" + std::to_string(i) : std::string("nullptr")) << ", "
        << r.type.number << ", "
        << (r.name.is_text ? "kName" + std::to_string(i) : std::string("nullptr")) << ", "
        << r.name.number << ", " << r.language << ", kData" << i << ", " << r.data.size()
        << "},\n";
  }
  // The filler row keeps the array from being empty, while the table's count stays 0.
  if (resources.empty()) out << "    {nullptr, 0, nullptr, 0, 0, nullptr, 0},\n";
  out << "};\n\n"
      << "const wince::ResourceTable kTable(kEntries, " << resources.size() << ");\n\n"
      << "}  // namespace\n";
}

}  // namespace rc
