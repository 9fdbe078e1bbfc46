#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "core/bloc/bloc_base.h"
#include "display/master_wizard/master_wizard_bloc.h"
#include "display/master_wizard/master_wizard_business_step.h"
#include "display/master_wizard/master_wizard_credentials_step.h"
#include "display/master_wizard/master_wizard_details_step.h"
#include "display/master_wizard/master_wizard_employee_step.h"
#include "display/master_wizard/master_wizard_navigation.h"
#include "display/master_wizard/master_wizard_owner_step.h"

class LocationBloc;
class MaskInputFormatter;
class LocationRepository;
class LocationScope;
class Navigator;

// The business setup wizard's page: one wizard machine and one location
// machine for every step, the wizard's own stack of steps, and the snack
// bars of their failures.
class MasterWizardWrapperController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the wizard's route")
  // The path of the step on top ("preregistration", "credentials", ...).
  Q_PROPERTY(QString step READ step NOTIFY stepsChanged)
  // The paths of the live steps, the owner step first.
  Q_PROPERTY(QStringList steps READ steps NOTIFY stepsChanged)
  // The owner step, alive as long as the wizard.
  Q_PROPERTY(MasterWizardOwnerStep* owner READ owner CONSTANT)
  // The credentials step while it is in the stack; none otherwise.
  Q_PROPERTY(MasterWizardCredentialsStep* credentials READ credentials NOTIFY stepsChanged)
  Q_PROPERTY(MasterWizardBusinessStep* business READ business NOTIFY stepsChanged)
  Q_PROPERTY(MasterWizardDetailsStep* details READ details NOTIFY stepsChanged)
  Q_PROPERTY(MasterWizardEmployeeStep* employee READ employee NOTIFY stepsChanged)
  // Whether the wizard draws in the light theme: the interface's brightness
  // when the wizard opened.
  Q_PROPERTY(bool light READ light CONSTANT)

 public:
  // The location machine's country until another one is chosen.
  static constexpr qint64 kDefaultCountryId = 5681;
  static constexpr int kSnackMs = 4000;

  struct Services {
    MasterWizardServices wizard;
    std::shared_ptr<LocationRepository> locations;
    Navigator* navigator = nullptr;
    // Shows `text` in the root view's one snack bar, in place of the one shown.
    std::function<void(const QString& text)> snack;
    // The interface state's brightness; light when none is given.
    std::function<bool()> light;
    // A formatter of the sales point's phone mask, for the first employee.
    std::function<std::shared_ptr<MaskInputFormatter>()> phoneFormatter;
    // At the end of a wizard opened from the sign-in: the PIN screen
    // forgets its employee, and the sign-in checks the stored sign-in of
    // the new account as a first launch.
    std::function<void()> forgetPinEmployee;
    std::function<void()> verifyFirstLaunch;
  };

  MasterWizardWrapperController(Services services, std::optional<qint64> partnerId, QObject* parent = nullptr);
  ~MasterWizardWrapperController() override;

  QString step() const;
  QStringList steps() const;
  const MasterWizardStepStack& stack() const { return stack_; }
  const std::shared_ptr<MasterWizardBloc>& wizard() const { return wizard_; }
  const std::shared_ptr<LocationBloc>& location() const;
  MasterWizardOwnerStep* owner() { return owner_.get(); }
  MasterWizardCredentialsStep* credentials() { return credentials_.get(); }
  MasterWizardBusinessStep* business() { return business_.get(); }
  MasterWizardDetailsStep* details() { return details_.get(); }
  MasterWizardEmployeeStep* employee() { return employee_.get(); }
  bool light() const { return light_; }

  // The owner step's back icon: the wizard closes, nothing is sent.
  Q_INVOKABLE void close();

 signals:
  void stepsChanged();

 private:
  void onWizard(const MasterWizardState& state);
  // The set-up is done: to the new account's PIN screen, or back to the
  // partner's merchants.
  void finish();

  Services services_;
  std::shared_ptr<MasterWizardBloc> wizard_;
  std::unique_ptr<LocationScope> locationScope_;
  MasterWizardStepStack stack_;
  std::unique_ptr<MasterWizardOwnerStep> owner_;
  // Made each time the step opens, released when it is popped.
  std::unique_ptr<MasterWizardCredentialsStep> credentials_;
  std::unique_ptr<MasterWizardBusinessStep> business_;
  std::unique_ptr<MasterWizardDetailsStep> details_;
  std::unique_ptr<MasterWizardEmployeeStep> employee_;
  bool light_ = true;
  Subscription wizardSubscription_;
  Subscription locationSubscription_;
};
