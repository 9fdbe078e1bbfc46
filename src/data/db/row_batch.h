#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/json/json_fwd.h"

// Pulled rows held flat: every value is one cell, and cells and texts lie in
// a few large blocks of the batch. A pull of 20,000 rows then costs a handful
// of allocations instead of several per value, and the cells are bound to the
// insert statement where they lie. The blocks never move once allocated, so a
// growing batch copies nothing. The cells keep what the statement binds, not
// the JSON type: a boolean is an integer, a nested object or list is its JSON
// text.
class RowBatch {
 public:
  enum class Kind : std::uint8_t { null, integer, real, text };

  // 16 bytes: a pull holds some twenty of them per row.
  struct Cell {
    std::uint32_t key : 24 = 0;
    Kind kind : 8 = Kind::null;
    std::uint32_t size = 0;  // of a text
    union {
      std::int64_t integer = 0;
      double real;
      const char* chars;  // of a text, in the batch's blocks (never null)
    };
  };
  static_assert(sizeof(Cell) == 16);

  RowBatch();
  ~RowBatch();
  RowBatch(RowBatch&&) noexcept;
  RowBatch& operator=(RowBatch&&) noexcept;
  RowBatch(const RowBatch&) = delete;
  RowBatch& operator=(const RowBatch&) = delete;

  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }

  // Whether the row was an object; any other value in the list is a row
  // without columns.
  bool isObject(size_t row) const { return rows_[row].object; }
  const Cell* begin(size_t row) const { return rows_[row].cells; }
  const Cell* end(size_t row) const { return begin(row) + rows_[row].count; }
  const Cell* find(size_t row, std::string_view key) const;

  size_t keyCount() const { return keys_.size(); }
  const std::string& keyName(std::uint32_t key) const { return keys_[key]; }
  std::string_view text(const Cell& cell) const { return {cell.chars, cell.size}; }
  // By key number, whether the key is one of `names` (compared as given).
  std::vector<bool> keysAmong(const QSet<QString>& names) const;

  // One row as the decoded body holds it.
  void append(const Json& row);

  // How a page body is read. `fastest` is simdjson's, which keeps exactly
  // what the lexer keeps; a body it cannot take as it is (an integer beyond
  // 64 bits, a negative zero, anything it refuses) is handed to the lexer.
  // `lexer` is nlohmann's reader alone, for comparisons.
  enum class Reader { fastest, lexer };

  // The rows of a "/get" page read straight from its body, in their order;
  // its other top-level members go to `envelope`. Only a body that holds a
  // list or one row under "data" and no "error" is taken; any other body
  // (not JSON, an error reply, a "data" text) leaves the batch as it was and
  // returns false, for the caller to decode and report as before.
  bool appendPage(const QByteArray& body, Json& envelope, Reader reader = Reader::fastest);

  // Keeps the rows for which `keep(*this, row)` holds, in their order.
  template <typename Keep>
  size_t keepIf(Keep keep) {
    size_t kept = 0;
    for (size_t row = 0; row < rows_.size(); ++row) {
      if (keep(*this, row)) rows_[kept++] = rows_[row];
    }
    const size_t dropped = rows_.size() - kept;
    rows_.resize(kept);
    return dropped;
  }

 private:
  friend class RowBatchPageReader;
  friend class RowBatchSimdReader;
  struct RowSpan {
    Cell* cells = nullptr;
    std::uint32_t count = 0;
    bool object = true;
  };
  // Raw room for cells or text; what lies in it is never moved.
  // Hands the block back; a large one may serve the next batch.
  struct FreeBlock {
    size_t capacity;
    void operator()(std::byte* bytes) const;
  };
  struct Block {
    std::unique_ptr<std::byte, FreeBlock> bytes;
    size_t used = 0;
    size_t capacity = 0;
  };
  // How far the batch was filled, to go back to when a page is refused.
  struct Mark {
    size_t rows, cellBlocks, cellsUsed, textBlocks, textUsed;
  };

  std::uint32_t keyOf(std::string_view name, size_t position);
  std::uint32_t keyOfOther(std::string_view name, size_t position);
  void beginRow(bool object);
  // The cell of `key` in the open row: a new one, or the earlier one of a
  // key given twice, which the later value replaces as a decoded object does.
  Cell& cellOf(std::uint32_t key);
  Cell& newCell(std::uint32_t key);
  void setText(Cell& cell, std::string_view text);
  void setValue(Cell& cell, const Json& value);
  static Block* roomIn(std::vector<Block>& blocks, size_t bytes);
  Mark mark() const;
  void rollBack(const Mark& mark);

  std::vector<std::string> keys_;
  std::unordered_map<std::string, std::uint32_t> keyIndex_;
  // The keys of the last row in their order: rows of one table nearly always
  // share it, so a key is found by one comparison.
  std::vector<std::uint32_t> lastKeys_;
  std::uint32_t serial_ = 0;              // of the open row, counted from one
  std::vector<std::uint32_t> rowOfKey_;   // the serial of the row in which each key was last given
  std::vector<std::uint32_t> cellOfKey_;  // and the place of its cell in that row
  std::vector<Block> cellBlocks_;
  std::vector<Block> textBlocks_;
  std::vector<RowSpan> rows_;
};
