// The device's core system services: everything below the window system.
#pragma once

#include "wince/types.h"
#include "wince/errors.h"
#include "wince/handle.h"
#include "wince/wcrt.h"
#include "wince/codepage.h"
#include "wince/systime.h"
#include "wince/threads.h"
#include "wince/files.h"
#include "wince/device.h"
#include "wince/registry.h"
#include "wince/dbase.h"
#include "wince/winsock.h"
#include "wince/library.h"
#include "wince/process.h"
#include "wince/msgbox.h"
#include "wince/rsrc.h"
