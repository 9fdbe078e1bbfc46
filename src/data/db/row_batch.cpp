#include "data/db/row_batch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>

#include "core/json/json.h"
#include "data/db/simd_document.h"

RowBatch::RowBatch() = default;
RowBatch::~RowBatch() = default;
RowBatch::RowBatch(RowBatch&&) noexcept = default;
RowBatch& RowBatch::operator=(RowBatch&&) noexcept = default;

namespace {

// Blocks start small, for the many tables of a few rows, and grow to this.
constexpr size_t kRowBatchFirstBlock = 16 * 1024;
constexpr size_t kRowBatchLargestBlock = 1024 * 1024;
// How many large blocks a finished batch may leave for the next one.
constexpr size_t kRowBatchSpareBlocks = 32;

// The large blocks that finished batches left. A sync pulls table after
// table, and memory handed back to the system and taken again costs a page
// fault for every 4 KiB touched, more than filling it; so up to 32 MiB stay
// for the next pull. Batches end on any thread. Never destroyed: a batch
// may end after static destruction began.
class RowBatchSpareBlocks {
 public:
  static RowBatchSpareBlocks& instance() {
    static auto* spare = new RowBatchSpareBlocks;
    return *spare;
  }
  std::byte* take() {
    const std::lock_guard lock(mutex_);
    if (blocks_.empty()) return nullptr;
    std::byte* block = blocks_.back();
    blocks_.pop_back();
    return block;
  }
  bool keep(std::byte* block) {
    const std::lock_guard lock(mutex_);
    if (blocks_.size() >= kRowBatchSpareBlocks) return false;
    blocks_.push_back(block);
    return true;
  }

 private:
  std::mutex mutex_;
  std::vector<std::byte*> blocks_;
};

std::byte* rowBatchAllocate(size_t bytes) {
  if (bytes == kRowBatchLargestBlock) {
    if (std::byte* spare = RowBatchSpareBlocks::instance().take()) return spare;
  }
  void* memory = std::malloc(bytes);
  if (!memory) throw std::bad_alloc();
  return static_cast<std::byte*>(memory);
}

}  // namespace

void RowBatch::FreeBlock::operator()(std::byte* bytes) const {
  if (capacity == kRowBatchLargestBlock && RowBatchSpareBlocks::instance().keep(bytes)) return;
  std::free(bytes);
}

// The room for `bytes` more in the last block, or a new block: twice the
// last one up to the largest, and never less than asked.
RowBatch::Block* RowBatch::roomIn(std::vector<Block>& blocks, size_t bytes) {
  if (!blocks.empty() && blocks.back().capacity - blocks.back().used >= bytes) return &blocks.back();
  const size_t grown =
      blocks.empty() ? kRowBatchFirstBlock : std::min(2 * blocks.back().capacity, kRowBatchLargestBlock);
  RowBatch::Block& block = blocks.emplace_back();
  block.capacity = std::max(grown, bytes);
  block.bytes =
      std::unique_ptr<std::byte, FreeBlock>(rowBatchAllocate(block.capacity), FreeBlock{block.capacity});
  return &block;
}

namespace {

// Whether two keys are the same, for the short keys of a table's columns:
// a few word compares in place of a call.
inline bool rowBatchSameKey(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  const auto word = [](const char* at) {
    std::uint64_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
  };
  const auto half = [](const char* at) {
    std::uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
  };
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8) {
      if (word(p + i) != word(q + i)) return false;
    }
    return word(p + n - 8) == word(q + n - 8);
  }
  if (n >= 4) return half(p) == half(q) && half(p + n - 4) == half(q + n - 4);
  for (size_t i = 0; i < n; ++i) {
    if (p[i] != q[i]) return false;
  }
  return true;
}

// A copy of `n` bytes: most texts of a row are short, and a call costs
// more than copying them in two overlapping moves.
inline void rowBatchCopy(char* to, const char* from, size_t n) {
  const auto move = [&](auto word) {
    std::memcpy(&word, from, sizeof word);
    std::memcpy(to, &word, sizeof word);
    std::memcpy(&word, from + n - sizeof word, sizeof word);
    std::memcpy(to + n - sizeof word, &word, sizeof word);
  };
  if (n > 16) {
    std::memcpy(to, from, n);
  } else if (n >= 8) {
    move(std::uint64_t());
  } else if (n >= 4) {
    move(std::uint32_t());
  } else {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

}  // namespace

inline std::uint32_t RowBatch::keyOf(std::string_view name, size_t position) {
  if (position < lastKeys_.size() && rowBatchSameKey(keys_[lastKeys_[position]], name))
    return lastKeys_[position];
  return keyOfOther(name, position);
}

std::uint32_t RowBatch::keyOfOther(std::string_view name, size_t position) {
  std::uint32_t key;
  const auto found = keyIndex_.find(std::string(name));
  if (found != keyIndex_.end()) {
    key = found->second;
  } else {
    key = static_cast<std::uint32_t>(keys_.size());
    keys_.emplace_back(name);
    keyIndex_.emplace(keys_.back(), key);
    rowOfKey_.push_back(0);
    cellOfKey_.push_back(0);
  }
  if (position < lastKeys_.size())
    lastKeys_[position] = key;
  else
    lastKeys_.push_back(key);
  return key;
}

void RowBatch::beginRow(bool object) {
  ++serial_;
  Cell* next = nullptr;
  if (!cellBlocks_.empty()) {
    Block& block = cellBlocks_.back();
    next = reinterpret_cast<Cell*>(block.bytes.get() + block.used);
  }
  rows_.push_back(RowSpan{next, 0, object});
}

RowBatch::Cell& RowBatch::newCell(std::uint32_t key) {
  RowSpan& open = rows_.back();
  Block* block = cellBlocks_.empty() ? nullptr : &cellBlocks_.back();
  if (!block || block->capacity - block->used < sizeof(Cell)) {
    // A row lies in one block: the open row's cells move to the new one.
    const size_t moved = open.count * sizeof(Cell);
    block = roomIn(cellBlocks_, moved + sizeof(Cell));
    if (moved) std::memcpy(block->bytes.get(), open.cells, moved);
    open.cells = reinterpret_cast<Cell*>(block->bytes.get());
    block->used = moved;
  }
  // Built whole and stored at once: the fresh memory is written, never read.
  Cell made;
  made.key = key;
  Cell* cell = new (block->bytes.get() + block->used) Cell(made);
  block->used += sizeof(Cell);
  ++open.count;
  return *cell;
}

inline RowBatch::Cell& RowBatch::cellOf(std::uint32_t key) {
  if (rowOfKey_[key] == serial_) return rows_.back().cells[cellOfKey_[key]];
  rowOfKey_[key] = serial_;
  cellOfKey_[key] = rows_.back().count;
  return newCell(key);
}

void RowBatch::setText(Cell& cell, std::string_view text) {
  cell.kind = Kind::text;
  cell.size = static_cast<std::uint32_t>(text.size());
  if (text.empty()) {
    // Bound as an empty text, never as a null.
    cell.chars = "";
    return;
  }
  // Most texts fit the last block: the call to make room is for the rest.
  Block* block = textBlocks_.empty() ? nullptr : &textBlocks_.back();
  if (!block || block->capacity - block->used < text.size()) block = roomIn(textBlocks_, text.size());
  char* at = reinterpret_cast<char*>(block->bytes.get() + block->used);
  rowBatchCopy(at, text.data(), text.size());
  block->used += text.size();
  cell.chars = at;
}

RowBatch::Mark RowBatch::mark() const {
  return Mark{rows_.size(), cellBlocks_.size(), cellBlocks_.empty() ? 0 : cellBlocks_.back().used,
              textBlocks_.size(), textBlocks_.empty() ? 0 : textBlocks_.back().used};
}

void RowBatch::rollBack(const Mark& mark) {
  rows_.resize(mark.rows);
  cellBlocks_.resize(mark.cellBlocks);
  if (!cellBlocks_.empty()) cellBlocks_.back().used = mark.cellsUsed;
  textBlocks_.resize(mark.textBlocks);
  if (!textBlocks_.empty()) textBlocks_.back().used = mark.textUsed;
}

// As SqliteRowReader::bind binds the value.
void RowBatch::setValue(Cell& cell, const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
    case Json::value_t::discarded:
      cell.kind = Kind::null;
      break;
    case Json::value_t::boolean:
      cell.kind = Kind::integer;
      cell.integer = value.get<bool>() ? 1 : 0;
      break;
    case Json::value_t::number_integer:
      cell.kind = Kind::integer;
      cell.integer = value.get<std::int64_t>();
      break;
    case Json::value_t::number_unsigned:
      cell.kind = Kind::integer;
      cell.integer = static_cast<std::int64_t>(value.get<std::uint64_t>());
      break;
    case Json::value_t::number_float:
      cell.kind = Kind::real;
      cell.real = value.get<double>();
      break;
    case Json::value_t::string:
      setText(cell, value.get_ref<const std::string&>());
      break;
    default:
      setText(cell, value.dump());
      break;
  }
}

const RowBatch::Cell* RowBatch::find(size_t row, std::string_view key) const {
  const auto found = keyIndex_.find(std::string(key));
  if (found == keyIndex_.end()) return nullptr;
  for (const Cell* cell = begin(row); cell != end(row); ++cell) {
    if (cell->key == found->second) return cell;
  }
  return nullptr;
}

std::vector<bool> RowBatch::keysAmong(const QSet<QString>& names) const {
  std::vector<bool> among(keys_.size(), false);
  for (const QString& name : names) {
    const auto found = keyIndex_.find(name.toStdString());
    if (found != keyIndex_.end()) among[found->second] = true;
  }
  return among;
}

void RowBatch::append(const Json& row) {
  beginRow(row.is_object());
  if (!row.is_object()) return;
  size_t position = 0;
  for (auto it = row.begin(); it != row.end(); ++it) setValue(cellOf(keyOf(it.key(), position++)), *it);
}

// The events of one page body, taken where they belong: the rows' values
// into cells, the top-level members other than "data" into the envelope,
// and a nested value (an object or list as a row's value, a list as a row)
// built whole and then stored as its JSON text, as binding it would.
class RowBatchPageReader {
 public:
  RowBatchPageReader(RowBatch& batch, Json& envelope) : batch_(batch), envelope_(envelope) {}

  bool finished() const { return at_ == At::done && seenData_; }

  bool null() { return scalar(Json()); }
  bool boolean(bool value) { return scalar(Json(value)); }
  bool number_integer(Json::number_integer_t value) { return scalar(Json(value)); }
  bool number_unsigned(Json::number_unsigned_t value) { return scalar(Json(value)); }
  bool number_float(Json::number_float_t value, const std::string& text) {
    if (nested_) return nested_->number_float(value, text);
    return scalar(Json(value));
  }
  bool string(std::string& value) {
    if (nested_) return nested_->string(value);
    if (at_ == At::cellValue) {
      batch_.setText(batch_.cellOf(cellKey_), value);
      at_ = At::row;
      return true;
    }
    return scalar(Json(std::move(value)));
  }
  bool binary(Json::binary_t&) { return false; }

  bool start_object(std::size_t size) {
    if (nested_) return nestedOpen(nested_->start_object(size));
    switch (at_) {
      case At::start:
        envelope_ = Json::object();
        at_ = At::top;
        return true;
      case At::dataValue:
        dataIsRow_ = true;
        [[fallthrough]];
      case At::data:
        batch_.beginRow(true);
        position_ = 0;
        at_ = At::row;
        return true;
      case At::envelopeValue:
      case At::cellValue:
        return openNested(true, size);
      default:
        return false;
    }
  }
  bool end_object() {
    if (nested_) return nestedClose(nested_->end_object());
    if (at_ == At::row) {
      at_ = dataIsRow_ ? At::top : At::data;
      return true;
    }
    if (at_ == At::top) {
      at_ = At::done;
      return true;
    }
    return false;
  }
  bool start_array(std::size_t size) {
    if (nested_) return nestedOpen(nested_->start_array(size));
    switch (at_) {
      case At::dataValue:
        at_ = At::data;
        return true;
      case At::data:
        // A list in place of a row: a row without columns.
        batch_.beginRow(false);
        return openNested(false, size);
      case At::envelopeValue:
      case At::cellValue:
        return openNested(false, size);
      default:
        return false;
    }
  }
  bool end_array() {
    if (nested_) return nestedClose(nested_->end_array());
    if (at_ != At::data) return false;
    at_ = At::top;
    return true;
  }
  bool key(std::string& name) {
    if (nested_) return nested_->key(name);
    if (at_ == At::row) {
      cellKey_ = batch_.keyOf(name, position_++);
      at_ = At::cellValue;
      return true;
    }
    if (at_ != At::top) return false;
    if (name == "data") {
      // A second "data" would replace the first: left to the decoded reading.
      if (seenData_) return false;
      seenData_ = true;
      at_ = At::dataValue;
      return true;
    }
    envelopeKey_ = std::move(name);
    at_ = At::envelopeValue;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  enum class At { start, top, envelopeValue, dataValue, data, row, cellValue, done };
  using DomBuilder = nlohmann::detail::json_sax_dom_parser<Json>;

  bool scalar(Json value) {
    if (nested_) return forward(value);
    switch (at_) {
      case At::cellValue:
        batch_.setValue(batch_.cellOf(cellKey_), value);
        at_ = At::row;
        return true;
      case At::envelopeValue:
        envelope_[envelopeKey_] = std::move(value);
        at_ = At::top;
        return true;
      case At::data:
        batch_.beginRow(false);
        return true;
      default:
        // A text, number or null under "data", or a body that is no object.
        return false;
    }
  }

  bool forward(const Json& value) {
    switch (value.type()) {
      case Json::value_t::null:
        return nested_->null();
      case Json::value_t::boolean:
        return nested_->boolean(value.get<bool>());
      case Json::value_t::number_integer:
        return nested_->number_integer(value.get<Json::number_integer_t>());
      case Json::value_t::number_unsigned:
        return nested_->number_unsigned(value.get<Json::number_unsigned_t>());
      default: {
        std::string text = value.get<std::string>();
        return nested_->string(text);
      }
    }
  }

  bool openNested(bool object, std::size_t size) {
    nestedValue_ = Json();
    nested_.emplace(nestedValue_, false);
    depth_ = 0;
    return nestedOpen(object ? nested_->start_object(size) : nested_->start_array(size));
  }
  bool nestedOpen(bool ok) {
    ++depth_;
    return ok;
  }
  bool nestedClose(bool ok) {
    if (!ok) return false;
    if (--depth_ > 0) return true;
    nested_.reset();
    switch (at_) {
      case At::cellValue:
        batch_.setValue(batch_.cellOf(cellKey_), nestedValue_);
        at_ = At::row;
        break;
      case At::envelopeValue:
        envelope_[envelopeKey_] = std::move(nestedValue_);
        at_ = At::top;
        break;
      default:  // a list in place of a row: nothing of it is kept
        break;
    }
    return true;
  }

  RowBatch& batch_;
  Json& envelope_;
  At at_ = At::start;
  bool seenData_ = false;
  bool dataIsRow_ = false;
  size_t position_ = 0;
  std::uint32_t cellKey_ = 0;
  std::string envelopeKey_;
  std::optional<DomBuilder> nested_;
  Json nestedValue_;
  int depth_ = 0;
};

// The same page read from simdjson's tape, in one pass over the document
// it has already validated. It keeps the cells the lexer's reader keeps;
// where the two could differ it gives up (returns false) and the lexer
// reads the body: an integer beyond 64 bits (simdjson refuses it, the lexer
// makes it a double) and a negative zero (which the lexer keeps as the
// integer 0 when written "-0").
class RowBatchSimdReader {
 public:
  using Element = simdjson::dom::element;
  using Type = simdjson::dom::element_type;

  explicit RowBatchSimdReader(RowBatch& batch) : batch_(batch) {}

  bool page(Element root, Json& envelope) {
    simdjson::dom::object top;
    if (root.get_object().get(top) != simdjson::SUCCESS) return false;
    envelope = Json::object();
    bool seenData = false;
    for (const auto field : top) {
      if (field.key == "data") {
        // A second "data" would replace the first: left to the lexer.
        if (seenData || !data(field.value)) return false;
        seenData = true;
        continue;
      }
      Json value;
      if (!simddocument::toJson(field.value, value)) return false;
      envelope[std::string(field.key)] = std::move(value);
    }
    return seenData;
  }

 private:
  bool data(Element value) {
    switch (value.type()) {
      case Type::OBJECT:
        return row(value);
      case Type::ARRAY:
        for (const Element item : value.get_array().value_unsafe()) {
          if (item.type() == Type::OBJECT) {
            if (!row(item)) return false;
          } else {
            // A list or a scalar in place of a row: a row without columns.
            batch_.beginRow(false);
          }
        }
        return true;
      default:
        return false;
    }
  }

  bool row(Element value) {
    batch_.beginRow(true);
    size_t position = 0;
    for (const auto field : value.get_object().value_unsafe()) {
      RowBatch::Cell& cell = batch_.cellOf(batch_.keyOf(field.key, position++));
      if (!cellValue(cell, field.value)) return false;
    }
    return true;
  }

  // As RowBatch::setValue stores a decoded value.
  bool cellValue(RowBatch::Cell& cell, Element value) {
    switch (value.type()) {
      case Type::NULL_VALUE:
        cell.kind = RowBatch::Kind::null;
        return true;
      case Type::BOOL:
        cell.kind = RowBatch::Kind::integer;
        cell.integer = value.get_bool().value_unsafe() ? 1 : 0;
        return true;
      case Type::INT64:
        cell.kind = RowBatch::Kind::integer;
        cell.integer = value.get_int64().value_unsafe();
        return true;
      case Type::UINT64:
        cell.kind = RowBatch::Kind::integer;
        cell.integer = static_cast<std::int64_t>(value.get_uint64().value_unsafe());
        return true;
      case Type::DOUBLE: {
        const double real = value.get_double().value_unsafe();
        if (real == 0 && std::signbit(real)) return false;
        cell.kind = RowBatch::Kind::real;
        cell.real = real;
        return true;
      }
      case Type::STRING:
        batch_.setText(cell, value.get_string().value_unsafe());
        return true;
      default: {
        Json nested;
        if (!simddocument::toJson(value, nested)) return false;
        batch_.setValue(cell, nested);
        return true;
      }
    }
  }

  RowBatch& batch_;
};

bool simddocument::toJson(simdjson::dom::element value, Json& out) {
  using Element = simdjson::dom::element;
  using Type = simdjson::dom::element_type;
  switch (value.type()) {
    case Type::NULL_VALUE:
      out = nullptr;
      return true;
    case Type::BOOL:
      out = value.get_bool().value_unsafe();
      return true;
    case Type::INT64: {
      const std::int64_t integer = value.get_int64().value_unsafe();
      if (integer >= 0)
        out = static_cast<std::uint64_t>(integer);
      else
        out = integer;
      return true;
    }
    case Type::UINT64:
      out = value.get_uint64().value_unsafe();
      return true;
    case Type::DOUBLE: {
      const double real = value.get_double().value_unsafe();
      if (real == 0 && std::signbit(real)) return false;
      out = real;
      return true;
    }
    case Type::STRING:
      out = std::string(value.get_string().value_unsafe());
      return true;
    case Type::ARRAY:
      out = Json::array();
      for (const Element item : value.get_array().value_unsafe()) {
        Json child;
        if (!toJson(item, child)) return false;
        out.push_back(std::move(child));
      }
      return true;
    case Type::OBJECT:
      out = Json::object();
      for (const auto field : value.get_object().value_unsafe()) {
        Json child;
        if (!toJson(field.value, child)) return false;
        out[std::string(field.key)] = std::move(child);
      }
      return true;
  }
  return false;
}

bool simddocument::parse(const QByteArray& body, simdjson::dom::element& root) {
  thread_local simdjson::dom::parser parser;
  const size_t size = static_cast<size_t>(body.size());
  // The room after the bytes, not the capacity: a body whose front was
  // cut off keeps that space before its bytes, and capacity counts it.
  // (Qt offers the data pointer only to a non-const array; reading its
  // free space changes nothing.)
  const bool padded =
      const_cast<QByteArray&>(body).data_ptr().freeSpaceAtEnd() >= qsizetype(simdjson::SIMDJSON_PADDING);
  return parser.parse(body.constData(), size, !padded).get(root) == simdjson::SUCCESS;
}


bool RowBatch::appendPage(const QByteArray& body, Json& envelope, Reader reader) {
  const Mark before = mark();
  auto restore = [&] {
    rollBack(before);
    envelope = Json();
  };
  bool taken = false;
  if (reader == Reader::fastest) {
    simdjson::dom::element root;
    taken = simddocument::parse(body, root) && RowBatchSimdReader(*this).page(root, envelope);
    if (!taken) restore();
  }
  if (!taken) {
    RowBatchPageReader lexer(*this, envelope);
    taken = Json::sax_parse(body.constData(), body.constData() + body.size(), &lexer) && lexer.finished();
  }
  if (taken) {
    const auto error = envelope.find("error");
    taken = error == envelope.end() || error->is_null();
  }
  if (!taken) restore();
  return taken;
}
