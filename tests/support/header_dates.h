// The dates a header shows and the date texts it hands on.
#pragma once

#include <gtest/gtest.h>

#include "gwes/datetime.h"
#include "gwes/testdriver.h"
#include "text.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// The date a date box shows, written as the program writes dates.
inline std::u16string ShownDate(HWND dialog, int box) {
  SYSTEMTIME date{};
  SendMessageW(GetDlgItem(dialog, box), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&date));
  CString text;
  text.Format(u"%d-%02d-%02d", date.wYear, date.wMonth, date.wDay);
  return Str(text);
}

// A header's date boxes, each with the date text it hands on.
template <class Header>
using HeaderDates = std::vector<std::pair<int, CString Header::*>>;

// Runs the header with every date text handed in as `handed` and leaves it
// by the command `leave`: each box must show `shown`, and the header must
// hand on the date its box showed.
template <class Header>
void ExpectHeaderDatesHanded(Header& header, UINT portrait, UINT leave, const HeaderDates<Header>& dates,
                             const char16_t* handed, const std::u16string& shown) {
  for (const auto& [box, text] : dates) header.*text = handed;
  std::vector<std::u16string> showed;
  gwes::test::OnModal(portrait, [&](HWND dialog) {
    for (const auto& [box, text] : dates) showed.push_back(ShownDate(dialog, box));
    gwes::test::Command(dialog, leave);
  });
  EXPECT_EQ(header.DoModal(), IDOK);
  ASSERT_EQ(showed.size(), dates.size());
  for (size_t i = 0; i < dates.size(); ++i) {
    EXPECT_EQ(showed[i], shown) << "box " << dates[i].first;
    EXPECT_EQ(Str(header.*(dates[i].second)), shown) << "box " << dates[i].first;
  }
}

// The same for a header that `make` gives new each time, run twice: with no
// date texts its boxes show and hand on `today`, with a stored date that
// date.
template <class Header, class Make>
void ExpectHeaderDates(Make make, UINT portrait, UINT leave, const HeaderDates<Header>& dates,
                       const std::u16string& today) {
  const struct {
    const char16_t* handed;
    std::u16string shown;
  } rows[] = {{u"", today}, {u"2005-07-04", u"2005-07-04"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "handed \"" << Utf8(row.handed) << "\"");
    std::unique_ptr<Header> header = make();
    ExpectHeaderDatesHanded(*header, portrait, leave, dates, row.handed, row.shown);
  }
}

}  // namespace test_support
