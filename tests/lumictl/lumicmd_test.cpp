// lumicmd end to end: the built program on simulated devices and on the real
// hidraw bus.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lumictl/hid_bus.h"
#include "lumictl_test_support.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace lumictl {
namespace {

struct Outcome {
  // Stays -1 when the program could not be started or was ended by a signal, so it cannot be
  // mistaken for a real exit code.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs lumicmd with the given arguments; the environment is ours without any
// LUMICTL_ variable, plus `extraEnvironment`.
Outcome RunLumicmd(const std::vector<std::string>& args,
                   const std::vector<std::string>& extraEnvironment = {}) {
  // Lives until the function returns; both output files must be read before that, because the
  // folder is deleted with it.
  test::TempFolder folder;
  const std::string outPath = (folder.path() / "out").string();
  const std::string errPath = (folder.path() / "err").string();

  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    // Variables such as LUMICTL_SIMULATE in the caller's shell would otherwise change which
    // devices the program sees and where its reports go.
    if (std::string_view(*e).substr(0, 8) != "LUMICTL_") environment.emplace_back(*e);
  }
  environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
  std::vector<std::string> argv = {LUMICMD_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  // Builds the null-terminated array that posix_spawn expects. The pointers lead into the strings
  // themselves, so neither vector may change between here and the spawn.
  auto pointers = [](std::vector<std::string>& texts) {
    std::vector<char*> p;
    for (auto& t : texts) p.push_back(t.data());
    p.push_back(nullptr);
    return p;
  };
  auto argp = pointers(argv);
  auto envp = pointers(environment);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output and error go to separate files instead of pipes, so the program cannot block
  // on a full pipe while the test waits for it to end.
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  Outcome outcome;
  if (spawned != 0) return outcome;
  int status = 0;
  // Waiting first ensures that the files are complete when they are read, and it also reaps the
  // child.
  waitpid(pid, &status, 0);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.out = test::ReadFile(outPath);
  outcome.err = test::ReadFile(errPath);
  return outcome;
}

// What a run prints before any command takes effect: the device number, then the bytes of one
// report in decimal.
const std::string kDefaultsOfDevice1 =
    "1: 0 64 0 0 0 0 3 0 0\n"
    "1: 0 48 48 48 48 48 48 48 48\n"
    "1: 0 48 48 48 48 48 48 48 48\n"
    "1: 0 48 48 48 48 48 48 48 48\n"
    "1: 0 48 48 48 48 48 48 48 48\n";

TEST(Lumicmd, SimulatedRunPrintsEveryReport) {
  const Outcome run = RunLumicmd({"--simulate", "0xF0:9", "S01:1"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, kDefaultsOfDevice1 + "1: 0 64 1 0 0 0 3 0 0\n");
  EXPECT_EQ(run.err, "");
}

// On its own the control would keep sending to the earlier device after the refused 17, so lumicmd
// has to hold the SBA command back itself. The last line proves that it did: device 1 reports 4,
// from S03:1 alone, where a sent SBA would have left 255. One failed argument is enough for exit
// code 1.
TEST(Lumicmd, ArgumentsRunInOrderAndErrorsDoNotStopTheRest) {
  const Outcome run = RunLumicmd({"--simulate", "0xF0:9,0xF2:5", "--detected", "--fast", "--device", "17",
                                  "SBA:255,0,0,128,3", "--device", "3", "S02:1", "--device", "4", "S01:1",
                                  "--device", "1", "S03:1"});
  EXPECT_EQ(run.exitCode, 1);
  const std::string device3Defaults =
      "3: 0 64 0 0 0\n3: 0 48 48 48 48\n3: 0 48 48 48 48\n3: 0 48 48 48 48\n3: 0 48 48 48 48\n";
  // Nothing reaches device 1 while the refused 17 stands.
  EXPECT_EQ(run.out, kDefaultsOfDevice1 + device3Defaults +
                         "1010000000000000\n"
                         "3: 0 64 2 0 0\n"
                         "1: 0 64 4 0 0 0 3 0 0\n");
  EXPECT_EQ(run.err,
            "lumicmd: error 16384: Device Numbers 1-16 Only\n"
            "lumicmd: SBA:255,0,0,128,3: not sent, no device is selected\n"
            "lumicmd: error 16385: Device Number 4 Not Connected\n"
            "lumicmd: S01:1: not sent, the selected device is not connected\n");
}

// Whatever the language would drop silently or reshape is refused with a
// line each; the commands around them still run.
TEST(Lumicmd, UnusableCommandsAreRefusedAndSendNothing) {
  const std::string s01 = "1: 0 64 1 0 0 0 3 0 0\n";
  // S01:1 follows each refused command. Its report must show output 1 and defaults elsewhere,
  // which proves that the refused command sent nothing and left no trace in the state, and that
  // the run went on.
  for (const char* command :
       {"P05:300", "Q99", "P05:-1", "PB1:1,2,3,4,5,6,7,999", "SBA:1,2,3", "S1:1", "GPS", "RGB:31,1,2,3",
        "RDI:5,3,1", "RDC:0,1", "SB1:256", "RGB:1,300,0,0", "S01:99999"}) {
    const Outcome run = RunLumicmd({"--simulate", "0xF0:9", command, "S01:1"});
    EXPECT_EQ(run.exitCode, 1) << command;
    EXPECT_EQ(run.out, kDefaultsOfDevice1 + s01) << command;
    EXPECT_TRUE(run.err.starts_with("lumicmd: " + std::string(command) + ": not sent, ")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  // Lower case, the waveform words and profile values the language keeps as they are pass.
  const Outcome run = RunLumicmd({"--simulate", "0xF0:9", "--fast", "p01:255", "P02:SAW", "s01:1"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
}

// Exit code 2 stands for a command line that cannot be used, as opposed to 1 for a command or
// device that failed. Output stays empty even where valid devices are given, so the whole line has
// to be checked before the control is created; otherwise the default reports would already be
// printed.
TEST(Lumicmd, UnusableArgumentsStopBeforeAnythingIsSent) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--simulate", "0xF0", "S01:1"},
                                             {"--simulate", "0xF0:9", "--device"},
                                             {"--simulate", "0xF0:9", "--detcted", "S01:1"},
                                             {}}) {
    const Outcome run = RunLumicmd(args);
    EXPECT_EQ(run.exitCode, 2) << testing::PrintToString(args);
    EXPECT_EQ(run.out, "") << testing::PrintToString(args);
    EXPECT_NE(run.err.find("lumicmd"), std::string::npos) << run.err;
  }
}

// Without --simulate on the command line the reports go to the log file and not to standard
// output. S01:0 changes nothing but still sends a state report, so each run logs six lines, five
// defaults and one more, and the second run must add its six after the first.
TEST(Lumicmd, EnvironmentSimulatesAndLogsForAnyHost) {
  test::TempFolder folder;
  const auto log = folder.path() / "reports.txt";
  const std::vector<std::string> environment = {"LUMICTL_SIMULATE=0xF1:9",
                                                "LUMICTL_REPORT_LOG=" + log.string()};
  const std::string device2Run =
      "2: 0 64 0 0 0 0 3 0 0\n"
      "2: 0 48 48 48 48 48 48 48 48\n"
      "2: 0 48 48 48 48 48 48 48 48\n"
      "2: 0 48 48 48 48 48 48 48 48\n"
      "2: 0 48 48 48 48 48 48 48 48\n"
      "2: 0 64 0 0 0 0 3 0 0\n";
  for (int run = 1; run <= 2; ++run) {
    const Outcome outcome = RunLumicmd({"--device", "2", "S01:0"}, environment);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
  }
  EXPECT_EQ(test::ReadFile(log), device2Run + device2Run);  // appended, never replaced
}

// The run fails because of the command, not the query: --detected prints sixteen zeros, and S01:1
// then has no device to go to.
TEST(Lumicmd, RealBusWithoutDevicesDetectsNothing) {
  for (int n = 1; n <= 16; ++n) {
    if (!MakeHidrawBus()->Enumerate(kLumiboxVendorId, kProductIdBase + n).empty()) {
      GTEST_SKIP() << "a Lumibox is attached";
    }
  }
  const Outcome run = RunLumicmd({"--detected", "S01:1"});
  EXPECT_EQ(run.out, "0000000000000000\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "lumicmd: S01:1: not sent, the selected device is not connected\n");
}

}  // namespace
}  // namespace lumictl
