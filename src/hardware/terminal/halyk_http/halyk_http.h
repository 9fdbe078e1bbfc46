#pragma once

#include "core/json/json.h"
#include "domain/payment/terminal_data.h"

// The JSON tasks a Halyk terminal on the venue's network takes.
class HalykHttp {
 public:
  explicit HalykHttp(const TerminalData& data) : data_(data) {}

  // The task of the operation; an empty object for one the terminal has no
  // task for. Throws "error. incorrect payment data" when stored payment
  // data has no Halyk block or no stored payment in it.
  Json toJson();
  Json toJsonSale() const;
  Json toJsonRefund() const;
  static Json toJsonClosingBatch();
  static Json toJsonCancel();

 private:
  const TerminalData& data_;
  Json sale_ = Json::object();
};
