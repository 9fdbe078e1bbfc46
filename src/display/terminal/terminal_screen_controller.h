#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "core/bloc/bloc.h"
#include "domain/navigation/payment_routes.h"
#include "display/terminal/terminal_screen_shell.h"
#include "domain/payment/payment_runner.h"
#include "domain/payment/terminal_bloc.h"
#include "ui_kit/bloc_controller.h"

class Clock;
class SettingsRepository;
struct SettingsOrder;

// The terminal payment screen ("/terminal"): runs its payment request
// through the payment runner (a report through the terminal state machine)
// once it is opened, shows one page per state of the flow, prints the card
// slip copies the settings ask for and decides where the operator goes when
// the operation is over.
//
// Lives per screen: the shell makes one each time "/terminal" opens and the
// root view holds it while the page is shown. The terminal state machine it
// shows lives per device and is shared with it.
class TerminalScreenController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the terminal state machine")
  // What the state machine's status shows, and what the page offers.
  Q_PROPERTY(Page page READ page NOTIFY pageChanged)
  Q_PROPERTY(Mark mark READ mark NOTIFY pageChanged)
  Q_PROPERTY(bool canSkip READ canSkip NOTIFY pageChanged)
  // The page's texts: the terminal's name (in capitals on the success
  // page), the progress or result text and the failure's detail.
  Q_PROPERTY(QString title READ title NOTIFY textsChanged)
  Q_PROPERTY(QString text READ text NOTIFY textsChanged)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY textsChanged)
  // Written along the bottom of the progress, success and failure pages.
  Q_PROPERTY(QString terminalType READ terminalType NOTIFY textsChanged)

 public:
  enum Page { NoPage, LoadingPage, SuccessPage, FailedPage, WaitCustomerPage, QuestionPage, WarningPage };
  Q_ENUM(Page)
  // The round mark above the text: a turning progress mark, a tick, or an
  // exclamation mark for a failure or a warning.
  enum Mark { ProgressMark, SuccessMark, FailureMark, WarningMark };
  Q_ENUM(Mark)

  // What one state of the machine shows.
  struct View {
    Page page = NoPage;
    Mark mark = ProgressMark;
    bool canSkip = false;
    QString title;
    QString text;
    QString errorMessage;
    QString terminalType;
  };
  static View viewOf(const TerminalState& state);

  struct Services {
    std::shared_ptr<TerminalScreenShell> shell;
    TerminalScreenSettings settings;
    // Times the failure page's close; the process clock without one.
    std::shared_ptr<Clock> clock;
    // Runs the payment; one over the terminal state machine without one.
    std::shared_ptr<PaymentRunner> runner = nullptr;
    // The workplace's order settings, read before the payment runs so the
    // slip copies follow them; without it (or when the read fails) the
    // copies follow what the payment flow holds, else `settings`.
    std::function<QCoro::Task<std::shared_ptr<SettingsOrder>>()> orderSettings = nullptr;
  };

  TerminalScreenController(std::shared_ptr<TerminalBloc> bloc, TerminalRouteArgs request, Services services,
                           QObject* parent = nullptr);
  ~TerminalScreenController() override;

  Page page() const { return view_.page; }
  Mark mark() const { return view_.mark; }
  bool canSkip() const { return view_.canSkip; }
  QString title() const { return view_.title; }
  QString text() const { return view_.text; }
  QString errorMessage() const { return view_.errorMessage; }
  QString terminalType() const { return view_.terminalType; }

  // Runs the request, once: the route starts it as the screen opens.
  void start();
  // Failure page.
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void skip();
  // Wait-customer page.
  Q_INVOKABLE void payHere();
  // Wait-customer, question and warning pages.
  Q_INVOKABLE void dismiss();
  // Question page.
  Q_INVOKABLE void confirm();
  // Warning page.
  Q_INVOKABLE void skipWarning();

  // The event that the request turns into.
  static TerminalEvent eventOf(const TerminalRouteArgs& request, const std::vector<SPaymentDevice>& skipList);
  // Where a completed payment goes.
  static TerminalScreenExit exitOf(const TerminalPaymentInfo& request, const TerminalState& state,
                                   const TerminalScreenSettings& settings);

  const std::vector<SPaymentDevice>& skipList() const { return skipList_; }

  // This workplace's order settings from `repository`, closed once the last
  // holder lets them go.
  static QCoro::Task<std::shared_ptr<SettingsOrder>> readOrderSettings(
      std::shared_ptr<SettingsRepository> repository);

 signals:
  void pageChanged();
  void textsChanged();

 protected:
  void refresh() override;

 private:
  QCoro::Task<> runPayment();
  void finish(const PaymentOutcome& outcome);
  void complete(const TerminalState& state);
  void react(const TerminalState& state);
  void leave();
  void leaveAndReload();
  void startFailureTimer();
  QCoro::Task<> skipWarningAfterAccess(TerminalEvent event, RightRefs rights);

  std::shared_ptr<TerminalBloc> bloc_;
  TerminalRouteArgs request_;
  Services services_;
  Subscription subscription_;
  std::vector<SPaymentDevice> skipList_;
  View view_;
  bool started_ = false;
  // The flow's pages are this request's once its run has begun.
  bool begun_ = false;
  bool left_ = false;
  // Counts the failure pages shown: a timer fires only for its own page.
  int failures_ = 0;
  // Shared with the coroutines still waiting when the screen goes away.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
