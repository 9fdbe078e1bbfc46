#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/gui/shell_root.h"
#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "app/startup/app_startup.h"
#include "app/startup/local_servers.h"
#include "data/db/shared_db.h"
#include "platform/print_bridge/process_print_bridge_launcher.h"
#include "server/app_local_server.h"
#include "server/server_profile.h"
#include "server/socket_server.h"
#include "support/loopback_probe.h"
#include "support/temp_profile.h"

// The terminal's own start-up with its real steps, in a fresh profile. Lives
// with the GUI tests because the print bridge is a platform layer, linked
// only into the programs that link the hardware library.

namespace {

using TerminalStartupTest = ServerProfile;

TEST_F(TerminalStartupTest, ServerTerminalWithoutItsPrintBridgeStillComesUpWithBothListeners) {
  run(SharedDB::instance().init());
  run(SharedDB::instance().write(QStringLiteral("is_server_on"), QStringLiteral("true")));
  restart();
  QTemporaryDir installDir;  // no bridge in it
  ShellRoot root;
  run(AppStartup::run(AppStartup::terminalSteps(
      []() { return configureDependencies(); },
      std::make_shared<ProcessPrintBridgeLauncher>(installDir.path()), [&root] { root.show(); })));

  ASSERT_NE(root.window(), nullptr);
  EXPECT_EQ(root.router().currentPath(), "/");
  const QString bridgeMissing = "runZonedGuarded/main: The print bridge " + installDir.path() + "/" +
                                PrintBridgeLauncher::kExecutableName + " is missing or not executable";
  EXPECT_TRUE(log->entries.contains(bridgeMissing)) << log->entries.join('\n').toStdString();
  ASSERT_TRUE(LocalServers::httpServer().isListening()) << log->entries.join(QChar(10)).toStdString();
  ASSERT_TRUE(LocalServers::pushServer().isListening());
  EXPECT_TRUE(acceptsConnections(LocalServers::httpServer().port()));
  EXPECT_TRUE(acceptsConnections(LocalServers::pushServer().port()));
}

TEST(ProcessPrintBridgeLauncher, StartsTheBridgeByItsAbsolutePathInTheInstallFolder) {
  QTemporaryDir installDir;
  const QString path = installDir.filePath(QString::fromLatin1(PrintBridgeLauncher::kExecutableName));
  ProcessPrintBridgeLauncher launcher(installDir.path());
  EXPECT_EQ(launcher.executablePath(), path);
  EXPECT_THROW(run(launcher.start()), std::runtime_error);

  // A program that ends at once stands in for the bridge.
  ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/true"), path));
  QFile bridge(path);
  bridge.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_THROW(run(launcher.start()), std::runtime_error);  // not executable
  bridge.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_GT(run(launcher.start()), 0);

  // The default install folder is the executable's own, whatever the working directory.
  EXPECT_EQ(ProcessPrintBridgeLauncher().executablePath(),
            QCoreApplication::applicationDirPath() + "/" + PrintBridgeLauncher::kExecutableName);
}

}  // namespace
