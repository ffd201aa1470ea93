#pragma once
// Reading the emulator's own configuration: its ini files, the cfg files with
// the default and per-game input assignments, and the controller file. All of
// it is read only.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/emulator_settings.h"

namespace cabrivo {

namespace fs = std::filesystem;
struct Context;

// A cfg or controller file positioned just after the "<input>" line that
// FindPlaceInCFG or FindPlaceInCTRLR looked for. Lines are kept with their
// tabs removed and trimmed, as every reader of these files sees them; they are
// the file's lines as kept for the next input code, never copied.
struct PositionedFile {
  std::shared_ptr<const std::vector<std::string>> lines;
  size_t next = 0;
  fs::path path;  // the file read, for telling where a control's codes came from
};

enum class PortKind { defseq, newseq, controller };

// Says in the trace that the file was read or looked for in vain, and keeps
// it in the game record for the explanation, which lists each file once.
void NoteLookup(Context& ctx, const fs::path& file, bool found);

// Today's MAME (source files named "<driver>.cpp") reads controller sections
// named by source file, tagged ports and remaps, and lets default.cfg win over
// a controller file's default section; an older installation keeps its reading.
bool ReadsAsTodaysMame(const Context& ctx);

// The emulator's main ini (mame.ini or <MameExeBase>.ini), which also names
// the folder of the per-game inis.
void ReadMameINI(Context& ctx);
// One game's own ini, `<name>.ini` in that folder, over the main settings; a
// per-game file cannot move the controller folder. Its trace lines keep the
// name "ReadMameINI2" that the debug files have always shown.
void ReadGameIni(Context& ctx, const std::string& name);

// Folders and the controller file named by the ini settings, expanded once
// per fill as OptionsFolder is.
std::optional<fs::path> CfgFolder(const Context& ctx);
std::optional<fs::path> CtrlrFolderFromIni(const Context& ctx);
std::optional<fs::path> ControllerFile(const Context& ctx);

std::optional<PositionedFile> FindPlaceInCFG(Context& ctx, const std::string& name);
std::optional<PositionedFile> FindPlaceInCTRLR(Context& ctx, const std::string& name);

// Gathers the port `code` (without "_EXT") from a positioned file; the block's
// first line is `portLine`, which keeps "_EXT" for an increment side. A cfg
// port element that `applies` turns down is passed over.
using PortElementFilter = std::function<bool(std::string_view element)>;
std::optional<PortBlock> FindPort(PositionedFile& file, const std::string& portLine, const std::string& code,
                                  PortKind kind, const PortElementFilter& applies = {});

// Why today's MAME would not apply a game cfg port element (<port tag=":IN0"
// type="COIN1" mask="1" defvalue="0">) to any field of the machine; empty when
// it would, as far as the listed ports tell. MAME applies an entry only to the
// field of that tag, type, mask and default value: an untagged entry or one
// whose tag names no port (a stale or copied cfg) is ignored, and so is an
// analog input's entry whose mask is no analog field's of that port. Digital
// fields' masks and default values are not listed, so those are trusted.
std::string WhyMameSkipsGamePort(std::string_view element, const MachinePorts& ports, bool analog);

// A controller file's <remap origcode="..." newcode="..."/>: MAME puts the new
// code in place of the old one in every default sequence.
struct CodeRemap {
  std::string from;
  std::string to;
};
// The remaps of the positioned section (up to its "</input>").
std::vector<CodeRemap> ControllerRemaps(PositionedFile file);
// `codes` ("|"-joined alternatives, codes pressed together blank-separated)
// with every remapped code replaced.
std::string ApplyRemaps(const std::string& codes, const std::vector<CodeRemap>& remaps);

// Whether a port block sets the side it was asked for: a standard sequence, or
// the increment (an "_EXT" port line) or decrement one. A port that sets only
// the other side of an analog input leaves this side as it was.
bool SetsAskedSide(const PortBlock& block);

// The codes of a port block, alternatives joined by "|".
std::string GetStdEntryCTRLR(Context& ctx, const PortBlock& block);

std::string FixKeyForStandardPlus(Context& ctx, const std::string& sequence);
std::string FixKeyForStandardMinus(Context& ctx, const std::string& sequence);

}  // namespace cabrivo
