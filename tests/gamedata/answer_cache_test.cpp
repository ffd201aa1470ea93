/*
 * Tests the cache of emulator answers, from the bytes of one entry up to whole runs of the
 * program. The first tests call the encoding, folder and stamp functions directly. The later ones
 * share a fixture that puts four questions through a fresh context and returns the emulator runs
 * this caused, so four runs mean every question was asked and none means the cache answered them
 * all. Only what lies on disk lasts from one run to the next, and the tests alter that state in
 * between.
 */
#include "gamedata/answer_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>

#include "common/context.h"
#include "common/files.h"
#include "fake_programs.h"
#include "gamedata/emulator_queries.h"
#include "support/test_support.h"

namespace cabrivo {
namespace {

using test::FakeEmulator;
using test::TempFolder;
using namespace std::string_view_literals;

TEST(AnswerCacheEntry, OnlyAWholeEntryOfTheSameKeyGivesItsAnswer) {
  const std::string answer = "Name:            Clone of:\r\npacman           puckman\n";
  // The sv suffix keeps the zero byte inside the key; as plain C strings "key\0one" and "key\0two"
  // would both end at "key" and be the same key.
  const std::string entry = EncodeAnswerEntry("key\0one"sv, answer);
  EXPECT_EQ(DecodeAnswerEntry(entry, "key\0one"sv), answer);
  EXPECT_EQ(DecodeAnswerEntry(EncodeAnswerEntry("k", ""), "k"), "");  // an empty answer is an answer

  EXPECT_EQ(DecodeAnswerEntry(entry, "key\0two"sv), std::nullopt);  // another program or question
  // Every proper prefix is tried, from the empty one at length 0 to the entry short of its last
  // byte; the full length is left out because it decodes.
  for (size_t length = 0; length < entry.size(); ++length) {
    EXPECT_EQ(DecodeAnswerEntry(entry.substr(0, length), "key\0one"sv), std::nullopt) << "cut at " << length;
  }
  for (size_t at = 0; at < entry.size(); ++at) {
    std::string altered = entry;
    // Flipping one bit always gives a different byte, as 'k' (0x6B) turning into 'K' (0x4B), so no
    // round of the loop tests an unchanged entry.
    altered[at] = static_cast<char>(altered[at] ^ 0x20);
    EXPECT_EQ(DecodeAnswerEntry(altered, "key\0one"sv), std::nullopt) << "byte " << at;
  }
  // Bytes after the end count as damage too, not only bytes that are lacking.
  EXPECT_EQ(DecodeAnswerEntry(entry + "x", "key\0one"sv), std::nullopt);
  EXPECT_EQ(DecodeAnswerEntry("", "key"), std::nullopt);
}

TEST(AnswerCacheFolder, FollowsTheXdgCacheHomeElseTheHomeFolder) {
  EXPECT_EQ(AnswerCacheFolder("/c", "/home/u"), fs::path("/c/cabrivo"));
  EXPECT_EQ(AnswerCacheFolder("", "/home/u"), fs::path("/home/u/.cache/cabrivo"));
  // A relative cache home is passed over as if it were unset.
  EXPECT_EQ(AnswerCacheFolder("relative", "/home/u"), fs::path("/home/u/.cache/cabrivo"));
  EXPECT_EQ(AnswerCacheFolder("", ""), fs::path());
}

TEST(QuestionFileStamp, ChangesWhenTheFileIsTouchedOrReplaced) {
  TempFolder folder;
  const fs::path file = folder.Write("mame", "one");
  const std::optional<std::string> first = QuestionFileStamp(file);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(QuestionFileStamp(file), first);
  // The contents and the size stay the same here, so a stamp made from those alone would not
  // change.
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
  const std::optional<std::string> touched = QuestionFileStamp(file);
  EXPECT_NE(touched, first);
  folder.Write("new", "one");
  // The replacement holds the same text "one" as the file it displaces, and is compared with the
  // stamp taken after the touch, not with the first one.
  fs::rename(folder.path() / "new", file);
  EXPECT_NE(QuestionFileStamp(file), touched);
  EXPECT_EQ(QuestionFileStamp(folder.path() / "missing"), std::nullopt);
  // A folder exists but gets no stamp, just like a path that leads nowhere.
  EXPECT_EQ(QuestionFileStamp(folder.path()), std::nullopt);
}

// A program folder asking the fake emulator, with an answer cache of its own.
struct CachedFixture {
  // Must stay the first member: the emulator and the cache path below are initialized from it, and
  // members are built in the order of their declaration.
  TempFolder work;
  FakeEmulator mame{work.path() / "bin/mame", work.path() / "fake"};
  fs::path cache = work.path() / "cache/cabrivo";

  // The four answers match the four getters called in Ask; a changed question there needs its
  // answer here.
  CachedFixture() {
    mame.Answer("-help", "MAME v0.251 (unknown)\n");
    mame.Answer("pacman -listclones", "Name:            Clone of:\npacman           puckman\n");
    mame.Answer("pacman -ls", "pacman           pacman/pacman.cpp\n");
    mame.Answer("pacman -ll", "Name:             Description:\npacman            \"Pac-Man (Midway)\"\n");
    fs::create_directories(work.path() / "program/mame");
  }
  // One run of the program: a fresh context, as a new process has.
  std::vector<std::string> Ask(const fs::path& programFolder) {
    test::TempProgramFolder run;
    run.ctx.programFolder = programFolder;
    run.ctx.answerCache = cache;
    run.ctx.options.MamePath = "mame/";
    run.ctx.options.MameExe = mame.exe().string();
    run.ctx.game.Section = "pacman";
    // The fake emulator's list of runs grows over the fixture's whole life, so its length is noted
    // first and only the runs after it are returned. After a first call with 4 runs, a second one
    // answered from the cache starts at 4, ends at 4 and returns nothing.
    const size_t before = mame.Runs().size();
    // The answers are checked on every call, so a test that only counts runs still proves that
    // cached answers are the right ones.
    EXPECT_EQ(GetVersion(run.ctx), 251);
    EXPECT_EQ(GetClone(run.ctx, "pacman"), "puckman");
    EXPECT_EQ(GetDriver(run.ctx, "pacman"), "pacman");
    EXPECT_EQ(GetAltDesc(run.ctx), "Pac-Man (Midway)");
    const std::vector<std::string> runs = mame.Runs();
    return std::vector<std::string>(runs.begin() + static_cast<long>(before), runs.end());
  }
  std::vector<std::string> Ask() { return Ask(work.path() / "program"); }
};

TEST(AnswerCache, ASecondRunAsksNothingAndAChangedEmulatorIsAskedAgain) {
  CachedFixture f;
  EXPECT_EQ(f.Ask().size(), 4u);
  EXPECT_TRUE(f.Ask().empty());
  // The answer files are still left for anyone who reads them.
  EXPECT_EQ(ReadLines(f.work.path() / "program/clones.txt")->back(), "pacman           puckman");
  struct stat status {};
  ASSERT_EQ(::stat(f.cache.c_str(), &status), 0);
  // The mask drops the file type bits from st_mode. The fixture never creates this folder, so
  // 0700, the owner alone, is the mode the cache itself gave it.
  EXPECT_EQ(status.st_mode & 0777, 0700u);

  // A new modification time is enough to make the emulator count as changed, and it outdates all
  // four answers at once.
  fs::last_write_time(f.mame.exe(), fs::last_write_time(f.mame.exe()) + std::chrono::seconds(2));
  EXPECT_EQ(f.Ask().size(), 4u);
  EXPECT_TRUE(f.Ask().empty());
}

TEST(AnswerCache, ADamagedEntryIsAskedAgainAndRebuilt) {
  CachedFixture f;
  f.Ask();
  for (const auto& entry : fs::directory_iterator(f.cache / "answers")) {
    const std::string bytes = ReadFileBytes(entry.path()).value();
    // The bytes are read before this line because opening with trunc empties the file. The unnamed
    // stream closes at the end of the statement, so the cut entry is on disk before the next run.
    std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() - 3);
  }
  EXPECT_EQ(f.Ask().size(), 4u);  // never the cut answers
  EXPECT_TRUE(f.Ask().empty());   // rebuilt
}

// An entry larger than any answer is not read into memory: the emulator is
// asked again, the entry replaced, and standard error says why.
TEST(AnswerCache, AnOversizedEntryIsNotReadButAskedAgain) {
  CachedFixture f;
  f.Ask();
  for (const auto& entry : fs::directory_iterator(f.cache / "answers")) {
    // One byte over the limit is the smallest size that exceeds it.
    fs::resize_file(entry.path(), kMaxAnswerEntryBytes + 1);  // sparse: no disk spent
  }
  // Capturing starts after the run that filled the cache, so the text comes from the run that
  // meets the oversized entries.
  testing::internal::CaptureStderr();
  EXPECT_EQ(f.Ask().size(), 4u);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("is larger than 16 MB; it is not read and the emulator is asked again"),
            std::string::npos)
      << said;
  EXPECT_TRUE(f.Ask().empty());  // replaced by the fresh answers
}

TEST(AnswerCache, AFolderOthersMayWriteIsNotBelieved) {
  CachedFixture f;
  f.Ask();
  // The mode goes from 0700 to 0702. The entries themselves are intact, so it is the folder's
  // permissions alone that make the run ask again.
  fs::permissions(f.cache, fs::perms::others_write, fs::perm_options::add);
  EXPECT_EQ(f.Ask().size(), 4u);
}

TEST(AnswerCache, WithoutAWritableCacheOrProgramFolderEveryAnswerIsStillRight) {
  CachedFixture f;
  // Folders below a plain file: no one, root included, can write there.
  const fs::path blocked = f.work.Write("plain-file", "");
  f.cache = blocked / "cache";
  EXPECT_EQ(f.Ask().size(), 4u);
  EXPECT_EQ(f.Ask().size(), 4u);  // nothing kept, nothing broken

  // Now the other way round: the cache can be written and the program folder cannot. The runs
  // above kept nothing, so this cache starts empty and the first run still asks four times.
  f.cache = f.work.path() / "cache/cabrivo";
  fs::create_directories(blocked.parent_path() / "unused");
  EXPECT_EQ(f.Ask(blocked / "program").size(), 4u);
  EXPECT_TRUE(f.Ask(blocked / "program").empty());
}

TEST(AnswerCache, AnAnswerLeftByAnotherRunInTheProgramFolderIsNeverRead) {
  CachedFixture f;
  f.Ask();
  // Another game's answers written over this one's meanwhile change nothing.
  f.work.Write("program/clones.txt", "Name:            Clone of:\npacman           other\n");
  f.work.Write("program/driver.txt", "sf2              capcom/cps1.cpp\n");
  // The checks inside Ask fail if either file is believed, since they expect "puckman" and
  // "pacman"; the line below then shows that clones.txt was written anew.
  f.Ask();
  EXPECT_EQ(ReadLines(f.work.path() / "program/clones.txt")->back(), "pacman           puckman");
}

}  // namespace
}  // namespace cabrivo
