#pragma once
// A lamp-request recorder, so a test sees every lamp a game asks for.
#include <ostream>
#include <string>
#include <vector>

#include "common/lamp_devices.h"

namespace cabrivo::test {

struct LampRequest {
  int lamp;
  int state;
  std::string colour;
  bool operator==(const LampRequest&) const = default;
  // Readable in test failures.
  friend std::ostream& operator<<(std::ostream& out, const LampRequest& r) {
    return out << "{" << r.lamp << ", " << r.state << ", \"" << r.colour << "\"}";
  }
};

class LampRecorder : public LampRequestSink {
 public:
  std::vector<LampRequest> requests;
  void LampRequested(int lamp, int state, const std::string& colour) override {
    requests.push_back({lamp, state, colour});
  }
};

}  // namespace cabrivo::test
