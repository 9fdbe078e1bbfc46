#pragma once

#include <QTemporaryDir>

#include <exception>
#include <optional>

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

// A fresh device for one test: the Documents and application-data folders
// point into a temporary folder, the preference store is opened there, the
// local database is closed and the id counter forgotten. Everything is
// removed when the test ends.
class TempProfile : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString documentsDir() const;
  QString appDataDir() const;
  QString path(const QString& relative) const;

  // Simulates a restart of the process: in-memory state is dropped, files stay.
  void restart();

 private:
  QTemporaryDir dir_;
};

namespace detail {
template <typename T>
QCoro::Task<std::optional<T>> capture(QCoro::Task<T> task, std::exception_ptr* error) {
  try {
    co_return co_await task;
  } catch (...) {
    *error = std::current_exception();
  }
  co_return std::nullopt;
}
inline QCoro::Task<bool> captureVoid(QCoro::Task<> task, std::exception_ptr* error) {
  try {
    co_await task;
  } catch (...) {
    *error = std::current_exception();
  }
  co_return true;
}
}  // namespace detail

// Runs a coroutine to its end on a nested event loop and rethrows what it
// threw (a bare QCoro::waitFor would never return from a throwing task).
template <typename T>
T run(QCoro::Task<T>&& task) {
  std::exception_ptr error;
  std::optional<T> result = QCoro::waitFor(detail::capture<T>(std::move(task), &error));
  if (error) std::rethrow_exception(error);
  return std::move(*result);
}
inline void run(QCoro::Task<>&& task) {
  std::exception_ptr error;
  QCoro::waitFor(detail::captureVoid(std::move(task), &error));
  if (error) std::rethrow_exception(error);
}
