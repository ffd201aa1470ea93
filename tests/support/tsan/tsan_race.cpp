// The ThreadSanitizer build's own check (CTest tsan.reports_races): a write on
// a QThread and one on the main thread with nothing ordering them must be
// reported, so a build that lost its instrumentation, or options or
// suppressions (scripts/tsan.sh, scripts/tsan.supp) grown to hide code of our
// own run by Qt, fail it.
#include <QThread>

namespace {

int shared = 0;

class Writer : public QThread {
 protected:
  void run() override { shared = 1; }
};

}  // namespace

int main() {
  Writer writer;
  writer.start();
  shared = 2;
  writer.wait();
  return shared;
}
