// One expected field of a record layout, and a whole layout by class name.
#pragma once

#include <string>
#include <vector>

struct FieldExpectation {
  int place;  // 0 key, 1 sorted list, 2 stored list
  unsigned id;
  unsigned type;
  std::u16string caption;
  std::u16string serverName;
  int visible;
};

struct LayoutExpectation {
  std::string className;
  std::vector<FieldExpectation> fields;
};
