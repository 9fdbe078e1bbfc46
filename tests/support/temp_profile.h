#pragma once

#include <QTemporaryDir>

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

// Runs a coroutine to its end on a nested event loop.
template <typename T>
T run(QCoro::Task<T>&& task) {
  return QCoro::waitFor(std::move(task));
}
inline void run(QCoro::Task<>&& task) { QCoro::waitFor(std::move(task)); }
