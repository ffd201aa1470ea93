/*
 * Each arming restarts one single-shot timer, so a new delay replaces a pending one and brings at
 * most one wake.
 */
#include "startup/qt/qt_session_timer.h"

#include <algorithm>
#include <climits>

namespace cabrivo {

QtSessionTimer::QtSessionTimer() {
  sessionWakeTimer_.setObjectName(QStringLiteral("sessionWakeTimer"));
  sessionWakeTimer_.setSingleShot(true);
  QObject::connect(&sessionWakeTimer_, &QTimer::timeout, [this] {
    if (wake_) wake_();
  });
}

void QtSessionTimer::OnWake(std::function<void()> wake) { wake_ = std::move(wake); }

void QtSessionTimer::Arm(std::chrono::milliseconds delay) {
  // An overdue delay such as -5 ms becomes 0, and a huge one stops at INT_MAX instead of
  // overflowing the int.
  sessionWakeTimer_.start(static_cast<int>(std::clamp<long long>(delay.count(), 0, INT_MAX)));
}

void QtSessionTimer::Disarm() { sessionWakeTimer_.stop(); }

}  // namespace cabrivo
