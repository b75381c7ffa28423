// Kernel objects behind HANDLE values (threads, events, files, open
// databases, find handles). CloseHandle releases any of them.
#pragma once

#include <type_traits>
#include <typeinfo>

#include "wince/types.h"

namespace wince {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // Waitable objects (threads, events) override these; others are never signalled.
  virtual bool IsWaitable() const { return false; }
};

// Registers an object and returns its handle; the handle table owns it until
// CloseHandle. Looking up a handle checks that it is live and of type T.
HANDLE RegisterHandle(KernelObject* object);
KernelObject* LookupHandle(HANDLE h);
template <class T> T* LookupHandleAs(HANDLE h) {
  KernelObject* object = LookupHandle(h);
  // A final class is known by its exact type: a walk looks its handle up
  // twice a row, and the cast would cost more than the table.
  if constexpr (std::is_final_v<T>)
    return object && typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
  else
    return dynamic_cast<T*>(object);
}

}  // namespace wince

BOOL CloseHandle(HANDLE hObject);
