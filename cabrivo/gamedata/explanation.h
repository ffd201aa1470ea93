#pragma once

#include <string>

#include "common/game_record.h"

namespace cabrivo {

// A person's answer to "why does this button say that?": each control with
// its codes and every step that set them, the files read and those looked
// for in vain (each once), and any physical key two functions share, since the later caption
// hides the earlier one on the panel.
std::string ExplainControls(const GameRecord& game);

}  // namespace cabrivo
