/*
 * Points the worker's context at members held here, so this object must outlive that use.
 */
#include "startup/qt/batch_worker_seams.h"

#include "common/context.h"

namespace cabrivo {

void QtBatchWorkerSeams::Attach(Context& worker) {
  worker.measurer = &measurer_;
  worker.printer = &printer_;
  worker.moveListPrinter = &moveListPrinter_;
  worker.processes = &processes_;
}

}  // namespace cabrivo
