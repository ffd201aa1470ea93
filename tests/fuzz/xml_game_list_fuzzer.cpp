// The emulator's XML game list: the input is the "-listxml" answer for a
// game the controls database does not know, which the fill then resolves
// from the list. The game record keeps its counts within their caps.
#include <cstdint>

#include "common/game_record.h"
#include "gamedata/emulator_queries.h"
#include "support/fuzz_support.h"
#include "viewer/fill.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FileGuard guard;
  fuzz::AnsweringRunner emulator;
  emulator.answer = fuzz::AsText(data, size);
  fuzz::FuzzContext run("nodbgame", &emulator);
  FillViewer(run.ctx);
  if (run.ctx.game.NumPlayers < 0 || run.ctx.game.NumPlayers > kMaxPlayers) {
    fuzz::Fail("player count out of range: " + std::to_string(run.ctx.game.NumPlayers));
  }
  return 0;
}
