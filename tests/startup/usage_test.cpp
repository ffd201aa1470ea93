// --help and --version come before anything else and are never a rom name.
#include "startup/usage.h"

#include <gtest/gtest.h>

namespace cabrivo {
namespace {

// The list must hold exactly one item, matched case and all: {"-h"} asks for the usage text, while
// {"-H"}, {"--help", "sf2"} and an empty list all give kNone.
TEST(InfoRequestOf, OnlyAsTheOnlyArgument) {
  using Args = std::vector<std::string>;
  const std::vector<std::pair<Args, InfoRequest>> cases = {
      {{"--help"}, InfoRequest::kUsage},       {{"-h"}, InfoRequest::kUsage},
      {{"-?"}, InfoRequest::kUsage},           {{"--usage"}, InfoRequest::kUsage},
      {{"--version"}, InfoRequest::kVersion},  {{}, InfoRequest::kNone},
      {{"sf2"}, InfoRequest::kNone},           {{"sf2", "--help"}, InfoRequest::kNone},
      {{"--help", "sf2"}, InfoRequest::kNone}, {{"-H"}, InfoRequest::kNone},
  };
  for (const auto& [arguments, request] : cases) {
    EXPECT_EQ(InfoRequestOf(arguments), request) << testing::PrintToString(arguments);
  }
}

TEST(UsageText, NamesEveryOptionAndTheExitStatuses) {
  const std::string usage = UsageText();
  for (const char* option :
       {"-clone", "-cloneof", "-driver", "-emu", "-lof", "-clf", "-justprint", "-moves", "-justlight",
        "-nolight", "-position", "-setfocus", "-listen", "-show", "-ahk", "-debug", "-quit"}) {
    // The space after the name stops a longer option from standing in for a shorter one: "-cloneof
    // " does not contain "-clone ", so each needs an entry of its own.
    EXPECT_NE(usage.find(std::string(option) + " "), std::string::npos) << option;
  }
  EXPECT_NE(usage.find("Exit status: 0"), std::string::npos);
  EXPECT_EQ(VersionText(), "cabrivo 3.1 Beta\n");
}

}  // namespace
}  // namespace cabrivo
