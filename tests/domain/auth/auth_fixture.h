#pragma once

#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "app/startup/sign_in_machine.h"
#include "core/l10n/app_localizations.h"
#include "domain/auth/auth_bloc.h"
#include "support/back_office_fixture.h"

// A fresh device with the terminal's services, talking to the simulated
// back office, and the sign-in machine as the terminal makes it. Every
// state the machine delivers is kept.
class AuthFixture : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    ServiceRegistry::instance().resetForTests();
    registerServices();
  }
  void TearDown() override {
    following.cancel();
    bloc.reset();
    ServiceRegistry::instance().resetForTests();
    BackOfficeFixture::TearDown();
  }

  AuthBloc& make(AuthBloc::Services services) {
    bloc = std::make_shared<AuthBloc>(std::move(services));
    following = bloc->onState([this](const AuthState& state) { states.push_back(state); });
    return *bloc;
  }
  AuthBloc& make() { return make(authMachineServices(ServiceRegistry::instance())); }

  // Sends `event` and waits until the machine rests on a state that is not
  // progress and has no event left to run.
  void send(AuthEvent event) {
    const size_t before = states.size();
    bloc->add(std::move(event));
    settle(before);
  }
  void settle(size_t before) {
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          if (states.size() == before) return false;
          const AuthState::Status status = bloc->state().status;
          return status != AuthState::Status::inProgress;
        },
        10'000))
        << "the sign-in did not finish";
    // A handler that queued a verification runs it next.
    QTest::qWait(50);
    if (bloc->state().status == AuthState::Status::inProgress) settle(states.size());
  }

  std::vector<AuthState::Status> statuses() const {
    std::vector<AuthState::Status> out;
    for (const AuthState& state : states) {
      if (state.status != AuthState::Status::inProgress) out.push_back(state.status);
    }
    return out;
  }
  QStringList progressTexts() const {
    QStringList out;
    for (const AuthState& state : states) {
      if (state.status == AuthState::Status::inProgress && (out.isEmpty() || out.last() != state.message)) {
        out << state.message;
      }
    }
    return out;
  }
  void storeSignIn() {
    signInDirectly();
    setPref(QStringLiteral("login"), QStringLiteral("demo.bistro"));
  }

  std::shared_ptr<AuthBloc> bloc;
  Subscription following;
  std::vector<AuthState> states;
};
