// Name boxes filled again from what the handheld holds now, each showing
// the text it showed before: a Tool menu command run over a screen may
// have brought names down or taken them away, and what the user typed or
// chose stays as it was.
#pragma once

#include "app/controls/auto_complete_combo.h"

#include <functional>
#include <initializer_list>

void RefillKeepingTexts(std::initializer_list<CAutoCompleteCombo*> boxes, const std::function<void()>& fill);
