// The emulator's answers to the queries (first byte chooses the query and the
// emulator's age): version, driver (-ls and -listdetails), parent, description
// (-ll and -listdetails). Each answer is read as the game's fact and used the
// way the program goes on to use it; the emulator is never handed a name it
// cannot hold, whatever an answer said.
#include <cstdint>

#include "gamedata/emulator_queries.h"
#include "support/fuzz_support.h"

using namespace cabrivo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Choice choice = fuzz::TakeChoice(fuzz::AsText(data, size), 8);
  fuzz::FileGuard guard;
  fuzz::FuzzContext run("sf2ce");
  fuzz::AnsweringRunner emulator;
  emulator.answer = choice.rest;
  // The odd choices play MAME 0.37b16, which lists details instead of sources.
  if (choice.which % 2 == 1) emulator.version = "M.A.M.E. v0.37b16 (Feb 10 2002)";
  Context& ctx = run.ctx;
  ctx.processes = &emulator;
  ctx.run.clone.clear();
  ctx.run.driver.clear();
  ctx.game.EmulatorVersion.reset();
  switch (choice.which / 2) {
    case 0:
      emulator.version = std::string(choice.rest);
      GetVersion(ctx);
      break;
    case 1: ctx.run.driver = GetDriver(ctx, ctx.run.rom); break;
    case 2:
      ctx.run.clone = GetClone(ctx, ctx.run.rom);
      ctx.run.driver = GetDriver(ctx, ctx.run.rom);
      break;
    default:
      ctx.game.Section = GetClone(ctx, ctx.run.rom);
      ctx.game.GameName = GetAltDesc(ctx);
      break;
  }
  return 0;
}
