#pragma once
// The seams of one `--batch --jobs N` worker thread: text measured and
// panels and move lists printed offscreen, on QImage only, which Qt allows
// off the GUI thread; programs started as the main thread starts them.
#include "movelist/qt/move_list_printer.h"
#include "picture/qt/print_preview.h"
#include "picture/qt/qt_text_measurer.h"
#include "startup/batch.h"
#include "startup/platform/posix_process_runner.h"

namespace cabrivo {

class QtBatchWorkerSeams : public BatchWorkerSeams {
 public:
  void Attach(Context& worker) override;

 private:
  QtTextMeasurer measurer_;
  QtPanelPrinter printer_;  // keeps its canvas from one line to the next
  QtMoveListPrinter moveListPrinter_;
  PosixProcessRunner processes_;
};

}  // namespace cabrivo
