#pragma once

// The statement texts of the menu grid, the search and the main-barcode
// lookup, for the benchmark that runs them beside a bare sqlite3 statement
// and prints their plans.
// Their "?" values, in order:
//   menuGrid:      sales point, category id, sales point, now, now, now, category id
//   search:        sales point, sales point, now, now, now, text, pattern, pattern, text
//   byMainBarcode: code, code
namespace CatalogueStatements {
const char* menuGrid();
const char* search();
const char* byMainBarcode();
}  // namespace CatalogueStatements
