#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "domain/rights/access_pin_dialog.h"
#include "app/router/app_dialogs.h"
#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"

// An argument record with some fields set (g++ 12 warns about designated
// initializers that leave fields to their defaults).
template <typename Args, typename Fill>
Args argsWith(Fill fill) {
  Args args;
  fill(args);
  return args;
}

// Answers the access-PIN dialog with PINs given in advance; none dismisses.
class ScriptedPinDialog : public AccessPinDialog {
 public:
  std::deque<std::optional<QString>> answers;
  std::vector<Prompt> prompts;
  int closed = 0;

  QCoro::Task<std::optional<QString>> askPin(Prompt prompt) override {
    prompts.push_back(prompt);
    if (answers.empty()) co_return std::nullopt;
    std::optional<QString> pin = answers.front();
    answers.pop_front();
    co_return pin;
  }
  void close() override { ++closed; }
};

class RecordingDialogs : public AppDialogs {
 public:
  struct Shown {
    QString title;
    QString text;
  };
  struct Snack {
    QString text;
    int milliseconds = 0;
    SnackKind kind = SnackKind::refusal;
  };
  std::vector<Shown> shown;
  std::vector<Snack> snacks;
  void showMessage(const QString& title, const QString& text) override { shown.push_back({title, text}); }
  void showSnackBar(const QString& text, int milliseconds, SnackKind kind) override {
    snacks.push_back({text, milliseconds, kind});
  }
};

// Keeps what reaches the error logger as "Class/method: text".
class RecordingLogSink : public ExceptionUtils::Sink {
 public:
  QStringList entries;
  QCoro::Task<> record(RuntimeException error, QString, LogOptions) override {
    entries << error.className() + QLatin1Char('/') + error.methodName() + QStringLiteral(": ") +
                   error.message();
    co_return;
  }
  void statusError(const QString&) override {}
};
