#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class KitConfirmDialog;
class KitDialogHost;

// The catalogue editors' question before a delete: `fullQuestion` as it
// stands, or the question about `word` ("item", "category", ...). "Yes"
// closes it and then runs `confirmed`; "No" or a tap beside changes nothing.
std::shared_ptr<KitConfirmDialog> confirmDeleteDialog(const QString& word, std::function<void()> confirmed,
                                                      const std::optional<QString>& fullQuestion = std::nullopt);

// Leaving an editor page: without unsaved changes `leave` runs at once;
// with them the form editor's leave question is raised on `host` and
// `leave` runs only after "Discard". False when a question was due but there was no window for it.
bool showDiscardDialog(KitDialogHost* host, bool unsavedChanges, std::function<void()> leave);
