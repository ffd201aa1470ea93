// How long five reports (one light update: four profile reports and one state
// report) take with the pause between reports and without it.
#include <chrono>
#include <cstdio>
#include <memory>

#include "lumictl/lumibox.h"
#include "lumictl/simulated_bus.h"

namespace {

double FiveReportsMilliseconds(bool fast, int rounds) {
  auto bus = std::make_shared<lumictl::SimulatedBus>(std::vector<lumictl::SimulatedDevice>{{0xF0, 9}});
  lumictl::Lumibox box(bus);
  box.SetFastCom(fast);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) {
    box.SetCommand("P05:48");
    box.SetCommand("S05:1");
  }
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / rounds;
}

}  // namespace

int main() {
  constexpr int kRounds = 50;
  std::printf("five reports, pause on:  %.3f ms (at least 10 ms expected)\n",
              FiveReportsMilliseconds(false, kRounds));
  std::printf("five reports, fast mode: %.3f ms\n", FiveReportsMilliseconds(true, kRounds));
  return 0;
}
