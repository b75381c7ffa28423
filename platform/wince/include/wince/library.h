// Libraries loaded by name and their exports.
#pragma once

#include "wince/types.h"
