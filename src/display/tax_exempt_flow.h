#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "domain/order/tax_exempt_policy.h"
#include "ui_kit/dialogs/tax_exempt_sheet.h"

// An exemption as every screen offers it: the kit's one sheet, styled by the
// edition's look and asking what the edition asks, whose entries become the
// reason the policy makes. The screen has asked the policy's right before it
// raises the sheet; each answer goes to the engine the screen works on.
struct TaxExemptFlow {
  TaxExemptPolicy::Asks asks = TaxExemptPolicy::Asks::id;
  TaxExemptSheet::Look look = TaxExemptSheet::Look::card;
  std::function<void(QString reason)> apply;
  // An edit and a removal of the exemption the order has.
  std::function<void(QString reason)> edit;
  std::function<void()> remove;
};

// `exists`: the order has an exemption, so the sheet asks to edit or remove it.
std::shared_ptr<TaxExemptSheet> taxExemptSheet(TaxExemptFlow flow, bool exists);
