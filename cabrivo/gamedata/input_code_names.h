#pragma once
// Today's MAME names some physical inputs differently from the names layouts
// and controls data use (MAME 0.106's): a stick's up is JOYCODE_1_YAXIS_UP_SWITCH
// instead of JOYCODE_1_UP. Sequences read from today's files are brought to
// the older names so both kinds of file reach the same labels.
#include <string>
#include <string_view>

namespace cabrivo {

// One input code in the names layouts know; a name that needs no change (or
// that is unknown) comes back as it is.
std::string CoreCodeName(std::string_view code);

// A sequence of blank-separated codes and " OR "s with every code renamed and
// every "NOT <code>" (or "CODE_NOT <code>", as srcscan writes it) left out: a negated key never triggers the
// input, so it is no place for its caption.
std::string CoreCodeNames(std::string_view sequence);
// The same appended to `out`, for a list of sequences built in one text.
void AppendCoreCodeNames(std::string& out, std::string_view sequence);

}  // namespace cabrivo
