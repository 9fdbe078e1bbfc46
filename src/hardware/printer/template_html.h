#pragma once

#include <QString>

// The built-in HTML pages of the documents, by their settings key. Each page
// declares its data array as the first "[]" of its text; the template service
// puts the document's data there. The pages load no script from elsewhere and
// put every value in as text, never as markup.
namespace TemplateHtml {

// The page of `key`, or the empty text for a key without a built-in page.
QString page(const QString& key);

}  // namespace TemplateHtml
