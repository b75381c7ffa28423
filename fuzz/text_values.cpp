// The date, time and number texts that come from the server or are typed:
// every field kind's text reader, the date and time readers of the state
// object and the server clock of the log-on.
#include "fuzz_support.h"

#include "app/appdata.h"
#include "server/logon.h"
#include "store/field.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CAppData* app = [] {
    fuzz::OpenRunDevice();
    return new CAppData;
  }();
  const std::u16string text = fuzz::DeviceText(data, size);
  LPCTSTR p = text.c_str();

  for (DWORD type : {FIELD_SHORT, FIELD_USHORT, FIELD_LONG, FIELD_ULONG, FIELD_STRING, FIELD_BOOL, FIELD_DOUBLE}) {
    CField field(1, u"Caption", u"Name", type, TRUE);
    field.SetValueFromText(p);
    for (int decimals : {0, 2, 6}) field.FormatValue(decimals);
  }

  for (CTime time : {app->ParseDateText(p), app->ParseDateTimeText(p)}) {
    app->TodayDateText(time);
    app->DateTimeIsoText(time);
  }
  app->ParseTimeToMinutes(p);
  int major = 0, minor = 0, build = 0;
  app->GetVersionNumbers(p, major, minor, build);

  ApplyServerClock(p);
  return 0;
}
