#pragma once
// The one Qt timer that wakes the viewer session when the time it asked for
// has come. The session decides everything; this only keeps the time.
#include <QTimer>
#include <functional>

#include "startup/viewer_session.h"

namespace cabrivo {

class QtSessionTimer : public SessionTimer {
 public:
  QtSessionTimer();
  // What the timer calls when it fires (the session's Wake).
  void OnWake(std::function<void()> wake);

  void Arm(std::chrono::milliseconds delay) override;
  void Disarm() override;

 private:
  QTimer sessionWakeTimer_;
  std::function<void()> wake_;
};

}  // namespace cabrivo
