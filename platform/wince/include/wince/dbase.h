// Property databases of the object store (create, open sorted, seek, read, write, delete).
#pragma once

#include "wince/types.h"
