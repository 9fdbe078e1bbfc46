#include "display/receipt_options/receipt_options_controller.h"

#include <QRegularExpression>

#include <tuple>
#include <utility>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/formats/mask_input_formatter.h"
#include "core/l10n/app_localizations.h"
#include "core/validators/field_input_validator.h"
#include "display/receipt_options/receipt_options_logging.h"

namespace {

QString localized(const char* key) {
  return AppLocalizations::instance().text(QString::fromLatin1(key));
}

}  // namespace

// The shell's ports, with the failures shown on this page.
class RecieptOptionsController::Ports : public RecieptOptionsScreenPorts {
 public:
  Ports(RecieptOptionsController& owner, std::shared_ptr<RecieptOptionsScreenPorts> shell)
      : owner_(owner), shell_(std::move(shell)) {}

  bool paidHere() const override { return shell_->paidHere(); }
  const Edition& edition() const override { return shell_->edition(); }
  void printPaymentReceipt(const RecieptOptionsScreenArgs& args) override {
    shell_->printPaymentReceipt(args);
  }
  void askCustomerScreen(const RecieptOptionsScreenArgs& args) override { shell_->askCustomerScreen(args); }
  void showError(const QString& text) override { owner_.showMessage(text); }
  void leave(const Edition& edition, std::optional<QString> splitLabel) override {
    shell_->leave(edition, std::move(splitLabel));
  }

 private:
  RecieptOptionsController& owner_;
  std::shared_ptr<RecieptOptionsScreenPorts> shell_;
};

RecieptOptionsController::RecieptOptionsController(std::shared_ptr<RecieptOptionsBloc> bloc,
                                                   std::shared_ptr<RecieptOptionsScreenPorts> shell,
                                                   RecieptOptionsScreenArgs args, Options options,
                                                   QObject* parent)
    : BlocController(*bloc, parent),
      bloc_(std::move(bloc)),
      shell_(std::move(shell)),
      args_(std::move(args)),
      options_(std::move(options)),
      message_(
          options_.clock, kMessageMs, [this] { emit messageChanged(); },
          QStringLiteral("RecieptOptionsScreen")) {
  if (options_.phoneMask.isEmpty()) options_.phoneMask = QStringLiteral("+1 ### ### ####");
  quenda_ = shell_->edition().checkout.receipt == EditionReceipt::quenda;
  shown_ = shownNow();
  logic_ = std::make_unique<RecieptOptionsScreenLogic>(*bloc_, std::make_shared<Ports>(*this, shell_), args_);
}

RecieptOptionsController::~RecieptOptionsController() = default;

RecieptOptionsController::Status RecieptOptionsController::status() const {
  switch (bloc_->state().status) {
    case RecieptOptionsBlocStatus::loading:
      return Status::Loading;
    case RecieptOptionsBlocStatus::failed:
      return Status::Failed;
    case RecieptOptionsBlocStatus::waitCustomerScreen:
      // The display asks its own customer; it never waits for itself.
      return options_.isCustomerDisplay ? Status::Ready : Status::Waiting;
    case RecieptOptionsBlocStatus::completed:
      return Status::Completed;
    case RecieptOptionsBlocStatus::initial:
    case RecieptOptionsBlocStatus::customerScreenReceiptSelected:
      break;
  }
  return Status::Ready;
}

QString RecieptOptionsController::email() const {
  return bloc_->state().email;
}

QString RecieptOptionsController::phone() const {
  return bloc_->state().phone;
}

bool RecieptOptionsController::submitEnabled() const {
  const RecieptOptionsState& state = bloc_->state();
  if (state.status == RecieptOptionsBlocStatus::completed) return false;
  if (!state.phone.isEmpty() && phoneInvalid(state.phone)) return false;
  return state.email.isEmpty() || !emailInvalid(state.email);
}

void RecieptOptionsController::noReceipt() {
  shell_->leave(shell_->edition(), std::nullopt);
}

void RecieptOptionsController::print() {
  shell_->leave(shell_->edition(), std::nullopt);
  shell_->printPaymentReceipt(args_);
}

void RecieptOptionsController::fiscal() {
  logic_->onFiscalizeTap();
}

void RecieptOptionsController::chooseYourself() {
  bloc_->add(RecieptOptionsChooseYourself{});
}

void RecieptOptionsController::changeEmail(const QString& text) {
  bloc_->add(RecieptOptionsEmailChanged{text});
}

void RecieptOptionsController::changePhone(const QString& text) {
  bloc_->add(RecieptOptionsPhoneChanged{text});
}

void RecieptOptionsController::acceptEmail(const QString& typed) {
  if (typed.trimmed().isEmpty()) {
    showMessage(localized("orderOrderCheckoutScreenOrderRecieptEmailEmpty"));
    return;
  }
  bloc_->add(RecieptOptionsSendEmail{});
}

void RecieptOptionsController::acceptPhone(const QString& typed) {
  if (typed.trimmed().isEmpty()) {
    showMessage(localized("orderOrderCheckoutScreenOrderRecieptPhoneEmpty"));
    return;
  }
  bloc_->add(RecieptOptionsSendSms{});
}

void RecieptOptionsController::submit() {
  if (submitEnabled()) bloc_->add(RecieptOptionsSubmit{});
}

void RecieptOptionsController::dismissMessage() {
  showMessage(QString());
}

QString RecieptOptionsController::formatPhone(const QString& text) const {
  // The field hands back its masked text with each key: the mask's own
  // leading digits ("+1 ") are not typed ones.
  const QString& mask = options_.phoneMask;
  const QString fixed = mask.left(mask.indexOf(u'#'));
  const QString typed = !fixed.isEmpty() && text.startsWith(fixed) ? text.mid(fixed.size()) : text;
  QString kept;
  for (const QChar c : typed) {
    if (c.isDigit() || c == u'+') kept += c;
  }
  MaskInputFormatter formatter(options_.phoneMask);
  return formatter.format(kept);
}

QString RecieptOptionsController::emailError(const QString& text) const {
  return !text.isEmpty() && emailInvalid(text) ? localized("kioskMessagesCorrectEmail") : QString();
}

QString RecieptOptionsController::phoneError(const QString& text) const {
  return !text.isEmpty() && phoneInvalid(text) ? localized("kioskMessagesCorrectPhone") : QString();
}

QVariantMap RecieptOptionsController::buttonLayout(double width, double height) {
  const bool compact = width < 600;
  const bool lowMedium = !compact && width < 840 && height < 400;
  return {{QStringLiteral("buttonHeight"), lowMedium ? 56 : 72},
          {QStringLiteral("top"), compact},
          {QStringLiteral("paddingTop"), compact ? 64 : 16},
          {QStringLiteral("paddingBottom"), compact ? 0 : 16},
          {QStringLiteral("spacing"), lowMedium ? -1 : 48}};
}

RecieptOptionsController::Shown RecieptOptionsController::shownNow() const {
  return {.status = status(), .email = email(), .phone = phone(), .submitEnabled = submitEnabled()};
}

void RecieptOptionsController::refresh() {
  const Shown now = shownNow();
  const Shown was = std::exchange(shown_, now);
  if (now.status != was.status) emit statusChanged();
  if (std::tie(now.email, now.phone, now.submitEnabled) != std::tie(was.email, was.phone, was.submitEnabled))
    emit entriesChanged();
}

void RecieptOptionsController::showMessage(const QString& text) {
  message_.show(text);
}

bool RecieptOptionsController::phoneInvalid(const QString& text) const {
  static const QRegularExpression letter(QStringLiteral("[a-zA-ZЁёА-я]"));
  return text.contains(letter) || text.size() < options_.phoneMask.size();
}

bool RecieptOptionsController::emailInvalid(const QString& text) {
  return !FieldInputValidator::String::Email::isEmail(text);
}
