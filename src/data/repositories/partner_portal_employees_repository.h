#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/sources/remote/partner_portal_employee_source.h"

// A change of access type the back office has taken. The employee read back
// after it, or, when that read failed, none and the read's failure: the
// change stands all the same.
struct PartnerEmployeeUpdate {
  std::optional<PartnerEmployee> employee;
  std::exception_ptr readFailure;
};

// What the employee pages ask of the back office. Nothing is kept: even one
// employee is read from the whole list, and every failure passes through as
// the source gave it.
class PartnerEmployeesRepository {
 public:
  virtual ~PartnerEmployeesRepository() = default;

  virtual QCoro::Task<std::vector<PartnerEmployee>> fetchAll() = 0;
  // The first of the list with `id`; an id the list lacks fails ("No element").
  virtual QCoro::Task<PartnerEmployee> fetch(qint64 id) = 0;
  virtual QCoro::Task<> invite(InvitePartnerEmployeeFormData form) = 0;
  // The new access type, then the employee read back; only a refused change
  // fails.
  virtual QCoro::Task<PartnerEmployeeUpdate> updateAccessType(qint64 id, PartnerAccessType accessType) = 0;
  virtual QCoro::Task<> remove(qint64 id) = 0;
};

class PartnerEmployeesRepositoryImpl : public PartnerEmployeesRepository {
 public:
  explicit PartnerEmployeesRepositoryImpl(std::shared_ptr<PartnerEmployeesDataSource> source)
      : source_(std::move(source)) {}

  QCoro::Task<std::vector<PartnerEmployee>> fetchAll() override;
  QCoro::Task<PartnerEmployee> fetch(qint64 id) override;
  QCoro::Task<> invite(InvitePartnerEmployeeFormData form) override;
  QCoro::Task<PartnerEmployeeUpdate> updateAccessType(qint64 id, PartnerAccessType accessType) override;
  QCoro::Task<> remove(qint64 id) override;

 private:
  std::shared_ptr<PartnerEmployeesDataSource> source_;
};
