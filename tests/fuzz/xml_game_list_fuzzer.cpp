// The emulator's XML game list: the input is the "-listxml" answer for a
// game the controls database does not know, which the fill then resolves
// from the list. The emulator is asked only about names it can hold, and the
// list's counts (players, buttons) must not make the fill hang. The same
// answer is read for the machine's ports, which a game's cfg is checked against.
#include <cstdint>

#include "gamedata/emulator_queries.h"
#include "gamedata/xml_game_list.h"
#include "support/fuzz_support.h"
#include "viewer/fill.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FileGuard guard;
  fuzz::AnsweringRunner emulator;
  emulator.answer = fuzz::AsText(data, size);
  fuzz::FuzzContext run("nodbgame", &emulator);
  FillViewer(run.ctx);
  PortsFromXmlList(emulator.answer, "nodbgame");
  return 0;
}
