// One machine's answer taken from the emulator's listing of every machine
// must be what the readers of a one-machine answer need, and a batch's
// workers must start the emulator once per listing, not once each.
#include "gamedata/library_answers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/files.h"
#include "gamedata/emulator_queries.h"

namespace cabrivo {
namespace {

// Excerpts of MAME 0.251's whole listings, as it prints them.
constexpr std::string_view kSources =
    "pacman           pacman/pacman.cpp\n"
    "puckman          pacman/pacman.cpp\n"
    "sf2              capcom/cps1.cpp\n";
constexpr std::string_view kClones =
    "Name:            Clone of:\n"
    "pacman           puckman\n"
    "puckmanb         puckman\n"
    "sf2ce            sf2\n";
constexpr std::string_view kFull =
    "Name:             Description:\n"
    "pacman            \"Pac-Man (Midway)\"\n"
    "puckman           \"Puck Man (Japan set 1)\"\r\n";

TEST(LibraryAnswers, AMachinesAnswerIsItsLinesUnderTheListingsHeader) {
  struct Case {
    std::string_view listing;
    std::string_view option;
    std::string_view name;
    std::string answer;
  } const cases[] = {
      {kSources, "-ls", "sf2", "sf2              capcom/cps1.cpp\n"},
      {kSources, "-ls", "SF2", "sf2              capcom/cps1.cpp\n"},  // MAME's names ignore case
      {kSources, "-ls", "sf", ""},                                     // a name, not a prefix
      {kClones, "-listclones", "pacman", "Name:            Clone of:\npacman           puckman\n"},
      // A parent's answer shows its clones, as MAME asked about it shows them.
      {kClones, "-listclones", "puckman",
       "Name:            Clone of:\npacman           puckman\npuckmanb         puckman\n"},
      {kClones, "-listclones", "sf2", "Name:            Clone of:\nsf2ce            sf2\n"},
      {kClones, "-listclones", "galaga", ""},
      {kFull, "-ll", "puckman",
       "Name:             Description:\npuckman           \"Puck Man (Japan set 1)\"\r\n"},
      {kFull, "-ll", "name:", ""},  // the header names no machine
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + std::string(c.name));
    EXPECT_EQ(MachineAnswer(IndexListing(std::string(c.listing), c.option), c.name), c.answer);
  }
}

// The XML of every machine: one machine's element inside <mame>, which the
// XML game list reader reads as it reads MAME's answer about that machine.
TEST(LibraryAnswers, AMachinesXmlIsItsElementAlone) {
  const std::string whole =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE mame [\n<!ELEMENT mame (machine+)>\n]>\n<mame build=\"0.251\">\n"
      "\t<machine name=\"pacman\" sourcefile=\"pacman/pacman.cpp\" cloneof=\"puckman\">\n"
      "\t\t<description>Pac-Man (Midway)</description>\n\t</machine>\n"
      "\t<machine name=\"z80\" isdevice=\"yes\">\n\t\t<description>Zilog Z80</description>\n\t</machine>\n"
      "</mame>\n";
  const MachineIndex index = IndexListing(whole, "-listxml");
  EXPECT_EQ(
      MachineAnswer(index, "PACMAN"),
      "<?xml version=\"1.0\"?>\n<mame>\n\t<machine name=\"pacman\" sourcefile=\"pacman/pacman.cpp\" "
      "cloneof=\"puckman\">\n\t\t<description>Pac-Man (Midway)</description>\n\t</machine>\n</mame>\n");
  EXPECT_NE(MachineAnswer(index, "z80").find("<description>Zilog Z80</description>"), std::string::npos);
  EXPECT_EQ(MachineAnswer(index, "puckman"), "");
}

TEST(LibraryAnswers, TheOneMachineReadersReadTakenAnswersAsMamesOwn) {
  // The one-machine readers read the taken answers as they read MAME's own.
  EXPECT_EQ(
      DriverFromSourceListing(LinesOf(MachineAnswer(IndexListing(std::string(kSources), "-ls"), "puckman"))),
      "pacman");
  const std::string clones = MachineAnswer(IndexListing(std::string(kClones), "-listclones"), "puckman");
  EXPECT_EQ(ParentFromClonesListing(LinesOf(clones), "pacman"), "puckman");
  EXPECT_FALSE(ParentFromClonesListing(LinesOf(clones), "puckman"));
  EXPECT_EQ(
      DescriptionFromFullListing(LinesOf(MachineAnswer(IndexListing(std::string(kFull), "-ll"), "puckman"))),
      "Puck Man (Japan set 1)");
}

TEST(LibraryAnswers, OnlyListingsOfOneMachineAreTakenFromTheWholeLibrary) {
  EXPECT_EQ(LibraryListingOption({"sf2", "-ls"}), "-ls");
  EXPECT_EQ(LibraryListingOption({"sf2", "-listclones"}), "-listclones");
  EXPECT_EQ(LibraryListingOption({"sf2", "-ll"}), "-ll");
  EXPECT_EQ(LibraryListingOption({"sf2", "-listxml"}), "-listxml");
  EXPECT_FALSE(LibraryListingOption({"sf2", "-listdetails"}));
  EXPECT_FALSE(LibraryListingOption({"-help"}));
  EXPECT_FALSE(LibraryListingOption({"-ls"}));
}

TEST(LibraryAnswers, WorkersAtOnceAskForEachListingOnce) {
  LibraryAnswers answers;
  std::atomic<int> asked{0};
  std::atomic<int> wrong{0};
  const LibraryAnswers::AskWhole ask = [&]() -> std::optional<std::string> {
    ++asked;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // others arrive meanwhile
    return std::string(kSources);
  };
  {
    std::vector<std::jthread> workers;
    for (int i = 0; i < 8; ++i) {
      workers.emplace_back([&] {
        for (const char* game : {"pacman", "sf2", "nothere"}) {
          const std::optional<std::string> answer = answers.AnswerFor("mame -ls", "-ls", game, ask);
          const bool known = std::string_view(game) != "nothere";
          if (!answer || answer->empty() == known) ++wrong;
        }
      });
    }
  }
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(wrong, 0);
  // Another program (another key) is asked for its own listing; one that gives
  // none leaves each game to be asked about alone.
  EXPECT_FALSE(answers.AnswerFor("other -ls", "-ls", "sf2", [&] {
    ++asked;
    return std::optional<std::string>();
  }));
  EXPECT_FALSE(answers.AnswerFor("other -ls", "-ls", "pacman", ask));
  EXPECT_EQ(asked, 2);
}

// A listing far larger than one machine's answer is asked for whole only once
// more games need it than it takes to ask about each alone; from then on, and
// for every worker, it is.
TEST(LibraryAnswers, TheWholeXmlIsWantedOnlyByABatchOfManyGames) {
  LibraryAnswers answers;
  for (int game = 1; game <= 3; ++game) EXPECT_FALSE(answers.WholeListingWanted("mame -listxml", 3)) << game;
  EXPECT_TRUE(answers.WholeListingWanted("mame -listxml", 3));
  EXPECT_FALSE(answers.WholeListingWanted("other -listxml", 3));  // counted apart per program
  // Once held, every later game takes its part from it.
  LibraryAnswers held;
  ASSERT_TRUE(held.AnswerFor("mame -ls", "-ls", "sf2", [] { return std::optional(std::string(kSources)); }));
  EXPECT_TRUE(held.WholeListingWanted("mame -ls", 100));
}

}  // namespace
}  // namespace cabrivo
