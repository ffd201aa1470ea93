#pragma once
// A viewer a front end ends with SIGTERM (or a terminal with SIGINT or SIGHUP)
// goes through the program's own ending, so the front end's window leaves its
// above-others state and the socket file goes; the default action would kill
// the process at once and leave both behind. The signal is only noted in its
// handler and acted on in the event loop, so a picture being written is
// finished first.
#include <QObject>
#include <functional>

class QSocketNotifier;

namespace cabrivo {

class TerminationSignals : public QObject {
 public:
  // `onSignal` gets the signal's number, on the thread that owns this object.
  explicit TerminationSignals(std::function<void(int)> onSignal);
  ~TerminationSignals() override;  // the default actions again

  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  void Take();

  int pipe_[2] = {-1, -1};
  QSocketNotifier* notifier_ = nullptr;
  std::function<void(int)> onSignal_;
};

}  // namespace cabrivo
