// The device registry, kept in the object store.
#pragma once

#include "wince/types.h"
