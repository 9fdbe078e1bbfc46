#pragma once

#include <qcoro/qcorotask.h>

// Empties the application's own cache folder and its data folder (the
// preference file included); what cannot be deleted is written to the debug
// output and skipped. Only the application's own folders are touched, never
// the system's temporary folder that other programs share.
class DeleteLocalData {
 public:
  QCoro::Task<> handle();
};
