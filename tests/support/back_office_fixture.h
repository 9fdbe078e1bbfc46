#pragma once

#include <QString>

#include <memory>

#include "core/fake_clock.h"
#include "support/back_office_account.h"
#include "support/simulated_back_office.h"
#include "support/temp_profile.h"

// A fresh device talking to a simulated back office that serves the demo
// account: the terminal reaches it as its venue server ("host"/"port"), the
// clock is a FakeClock, the bottom status bar is open, and the shared HTTP
// client, the sign-out targets and the signed-in employee start anew.
class BackOfficeFixture : public TempProfile {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes preferences through the cache that the terminal reads.
  void setPref(const QString& key, const QString& value);
  QString pref(const QString& key) const;
  bool hasPref(const QString& key) const;
  // "token" = a token the back office accepts, "accid"/"apid"/"wpid" of the demo
  // terminal, and a fresh client that adds them as query parameters.
  void signInDirectly();
  // Opens the local database of the demo login.
  void openLocalDb(const QString& login = QStringLiteral("demo.bistro"));
  // Runs the account's schema statements locally (as a delivery would).
  void createLocalSchema();

  SimulatedBackOffice server;
  BackOfficeAccount* account = nullptr;
  std::shared_ptr<FakeClock> clock;
};
