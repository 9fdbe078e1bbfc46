#include "display/master_wizard/master_wizard_wrapper_controller.h"

#include <QTimer>

#include "display/master_wizard/master_wizard_logging.h"
#include "domain/location/location_bloc.h"
#include "domain/location/location_scope.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/work_routes.h"

MasterWizardWrapperController::MasterWizardWrapperController(Services services, std::optional<qint64> partnerId,
                                                             QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      wizard_(std::make_shared<MasterWizardBloc>(services_.wizard)),
      locationScope_(std::make_unique<LocationScope>(services_.locations, kDefaultCountryId)),
      stack_([this] { finish(); }) {
  light_ = !services_.light || services_.light();
  owner_ = std::make_unique<MasterWizardOwnerStep>(wizard_, locationScope_->bloc());
  wizardSubscription_ = wizard_->onState([this](const MasterWizardState& state) { onWizard(state); });
  locationSubscription_ = locationScope_->bloc()->onState([this](const LocationState& state) {
    const LocationError* failed = state.as<LocationError>();
    if (!failed) return;
    qCWarning(lcDisplayMasterWizard) << "the location lists failed:" << failed->message();
    if (services_.snack) services_.snack(failed->message());
  });
  wizard_->add(MasterWizardLoad{partnerId});
}

MasterWizardWrapperController::~MasterWizardWrapperController() {
  employee_.reset();
  details_.reset();
  business_.reset();
  credentials_.reset();
  owner_.reset();
  wizardSubscription_ = {};
  locationSubscription_ = {};
  wizard_->close();
  locationScope_->close();
}

const std::shared_ptr<LocationBloc>& MasterWizardWrapperController::location() const {
  return locationScope_->bloc();
}

QString MasterWizardWrapperController::step() const {
  return MasterWizardStepStack::path(stack_.top());
}

QStringList MasterWizardWrapperController::steps() const {
  QStringList paths;
  for (MasterWizardStep step : stack_.steps()) paths << MasterWizardStepStack::path(step);
  return paths;
}

void MasterWizardWrapperController::close() {
  if (services_.navigator) services_.navigator->pop();
}

void MasterWizardWrapperController::finish() {
  if (wizard_->state().partnerId) {
    // The partner's merchant list reloads once the wizard's page is gone.
    if (services_.navigator) services_.navigator->pop();
    return;
  }
  if (services_.forgetPinEmployee) services_.forgetPinEmployee();
  // After this frame, once the PIN screen is the only page.
  if (services_.verifyFirstLaunch) QTimer::singleShot(0, this, services_.verifyFirstLaunch);
  if (services_.navigator) services_.navigator->replaceAll(AuthPinPage{});
}

void MasterWizardWrapperController::onWizard(const MasterWizardState& state) {
  if (state.status.kind() == MasterWizardStatus::Kind::error && state.error) {
    if (services_.snack) services_.snack(*state.error);
  }
  const std::vector<MasterWizardStep> before = stack_.steps();
  stack_.follow(state);
  if (stack_.steps() == before) return;
  // A step made when it opens, released when it is popped.
  auto keep = [this](MasterWizardStep step, auto& made, auto make) {
    const auto& steps = stack_.steps();
    if (std::find(steps.begin(), steps.end(), step) == steps.end()) {
      made.reset();
    } else if (!made) {
      made = make();
    }
  };
  // Released top first: a later step may still listen to an earlier one's machine.
  keep(MasterWizardStep::createEmployee, employee_, [this] {
    return std::make_unique<MasterWizardEmployeeStep>(
        wizard_, services_.phoneFormatter ? services_.phoneFormatter() : nullptr);
  });
  keep(MasterWizardStep::createBusinessDetails, details_,
       [this] { return std::make_unique<MasterWizardDetailsStep>(wizard_); });
  keep(MasterWizardStep::createBusiness, business_,
       [this] { return std::make_unique<MasterWizardBusinessStep>(wizard_, locationScope_->bloc()); });
  keep(MasterWizardStep::credentials, credentials_,
       [this] { return std::make_unique<MasterWizardCredentialsStep>(wizard_); });
  emit stepsChanged();
}
