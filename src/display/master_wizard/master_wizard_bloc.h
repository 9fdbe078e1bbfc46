#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "display/master_wizard/master_wizard_state.h"

class Auth;
class NewEmployeeRows;
class ScopedSettingWrite;
class NewTipRow;
class GetLocalAddresses;
class GetRemoteTypesOfPayments;
class MakePreregistration;
class MakeRegistration;
class SAutomatedPointsOperations;
class SItemOperations;
class SLocationOperations;
class SObjectOperations;
class TWorkplacesOperations;
class TaxesAndFeesOperations;

// What the wizard reaches of the back office: the registration, the
// sign-ins and the writes of the new account's first records.
struct MasterWizardServices {
  std::shared_ptr<SItemOperations> items;
  std::shared_ptr<ScopedSettingWrite> settings;
  std::shared_ptr<TaxesAndFeesOperations> taxes;
  std::shared_ptr<NewTipRow> tips;
  std::shared_ptr<TWorkplacesOperations> workplaces;
  std::shared_ptr<SObjectOperations> tables;
  std::shared_ptr<MakePreregistration> preregistration;
  std::shared_ptr<MakeRegistration> registration;
  std::shared_ptr<NewEmployeeRows> employees;
  std::shared_ptr<SAutomatedPointsOperations> salesPoints;
  std::shared_ptr<SLocationOperations> rooms;
  std::shared_ptr<Auth> auth;
  std::shared_ptr<GetRemoteTypesOfPayments> paymentTypes;
  std::shared_ptr<GetLocalAddresses> addresses;
  // Removes a preference of the terminal's store.
  std::function<QCoro::Task<>(QString key)> removePreference;
};

// What of the first set-up is done, so that a set-up tried again after a
// failure goes on where it stopped instead of registering again.
struct MasterWizardSetupProgress {
  bool registered = false;
  bool signedIn = false;
  QStringList paymentTypeIds;
  QString salesPointId;
  bool addressCreated = false;
  QString workplaceId;
  int roomsCreated = 0;
  QString openRoomId;     // the room whose tables are being created
  int tablesCreated = 0;  // of that room
  QString employeeId;
  bool roleAssigned = false;
  bool workplaceLinked = false;
  int tipStepsDone = 0;
  bool tipAskWritten = false;
  bool tipSignatureWritten = false;
  bool taxCreated = false;
  bool itemCreated = false;
  bool cashDiscountWritten = false;
  bool increaseWritten = false;
};

// The business setup wizard's one state machine, living as long as the
// wizard. One event at a time: an event that arrives while one is handled
// is dropped.
class MasterWizardBloc : public Bloc<std::variant<MasterWizardEvent>, MasterWizardState> {
 public:
  explicit MasterWizardBloc(MasterWizardServices services);

  void add(MasterWizardEvent event) { Bloc::add(std::move(event)); }
  QString name() const override { return QStringLiteral("MasterWizardBloc"); }
  // "15.0 %": the percentage's shortest text, always with a fraction.
  static QString tipPresetName(double percent);

 private:
  QCoro::Task<> handle(const MasterWizardEvent& event, Emit& out);
  QCoro::Task<> submit(MasterWizardSubmit event, Emit& out);

  MasterWizardServices services_;
  std::shared_ptr<MasterWizardSetupProgress> progress_ = std::make_shared<MasterWizardSetupProgress>();
};
