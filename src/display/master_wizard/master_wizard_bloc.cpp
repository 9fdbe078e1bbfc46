#include "display/master_wizard/master_wizard_bloc.h"

#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "display/master_wizard/master_wizard_logging.h"
#include "domain/usecases/auth/auth.h"
#include "domain/usecases/wizard/make_registration.h"

namespace {

using Kind = MasterWizardStatus::Kind;
using WizardEmit = MasterWizardBloc::Emit;

MasterWizardStatus wizardStatus(Kind kind) {
  return MasterWizardStatus::make(kind);
}

QString wizardLine(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

// The one failure path of the steps that call the back office: logged with
// the step's method, shown through the error status. The message of a
// failure never holds a password: the client masks them.
QCoro::Task<> failWizardStep(std::exception_ptr error, const char* method, WizardEmit& out) {
  const QString text = ExceptionUtils::describe(error);
  qCWarning(lcDisplayMasterWizard).noquote() << "MasterWizardBloc" << method << text;
  co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("MasterWizardBloc"),
                                      QLatin1String(method));
  if (!out.isActive()) co_return;
  out(out.state().copyWith({.status = wizardStatus(Kind::error), .error = text}));
}

QCoro::Task<> wizardLoad(MasterWizardLoad event, WizardEmit& out) {
  out(out.state().copyWith({.status = wizardStatus(Kind::loading)}));
  out(out.state().copyWith({.status = wizardStatus(Kind::completed), .partnerId = event.partnerId}));
  co_return;
}

QCoro::Task<> wizardPreregistration(std::shared_ptr<MakePreregistration> preregistration,
                                    MasterWizardPreregistartion event, WizardEmit& out) {
  out(out.state().copyWith({.status = wizardStatus(Kind::loading),
                            .loadingLog = wizardLine(u"masterWizardLoadingLogPreregistration")}));
  std::exception_ptr failure;
  QString key;
  try {
    key = co_await preregistration->handle(
        PreregistrationModel{event.firstName + QLatin1Char(' ') + event.lastName, event.phone, event.email});
    if (key.isEmpty()) throw std::runtime_error("The pre-registration gave no key");
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) co_return co_await failWizardStep(failure, "_preregistation", out);
  if (!out.isActive()) co_return;
  out(out.state().copyWith({.status = wizardStatus(Kind::preregistrationCompleted),
                            .firstName = event.firstName,
                            .lastName = event.lastName,
                            .country = event.country,
                            .phone = event.phone,
                            .email = event.email,
                            .hashkey = key,
                            .businessCountry = event.country,
                            .employeeFirstName = event.firstName,
                            .employeeLastName = event.lastName,
                            .employeePhone = event.phone,
                            .employeeEmail = event.email}));
}

QCoro::Task<> wizardCredentials(std::shared_ptr<Auth> auth, MasterWizardRegistration event, WizardEmit& out) {
  if (!event.next) {
    out(out.state().copyWith(
        {.status = wizardStatus(Kind::pop), .login = event.login, .password = event.password}));
    co_return;
  }
  out(out.state().copyWith({.status = wizardStatus(Kind::loading),
                            .loadingLog = wizardLine(u"masterWizardCredentialsCheckLogin")}));
  std::exception_ptr failure;
  bool free = false;
  try {
    free = co_await auth->checkUser(event.login);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) co_return co_await failWizardStep(failure, "_registration", out);
  if (!out.isActive()) co_return;
  if (!free) {
    // A taken login is the user's to change, not a fault to log.
    out(out.state().copyWith({.status = wizardStatus(Kind::error),
                              .error = wizardLine(u"masterWizardCredentialsLoginNotAvailable")}));
    co_return;
  }
  out(out.state().copyWith({.status = wizardStatus(Kind::registrationCompleted),
                            .login = event.login,
                            .password = event.password}));
}

MasterWizardState wizardBusiness(const MasterWizardState& state, const MasterWizardCreateBusiness& e) {
  return state.copyWith({.status = wizardStatus(e.next ? Kind::createBusinessCompleted : Kind::pop),
                         .businessName = e.businessName,
                         .businessPhoneNumber = e.businessPhoneNumber,
                         .businessCountry = e.businessCountry,
                         .businessStreetAddress = e.businessStreetAddress,
                         .addressUnit = e.addressUnit,
                         .region = e.region,
                         .city = e.city,
                         .zipCode = e.zipCode,
                         .timeZone = e.timeZone.value_or(QString()),
                         .merchantId = e.merchantId});
}

MasterWizardState wizardBusinessDetails(const MasterWizardState& state,
                                        const MasterWizardCreateBusinessDetails& e) {
  return state.copyWith({.status = wizardStatus(e.next ? Kind::createBusinessDetailsCompleted : Kind::pop),
                         .tax = e.tax,
                         .cashDiscount = e.cashDiscount.value_or(QString()),
                         .increasePrice = e.increasePrice.value_or(QString()),
                         .firstTipHint = e.firstTipHint,
                         .secondTipHint = e.secondTipHint,
                         .thirdTipHint = e.thirdTipHint,
                         .askTips = e.askTips,
                         .askSignature = e.askSignature,
                         .roomWithTables = e.roomWithTables});
}

}  // namespace

MasterWizardBloc::MasterWizardBloc(MasterWizardServices services)
    : Bloc(MasterWizardState{}), services_(std::move(services)) {
  on<MasterWizardEvent>(&MasterWizardBloc::handle, droppable());
}

QCoro::Task<> MasterWizardBloc::handle(const MasterWizardEvent& event, Emit& out) {
  const MasterWizardState& state = out.state();
  const Kind completed = Kind::completed;
  if (const auto* e = std::get_if<MasterWizardLoad>(&event.value)) {
    co_await wizardLoad(*e, out);
  } else if (const auto* e = std::get_if<MasterWizardPreregistartion>(&event.value)) {
    co_await wizardPreregistration(services_.preregistration, *e, out);
  } else if (const auto* e = std::get_if<MasterWizardRegistration>(&event.value)) {
    co_await wizardCredentials(services_.auth, *e, out);
  } else if (std::holds_alternative<MasterWizardUpdateRegiones>(event.value)) {
    out(state.copyWith({.status = wizardStatus(Kind::loading)}));
    out(out.state().copyWith(
        {.status = wizardStatus(completed), .region = kClearField, .city = kClearField}));
  } else if (const auto* e = std::get_if<MasterWizardCreateBusiness>(&event.value)) {
    out(wizardBusiness(state, *e));
  } else if (const auto* e = std::get_if<MasterWizardCreateBusinessDetails>(&event.value)) {
    out(wizardBusinessDetails(state, *e));
  } else if (std::holds_alternative<MasterWizardClearTax>(event.value)) {
    out(state.copyWith({.status = wizardStatus(completed), .tax = kClearField}));
  } else if (std::holds_alternative<MasterWizardClearCashDiscount>(event.value)) {
    out(state.copyWith(
        {.status = wizardStatus(completed), .cashDiscount = QString(), .increasePrice = QString()}));
  } else if (std::holds_alternative<MasterWizardClearTipHints>(event.value)) {
    out(state.copyWith({.status = wizardStatus(completed),
                        .firstTipHint = kClearField,
                        .secondTipHint = kClearField,
                        .thirdTipHint = kClearField,
                        .askTips = false}));
  } else if (std::holds_alternative<MasterWizardClearRoomsWithTables>(event.value)) {
    out(state.copyWith({.status = wizardStatus(completed), .roomWithTables = std::vector<RoomWithTables>{}}));
  } else if (const auto* e = std::get_if<MasterWizardSubmit>(&event.value)) {
    co_await submit(*e, out);
  }
}
