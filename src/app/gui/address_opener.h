#pragma once

#include <QString>

// Hands an address to the system's browser.
class AddressOpener {
 public:
  virtual ~AddressOpener() = default;
  virtual bool open(const QString& address) = 0;

  // Opens `address` only when it is an https address and the update badge
  // may still open one (never once the kiosk mode has been entered).
  static bool openUpdate(AddressOpener& opener, const QString& address);
};

class DesktopAddressOpener : public AddressOpener {
 public:
  bool open(const QString& address) override;
};
