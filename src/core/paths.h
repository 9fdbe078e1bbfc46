#pragma once

#include <QString>

// Folders of the terminal on this machine. The platform's own locations are
// used unless a test or a demo profile points them elsewhere.
namespace Paths {

// The signed-in user's Documents folder (parent of "MyAppData").
QString documentsDir();
// The application's private data folder (preferences, id reservation).
QString appDataDir();

void setDocumentsDirOverride(const QString& dir);
void setAppDataDirOverride(const QString& dir);
void clearOverrides();

}  // namespace Paths
