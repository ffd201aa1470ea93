/*
 * Raises real termination signals in the test's own process and checks that a TerminationSignals
 * object hands each one to its callback while the event loop runs, and that destroying it puts the
 * default handling back.
 */
#include "startup/qt/termination_signals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>
#include <vector>

namespace cabrivo {
namespace {

// Runs the event loop until `count` signals were taken, for at most 5 s.
void AwaitTaken(const std::vector<int>& taken, size_t count) {
  const QDeadlineTimer deadline(5000);
  while (taken.size() < count && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

TEST(TerminationSignals, EachSignalReachesTheEventLoopAndTheDefaultsComeBack) {
  std::vector<int> taken;
  {
    TerminationSignals termination([&taken](int signal) { taken.push_back(signal); });
    std::vector<int> raised;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
      std::raise(signal);
      raised.push_back(signal);
      // Each signal is awaited before the next is raised, so the expected order is certain.
      AwaitTaken(taken, raised.size());
    }
    EXPECT_EQ(taken, raised) << "taken in the event loop, in order";
  }
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction now {};
    // With a null new action sigaction only reports the current one.
    sigaction(signal, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "signal " << signal;
  }
}

}  // namespace
}  // namespace cabrivo
