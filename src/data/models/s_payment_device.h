#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"
#include "core/utils/terminal_provider.h"


// Device models, stored by name in `type_of_payment_device`.
enum class AppTerminalType { none, ingenico, winPDC, pax, dejavoo, m6Plus };

QString terminalTypeName(AppTerminalType type);
// The model whose name equals `name` exactly (case counts).
std::optional<AppTerminalType> terminalTypeByName(const QString& name);

// The provider whose name equals `name` exactly (case counts).
std::optional<AppTerminalTypeProvider> terminalProviderByName(const QString& name);

// One payment device of `s_payment_devices`. `extra` holds the provider's
// credentials encrypted with AESHelper; records carry it as opaque text and
// never decrypt it.
struct SPaymentDevice {
  QString id;
  QString guid;
  QString idout;
  QString idlink;
  QString parentid;
  QString isgroup;
  QString name;
  QString ip;
  QString mac;
  QString typeProvider;
  QString typeOfPaymentDevice;
  QString port;
  std::optional<QString> extra;
  std::optional<QString> dtedit;
  QString markDeleted;

  // Never read or written as JSON.
  std::optional<AppTerminalTypeProvider> provider;
  QString totalLabel;
  std::optional<QString> virtualCardKind;
  std::optional<QString> virtualCardNumber;

  static constexpr const char* table = "s_payment_devices";

  // Fails when `extra` is present, not empty and not text.
  static SPaymentDevice fromJson(const Json& row);
  Json toJson() const;
  void resolveProvider() { provider = terminalProviderByName(typeProvider); }
};

struct SPaymentDevices {
  std::vector<SPaymentDevice> list;
};
