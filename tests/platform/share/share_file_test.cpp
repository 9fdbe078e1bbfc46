#include <gtest/gtest.h>

#include "core/errors/exceptions.h"
#include "core/l10n/app_localizations.h"
#include "platform/share/share_file.h"
#include "support/temp_profile.h"

namespace {

TEST(ShareFileTest, ThisPlatformReportsThatSharingIsNotAvailable) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  const ShareResult result = run(ShareFile::share(QStringLiteral("/tmp/report.xlsx")));
  EXPECT_FALSE(result.shared);
  EXPECT_EQ(result.error, "Sharing is not available on this device.");

  try {
    run(ShareFile::shareFromUri(QStringLiteral("content://reports/1")));
    ADD_FAILURE() << "shared from an address";
  } catch (const RuntimeException& error) {
    EXPECT_EQ(error.message(), "Sharing from URI is not implemented in this platform.");
  }
}

}  // namespace
