#include "display/receipt_options/receipt_options_screen_logic.h"

RecieptOptionsScreenLogic::RecieptOptionsScreenLogic(RecieptOptionsBloc& bloc,
                                                     std::shared_ptr<RecieptOptionsScreenPorts> ports,
                                                     RecieptOptionsScreenArgs args)
    : bloc_(bloc), ports_(std::move(ports)), args_(std::move(args)) {
  states_ = bloc_.onState([this](const RecieptOptionsState& state) { onState(state); });
  bloc_.add(RecieptOptionsLoad{args_.orderNew, args_.isFiscalization, args_.paymentId, args_.autoPrint,
                               ports_->paidHere()});
  if (args_.autoPrint) {
    ports_->printPaymentReceipt(args_);
    ports_->leave(mainEdition(), std::nullopt);
  }
}

void RecieptOptionsScreenLogic::onFiscalizeTap() {
  if (fiscalizedSeen_) {
    ports_->leave(ports_->edition(), std::nullopt);
  } else {
    bloc_.add(RecieptOptionsFiscalize{});
  }
}

void RecieptOptionsScreenLogic::onState(const RecieptOptionsState& state) {
  switch (state.status) {
    case RecieptOptionsBlocStatus::customerScreenReceiptSelected:
      ports_->leave(ports_->edition(), std::nullopt);
      return;
    case RecieptOptionsBlocStatus::waitCustomerScreen:
      ports_->askCustomerScreen(args_);
      break;
    case RecieptOptionsBlocStatus::failed:
      ports_->showError(state.error.value_or(QString()));
      return;
    case RecieptOptionsBlocStatus::completed:
      ports_->printPaymentReceipt(args_);
      ports_->leave(ports_->edition(), args_.label);
      return;
    default:
      break;
  }
  if (state.fiscalized) fiscalizedSeen_ = true;
}
