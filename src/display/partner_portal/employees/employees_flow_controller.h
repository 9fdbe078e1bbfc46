#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "display/partner_portal/employees/employee_rows.h"
#include "display/partner_portal/partner_portal_hosting.h"
#include "domain/partner_portal/partner_employee_blocs.h"
#include "ui_kit/lists/record_list_controller.h"

// The portal's employees section ("employees"): the list of the partner's
// employees that its side panel (wide windows) or its first page (narrow
// ones) shows, the open employee's row selected. The employee's page and
// the invitation are routes of their own. Made when the section opens; the
// catalogue machine lives as long as the section.
class PartnerEmployeesFlowController : public QObject, public PartnerPortalRouteFollower {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the partner portal")
  Q_PROPERTY(RecordListController* list READ list CONSTANT)

 public:
  struct Services {
    std::shared_ptr<PartnerEmployeeCatalogBloc> catalogue;
    // An employee's page, in place of one open.
    std::function<void(qint64 id)> openEmployee;
    // Opens the invitation and ends when it has closed, whatever came of it.
    std::function<QCoro::Task<>()> invite;
  };

  explicit PartnerEmployeesFlowController(Services services, QObject* parent = nullptr);
  ~PartnerEmployeesFlowController() override;

  RecordListController* list() { return binding_.get(); }
  // The open employee's id, none while none is open.
  std::optional<qint64> selected() const;
  PartnerEmployeeCatalogBloc& catalogue() { return *services_.catalogue; }

  // Every list that shows itself reloads once; so do the pages after an
  // invitation, a change or a revocation.
  Q_INVOKABLE void reload();
  Q_INVOKABLE void openEmployee(qint64 id);
  // The list reloads once the invitation has closed.
  Q_INVOKABLE void openInvite();

  // The open employee ("employeeId") is the selected row.
  void followRoute(const PathParams& params) override;

 private:
  Services services_;
  std::unique_ptr<RecordListBinding<PartnerEmployee, PartnerEmployeeRow>> binding_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
