#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "display/venue/venue_editor_page.h"
#include "domain/venue/sales_points/workplaces/workplace_blocs.h"

class AccessPinPort;
class Navigator;

struct WorkplaceEditorServices : VenuePagePorts {
  // The run's own machine, which the "Workplaces" tabs hear too.
  std::shared_ptr<AddEditWorkplaceBloc> bloc;
  // The list machine: the stored workplace with its password's code.
  std::shared_ptr<WorkplacesDashboardBloc> list;
};

// The workplace editor ("/add-edit-workplace"): title, login and password
// ("******" while a stored password stays, which then travels empty). Save
// checks the fields, asks the access PIN of "s_automated_point" with its
// add or edit flag and hands the write to the machine; a taken login shows
// on its field, a failed write keeps the form as typed and says why. Delete
// asks, then asks the access PIN with the delete flag.
//
// Lives per page; owns its form, borrows the run's machine.
class WorkplaceEditorController : public VenueEditorPage {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the venue's screens for the workplace editor")

 public:
  static constexpr int kSnackMs = 2000;
  static inline const QString kStoredPassword = QStringLiteral("******");

  // `workplace` none for a new one, added to `salesPointId`.
  WorkplaceEditorController(WorkplaceEditorServices services, std::optional<TWorkplace> workplace,
                            QString salesPointId, QObject* parent = nullptr);
  ~WorkplaceEditorController() override;

  static std::vector<FormFieldSpec> fields();

 private:
  QCoro::Task<RowWriteOutcome> saveRow(Json row);
  QCoro::Task<RowWriteOutcome> removeWorkplace(QString id);

  WorkplaceEditorServices s_;
  std::optional<TWorkplace> workplace_;
  QString salesPointId_;
  FormMachine<AddEditWorkplaceBloc> machine_;
};
