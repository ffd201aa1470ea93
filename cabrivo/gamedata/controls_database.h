#pragma once
// The controls database: finding a game's entry and walking every player's
// controls, so each control's input codes get their captions and lamps.
#include <string>
#include <string_view>

namespace cabrivo {

struct Context;

// Resolves the current game (run state's rom, parent and driver) onto the
// layout's labels and the lamps: every label gets its caption or special
// text. True when the game has an entry; the viewer then finishes the labels
// (fitting, pictures, centring). Without one, label 0 says so, the special
// labels and their pictures are filled and the labels are left as they are.
bool ParseCtrlr(Context& ctx);

// One item of a player's controls list: "description+control", where the
// control part may name several controls joined by "&".
void PlaceControls(Context& ctx, const std::string& item);

// Expands one control name through the two map files into input codes and
// resolves each of them.
void Getlabels(Context& ctx, const std::string& control);

// Rebuilds the Windows 95/98 copy of the game's sections of the database.
void BuildFudgeControls(Context& ctx);

// Copies the rom's, parent's and driver's sections of "data files/<emulator>
// sourceName" into "data files/copyName"; nothing happens without a source.
void BuildFudgeCopy(Context& ctx, std::string_view sourceName, std::string_view copyName);

}  // namespace cabrivo
