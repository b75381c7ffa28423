// The device's printing library: one print job for a block of data of a
// given kind or for a file, and the reason of the last refused job.
//
// A job of kind "html" (or "htm") is laid out by Qt's rich-text engine,
// "text" (or "txt") as plain text. It becomes a PDF file in the device's
// "\My Documents\Printed" folder, or, when the device registry names a host
// printer (HKEY_LOCAL_MACHINE "SOFTWARE\mPrint", string value "Printer"), it
// is sent to that printer. A file job takes its kind from the file's
// extension.
//
// For tests (test mode only), the DWORD value "SimulateFailure" of the same
// key makes every job fail with that reason until it is removed.
#pragma once

#include "wince/types.h"

#define MPRINT_API __attribute__((visibility("default")))

// Reasons of a refused job; MPRINT_SUCCESS after an accepted one.
enum MPRINT_RESULT {
  MPRINT_SUCCESS = 0,
  MPRINT_OUT_OF_MEMORY = 1,
  MPRINT_CANCELLED = 2,
  MPRINT_NO_TRANSFORM = 3,    // no way to print this kind of content
  MPRINT_NO_PRINTER = 4,      // the named host printer does not exist
  MPRINT_BAD_DOCUMENT = 5,    // empty or unreadable content
  MPRINT_BUSY = 6,            // another job is running
  MPRINT_OUTPUT_FAILED = 7,   // the output could not be written
  MPRINT_QUEUE_FULL = 8,
  MPRINT_FILE_NOT_FOUND = 9,  // the file to print does not exist
};

class MPRINT_API mPrint {
 public:
  // data holds length bytes in the device's 8-bit code page; kind names the
  // content ("html").
  static bool PrintJob(const BYTE* data, DWORD length, LPCWSTR kind);
  static bool PrintJob(const char* data, DWORD length, LPCWSTR kind) {
    return PrintJob(reinterpret_cast<const BYTE*>(data), length, kind);
  }
  // path is a device path.
  static bool PrintJob(LPCWSTR path);
  static MPRINT_RESULT GetLastError();
};

// Registry key and values the library reads.
#define MPRINT_SETTINGS_KEY u"SOFTWARE\\mPrint"
#define MPRINT_PRINTER_VALUE u"Printer"
#define MPRINT_SIMULATE_VALUE u"SimulateFailure"
// Where PDF output goes.
#define MPRINT_OUTPUT_FOLDER u"\\My Documents\\Printed"
