// Every writer of a user's file saves the same way: one new file renamed over
// the old, so a full disk or a kill at any moment leaves the old file or the
// new one, never a part.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/context.h"
#include "common/debug_log.h"
#include "common/files.h"
#include "editor/viewer_options.h"
#include "gamedata/answer_cache.h"
#include "lights/light_files.h"
#include "pathcfg/path_files.h"
#include "srcscan/std_ini.h"
#include "support/test_support.h"
#include "viewer/layout_file.h"

namespace cabrivo {
namespace {

using test::TempFolder;

// What one save writes: long enough that every file is larger than the
// simulated full disk lets through.
std::string Marker(int version) { return "version" + std::to_string(version) + std::string(300, 'x'); }

struct Fixture {
  TempFolder folder;
  Context ctx;
  Fixture() { ctx.programFolder = folder.path(); }
  fs::path At(const std::string& relative) const { return folder.path() / relative; }
};

struct Writer {
  const char* name;
  std::function<bool(Fixture&, int version)> save;
  std::function<std::string(Fixture&)> readBack;
  int filesPerSave = 1;
  // The input a save reads, written before the save (and before a disk fills).
  std::function<void(Fixture&, int version)> prepare = [](Fixture&, int) {};

  bool Save(Fixture& f, int version) const {
    prepare(f, version);
    return save(f, version);
  }
};

// gtest names a case by its writer rather than its bytes.
void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

Layout LayoutOf(int version, size_t labels) {
  Layout layout;
  layout.settings.BgColor = "0";
  layout.labels.resize(labels);
  for (size_t i = 0; i < labels; ++i) {
    layout.labels[i].Caption = Marker(version) + std::to_string(i);
    layout.labels[i].InputCode = "JOYCODE_1_BUTTON" + std::to_string(i % 16 + 1);
    layout.labels[i].X = 0.25F;
    layout.labels[i].Wid = 0.125F;
  }
  return layout;
}

std::string CachedQuestionText() { return "mame -listxml sf2"; }

const std::vector<Writer>& Writers() {
  static const std::vector<Writer> writers = {
      {"layout",
       [](Fixture& f, int v) {
         const Layout layout = LayoutOf(v, 3);
         return WriteLayoutFile(f.At("sf2.lof"), layout.settings, layout.labels);
       },
       [](Fixture& f) { return ReadLayoutFile(f.ctx, f.At("sf2.lof")).labels.at(2).Caption; }},
      {"light file",
       [](Fixture& f, int v) {
         return SaveLightFile(f.ctx, f.At("sf2.clf"), std::vector<std::string>(400, Marker(v)));
       },
       [](Fixture& f) { return GetEntry(f.ctx, f.At("sf2.clf"), "Light400", "InputCode"); }},
      {"options.cfg",
       [](Fixture& f, int v) {
         ViewerOptionsFields fields;
         fields.values.MameExe = Marker(v);
         return WriteOptions(f.ctx, fields);
       },
       [](Fixture& f) {
         return ReadLines(f.At("options.cfg")).value_or(std::vector<std::string>(4)).at(3);
       }},
      {"ini writer",
       [](Fixture& f, int v) {
         return WriteEntry(f.ctx, f.At("colors.ini"), "sf2", "P1_BUTTON1", Marker(v));
       },
       [](Fixture& f) { return GetEntry(f.ctx, f.At("colors.ini"), "sf2", "P1_BUTTON1"); }},
      {"path file",
       [](Fixture& f, int v) {
         std::string error;
         return pathcfg::WritePathFile(f.folder.path(), "mame", {Marker(v), "cpo", "cards"}, error);
       },
       [](Fixture& f) { return pathcfg::ReadPathFile(f.folder.path(), "mame").ctrlr; }},
      {"std.ini and its backup",
       [](Fixture& f, int) {
         return srcscan::GenerateStdIni(f.folder.path()).result == srcscan::GenerateResult::kDone;
       },
       [](Fixture& f) { return ReadFileBytes(f.At("data files/std.ini")).value_or(""); }, 2,
       [](Fixture& f, int v) {
         f.folder.Write("source.txt", "INPUT_PORT( IPT_BUTTON1, 0, " + Marker(v) + " )\r\n");
       }},
      {"answer cache entry",
       [](Fixture& f, int v) {
         return StoreCachedAnswer(f.At("cache"), {CachedQuestionText(), "stamp"}, Marker(v));
       },
       [](Fixture& f) {
         return LoadCachedAnswer(f.At("cache"), {CachedQuestionText(), "stamp"}).value_or("");
       }},
      {"debug list",
       [](Fixture& f, int v) {
         return SaveDebugList(f.At("debug.txt"), {Marker(v), "second line"});
       },
       [](Fixture& f) { return ReadFileBytes(f.At("debug.txt")).value_or(""); }},
  };
  return writers;
}

// Every file below the folder with its bytes.
std::map<fs::path, std::string> Snapshot(const fs::path& folder) {
  std::map<fs::path, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path()] = ReadFileBytes(entry.path()).value_or("?");
  }
  return files;
}

// A file system that takes only so many bytes per file: writes past the
// limit fail with EFBIG (SIGXFSZ ignored), as they fail with ENOSPC on a full
// disk, after a short write.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previous_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previous_ = nullptr;
};

// Files closed after writing and files renamed into place below a folder.
class WriteWatch {
 public:
  explicit WriteWatch(const fs::path& folder) : descriptor_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    Add(folder);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
      if (entry.is_directory()) Add(entry.path());
  }
  ~WriteWatch() { ::close(descriptor_); }
  WriteWatch(const WriteWatch&) = delete;
  WriteWatch& operator=(const WriteWatch&) = delete;

  struct Counts {
    int closedAfterWriting = 0;
    int renamedIntoPlace = 0;
  };
  Counts Take() const {
    Counts counts;
    alignas(inotify_event) char buffer[64 * 1024];
    ssize_t length = 0;
    while ((length = ::read(descriptor_, buffer, sizeof buffer)) > 0) {
      for (char* at = buffer; at < buffer + length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if ((event->mask & IN_CLOSE_WRITE) != 0) ++counts.closedAfterWriting;
        if ((event->mask & IN_MOVED_TO) != 0) ++counts.renamedIntoPlace;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return counts;
  }

 private:
  void Add(const fs::path& folder) const {
    ::inotify_add_watch(descriptor_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
  }
  int descriptor_;
};

class Saves : public testing::TestWithParam<Writer> {};

// What is written reads back; a second save replaces the first.
TEST_P(Saves, WhatIsWrittenReadsBack) {
  Fixture f;
  for (int version : {1, 2}) {
    ASSERT_TRUE(GetParam().Save(f, version));
    EXPECT_THAT(GetParam().readBack(f), testing::HasSubstr(Marker(version)));
  }
}

// A save writes each of its files once, whole, and renames it into place: the
// light editor used to open its file again for every lamp.
TEST_P(Saves, EachFileIsWrittenOnceAndRenamedIntoPlace) {
  Fixture f;
  ASSERT_TRUE(GetParam().Save(f, 1));
  GetParam().prepare(f, 2);
  const WriteWatch watch(f.folder.path());
  ASSERT_TRUE(GetParam().save(f, 2));
  const WriteWatch::Counts counts = watch.Take();
  EXPECT_EQ(counts.closedAfterWriting, GetParam().filesPerSave);
  EXPECT_EQ(counts.renamedIntoPlace, GetParam().filesPerSave);
}

// On a full disk the save fails, says so, and every file keeps what it held;
// no temporary file is left behind.
TEST_P(Saves, AFullDiskKeepsThePreviousFilesWhole) {
  Fixture f;
  ASSERT_TRUE(GetParam().Save(f, 1));
  ASSERT_TRUE(GetParam().Save(f, 2));  // std.ini's backup exists from here on
  GetParam().prepare(f, 3);
  const std::map<fs::path, std::string> before = Snapshot(f.folder.path());
  testing::internal::CaptureStderr();
  bool saved = true;
  {
    const FullDisk full(100);
    saved = GetParam().save(f, 3);
  }
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(saved);
  EXPECT_EQ(Snapshot(f.folder.path()), before);
  EXPECT_THAT(GetParam().readBack(f), testing::HasSubstr(Marker(2)));
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, Saves, testing::ValuesIn(Writers()),
                         [](const testing::TestParamInfo<Writer>& info) {
                           std::string name;
                           for (char c : std::string(info.param.name)) name += std::isalnum(c) ? c : '_';
                           return name;
                         });

// The editor and the light editor tell a failed save on stderr as well as in
// their window; the light file's line names the file.
TEST(Saves, AFailedLightFileSaveIsReported) {
  Fixture f;
  const fs::path file = f.At("no such folder/sf2.clf");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SaveLightFile(f.ctx, file, {"JOYCODE_1_BUTTON1"}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cabrivo: cannot write the light file " + file.string() +
                                                        " (No such file or directory); the previous file is "
                                                        "kept\n");
}

// Killed at any moment of a save, a large layout is the old file or the new
// one, never a part: 40 saves, each in a child process killed after a random
// pause of up to about one save's time.
TEST(Saves, AKilledSaveLeavesTheOldLayoutOrTheNew) {
  TempFolder folder;
  const fs::path file = folder.path() / "big.lof";
  auto bytesOf = [&](int version) {
    const Layout layout = LayoutOf(version, 2000);
    TempFolder scratch;
    EXPECT_TRUE(WriteLayoutFile(scratch.path() / "x.lof", layout.settings, layout.labels));
    return ReadFileBytes(scratch.path() / "x.lof").value_or("");
  };
  const std::vector<std::string> versions = {bytesOf(0), bytesOf(1)};
  ASSERT_TRUE(ReplaceFileContents(file, versions[0]));

  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(ReplaceFileContents(file, versions[0]));
  const auto oneSave =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  std::random_device seed;
  const unsigned seedValue = seed();
  SCOPED_TRACE("seed " + std::to_string(seedValue));
  std::mt19937 random(seedValue);
  std::uniform_int_distribution<long> pause(0, 3 * oneSave.count() / 2 + 50);

  int current = 0;
  int killedMidway = 0;
  for (int save = 0; save < 40; ++save) {
    const int next = 1 - current;
    const Layout layout = LayoutOf(next, 2000);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(WriteLayoutFile(file, layout.settings, layout.labels) ? 0 : 1);
    std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string now = ReadFileBytes(file).value_or("");
    ASSERT_TRUE(now == versions[0] || now == versions[1])
        << "save " << save << ": " << now.size() << " bytes";
    if (WIFEXITED(status)) {
      EXPECT_EQ(now, versions[next]) << "a finished save left the old file";
    }
    if (WIFSIGNALED(status)) ++killedMidway;
    if (now == versions[next]) current = next;
  }
  RecordProperty("killed", killedMidway);
}

}  // namespace
}  // namespace cabrivo
