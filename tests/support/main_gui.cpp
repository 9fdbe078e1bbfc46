#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
  QGuiApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("velmar-tests"));
  QCoreApplication::setApplicationName(QStringLiteral("velmar-tests"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
