// The framework's core: everything that needs no window.
#pragma once

#include "mfc/object.h"
#include "mfc/module.h"
#include "mfc/cstring.h"
#include "mfc/exception.h"
#include "mfc/ctime.h"
#include "mfc/collections.h"
#include "mfc/cfile.h"
#include "mfc/thread.h"
