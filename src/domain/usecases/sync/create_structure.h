#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

class BottomStatusBarStream;
class GetStructure;
class SyncRepository;

// Brings the local schema up to the server's version: the statements newer
// than the largest `s_structure.version` are checked, then run in one
// transaction, each recorded in `s_structure` with the reported version.
// Nothing of a delivery stays when one statement fails or is refused; a
// failed fetch is a failure too (never an empty schema).
class CreateStructure {
 public:
  // "Updating structure..." shows on `statusBar`.
  CreateStructure(std::shared_ptr<GetStructure> getStructure, std::shared_ptr<SyncRepository> sync,
                  BottomStatusBarStream& statusBar);
  QCoro::Task<> handle();

 private:
  std::shared_ptr<GetStructure> getStructure_;
  std::shared_ptr<SyncRepository> sync_;
  BottomStatusBarStream& statusBar_;
};
