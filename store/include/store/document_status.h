// The status values of the local document tables' status property.
#pragma once

#include "wince/types.h"

enum DocumentStatus : short {
  DOC_HELD = 0,
  DOC_LOCAL = 1,
  DOC_SENT = 2,
  DOC_UPLOAD_FAILED = 3,
  DOC_PARTIAL_SENT = 4,
  // Sent, and the server's answer never came. Never stored in a document:
  // the answer-wait table holds it, so the document stays exactly as it was
  // sent and a device written before reads as it did.
  DOC_ANSWER_LOST = 5,
};

// A local document that has not reached the server yet: waiting, or
// refused by the last run.
inline bool IsStillWaiting(short status) { return status == DOC_LOCAL || status == DOC_UPLOAD_FAILED; }

// The list word of a document waiting for its answer.
inline constexpr LPCTSTR kNoAnswerYetText = u"No answer yet";
