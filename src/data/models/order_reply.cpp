#include "data/models/order_reply.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/json.h"
#include "data/db/simd_document.h"
#include "data/models/order_fields.h"

namespace {

using recordfields::FieldValue;
using recordfields::Kind;

// Thrown where the bytes could read otherwise than the decoded reply.
struct OrderReplyUnlike {};

struct OrderReplyMember {
  std::string_view key;
  simdjson::dom::element value;
};

// The members of every object being read, innermost last: an object's
// fields are read before the next object beside it is opened.
std::vector<OrderReplyMember>& orderReplyMembers() {
  thread_local std::vector<OrderReplyMember> members;
  return members;
}

// A key's slot, from its length and its first two and last two letters
// (the keys of one object seldom share all five), byte by byte: a call of
// memcpy for each key would cost more than the search it saves.
std::size_t orderReplyHash(std::string_view key) {
  const std::size_t n = key.size();
  if (n == 0) return 0;
  const auto at = [&key](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(key[i])); };
  const std::uint64_t letters = at(0) | at(n > 1 ? 1 : 0) << 8 | at(n - 1) << 16 | at(n > 1 ? n - 2 : 0) << 24 |
                                static_cast<std::uint64_t>(n) << 32;
  return static_cast<std::size_t>((letters * 0x9E3779B97F4A7C15ULL) >> 40);
}

// The keys of an object in their order, with the table of its members by
// key built once for every object that has the same keys in the same order:
// the lines of a search, its headers and its payments each share theirs,
// and a line has some forty members that a record reads nearly all of.
struct OrderReplyShape {
  std::vector<std::string> keys;
  // A member's place plus one; 0 for an empty slot. At most half full, so
  // that a key not there ends its probe soon.
  std::vector<std::uint32_t> table;
  std::size_t mask = 0;
  // What the reads of an object of these keys asked, in the order they
  // asked it, and the place each found (plus one; 0 for none): a record
  // asks the same keys in the same order of each object it reads.
  struct Asked {
    std::string key;
    std::uint32_t place = 0;
  };
  std::vector<Asked> asked;
  // The objects being read that hold this shape: it is not replaced under them.
  int readers = 0;

  bool holds(const OrderReplyMember* members, std::size_t count) const {
    if (keys.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
      if (keys[i] != members[i].key) return false;
    }
    return true;
  }

  void build(const OrderReplyMember* members, std::size_t count) {
    keys.clear();
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) keys.emplace_back(members[i].key);
    std::size_t size = 8;
    while (size < 2 * count) size *= 2;
    mask = size - 1;
    table.assign(size, 0);
    for (std::size_t i = 0; i < count; ++i) {
      for (std::size_t at = orderReplyHash(keys[i]) & mask;; at = (at + 1) & mask) {
        // A repeated key takes the later member, as the decoded object does.
        if (table[at] == 0 || keys[table[at] - 1] == keys[i]) {
          table[at] = static_cast<std::uint32_t>(i + 1);
          break;
        }
      }
    }
    asked.clear();
  }

  std::uint32_t find(std::string_view key) const {
    for (std::size_t at = orderReplyHash(key) & mask; table[at] != 0; at = (at + 1) & mask) {
      if (keys[table[at] - 1] == key) return table[at];
    }
    return 0;
  }
};

// The shapes met lately on this thread; few kinds of object make up a reply.
constexpr std::size_t kOrderReplyShapes = 16;
// The asks kept per shape: more than any record reads of one object.
constexpr std::size_t kOrderReplyAsks = 128;

std::vector<std::unique_ptr<OrderReplyShape>>& orderReplyShapes() {
  thread_local std::vector<std::unique_ptr<OrderReplyShape>> shapes;
  return shapes;
}

// The members of one value of the parsed reply.
class SimdFields {
 public:
  using Node = simdjson::dom::element;

  explicit SimdFields(Node value) : value_(value), members_(orderReplyMembers()), from_(members_.size()) {
    if (value.type() != simdjson::dom::element_type::OBJECT) return;
    isObject_ = true;
    std::vector<OrderReplyMember>& members = members_;
    for (const auto field : value.get_object().value_unsafe()) members.push_back({field.key, field.value});
    shape_ = &shapeOf(members.data() + from_, members.size() - from_);
    ++shape_->readers;
  }
  ~SimdFields() {
    if (shape_) --shape_->readers;
    members_.resize(from_);
  }
  SimdFields(const SimdFields&) = delete;
  SimdFields& operator=(const SimdFields&) = delete;

  bool isObject() const { return isObject_; }

  // The last member of the key, which the decoded object keeps.
  FieldValue<Node> get(std::string_view key) const {
    if (!isObject_) return {};
    const std::size_t ask = asks_++;
    std::vector<OrderReplyShape::Asked>& asked = shape_->asked;
    std::uint32_t place = 0;
    if (ask < asked.size() && asked[ask].key == key) {
      place = asked[ask].place;
    } else {
      place = shape_->find(key);
      // The first order of asks is kept; a read that asks otherwise finds
      // its keys in the table.
      if (ask == asked.size() && ask < kOrderReplyAsks) asked.push_back({std::string(key), place});
    }
    if (place == 0) return {};
    return of(members_[from_ + place - 1].value);
  }

  template <class Each>
  void forEach(const FieldValue<Node>& list, Each each) const {
    for (const Node element : list.node.get_array().value_unsafe()) each(SimdFields(element));
  }
  size_t count(const FieldValue<Node>& list) const { return list.node.get_array().value_unsafe().size(); }
  template <class Each>
  void forValue(const FieldValue<Node>& value, Each each) const {
    each(SimdFields(value.node));
  }
  Json tree() const { return treeOf(value_); }
  QString dumped(const FieldValue<Node>& value) const { return json::qs(treeOf(value.node).dump()); }
  QString stringOf(const FieldValue<Node>& value) const {
    if (value.kind != Kind::text) throw OrderReplyUnlike{};  // the tree's read throws its own error
    return QString::fromUtf8(value.text.data(), static_cast<qsizetype>(value.text.size()));
  }

  static FieldValue<Node> of(Node value) {
    using Type = simdjson::dom::element_type;
    FieldValue<Node> v;
    v.node = value;
    switch (value.type()) {
      case Type::NULL_VALUE:
        v.kind = Kind::null;
        break;
      case Type::BOOL:
        v.kind = Kind::boolean;
        v.boolean = value.get_bool().value_unsafe();
        break;
      case Type::INT64:
        v.kind = Kind::integer;
        v.integer = value.get_int64().value_unsafe();
        break;
      case Type::UINT64:
        v.kind = Kind::unsignedInteger;
        v.unsignedInteger = value.get_uint64().value_unsafe();
        break;
      case Type::DOUBLE:
        v.kind = Kind::real;
        v.real = value.get_double().value_unsafe();
        // "-0" decodes as the integer 0, "-0.0" as the real: simdjson
        // tells them not apart.
        if (v.real == 0 && std::signbit(v.real)) throw OrderReplyUnlike{};
        break;
      case Type::STRING:
        v.kind = Kind::text;
        v.text = value.get_string().value_unsafe();
        break;
      case Type::ARRAY:
        v.kind = Kind::list;
        break;
      case Type::OBJECT:
        v.kind = Kind::object;
        break;
    }
    return v;
  }

 private:
  static Json treeOf(Node value) {
    Json tree;
    if (!simddocument::toJson(value, tree)) throw OrderReplyUnlike{};
    return tree;
  }

  // The shape of these keys: one met lately with the same keys, else a new
  // one in the place of one that no object is reading; with all of them
  // being read (a nesting deeper than any reply's) this object has its own.
  OrderReplyShape& shapeOf(const OrderReplyMember* members, std::size_t count) {
    std::vector<std::unique_ptr<OrderReplyShape>>& shapes = orderReplyShapes();
    for (const std::unique_ptr<OrderReplyShape>& shape : shapes) {
      if (shape->holds(members, count)) return *shape;
    }
    OrderReplyShape* free = nullptr;
    if (shapes.size() < kOrderReplyShapes) {
      free = shapes.emplace_back(std::make_unique<OrderReplyShape>()).get();
    } else {
      for (std::size_t tried = 0; tried < shapes.size() && !free; ++tried) {
        std::unique_ptr<OrderReplyShape>& next = shapes[nextShape_++ % shapes.size()];
        if (next->readers == 0) free = next.get();
      }
    }
    if (!free) free = (own_ = std::make_unique<OrderReplyShape>()).get();
    free->build(members, count);
    return *free;
  }

  Node value_;
  std::vector<OrderReplyMember>& members_;
  size_t from_;
  OrderReplyShape* shape_ = nullptr;
  std::unique_ptr<OrderReplyShape> own_;
  mutable std::size_t asks_ = 0;
  bool isObject_ = false;
  static thread_local std::size_t nextShape_;
};

thread_local std::size_t SimdFields::nextShape_ = 0;

}  // namespace

bool OrderReply::readInto(const QByteArray& body, const OrderReader::Options& options, Orders& read) {
  simdjson::dom::element root;
  if (!simddocument::parse(body, root)) return false;
  const size_t depth = orderReplyMembers().size();
  const size_t before = read.orders.size();
  try {
    const SimdFields reply(root);
    if (!reply.isObject() || !reply.get("error").absentOrNull()) return false;
    read.lastPage = 0;
    const auto last = reply.get("lastPage");
    read.namesLastPage = last.kind != Kind::absent;
    if (last.kind == Kind::integer) {
      read.lastPage = static_cast<int>(last.integer);
    } else if (last.kind == Kind::unsignedInteger) {
      read.lastPage = static_cast<int>(static_cast<qint64>(last.unsignedInteger));
    } else if (last.kind != Kind::absent) {
      read.lastPage = recordfields::textForm(reply, last).toInt();
    }
    // Lines are handed to the order-data checker only once the whole reply
    // has been read, so that a reply left to the tree is not handed twice:
    // every line's snapshot is made before any is handed on, and a line the
    // checker cannot read leaves the reply to the tree.
    OrderReader::Options unregistered = options;
    unregistered.registerLines = false;
    std::vector<DtoCheckOrderInUpdate> snapshots;
    std::vector<DtoCheckOrderInUpdate>* kept = options.registerLines ? &snapshots : nullptr;
    const auto data = reply.get("data");
    if (data.kind == Kind::list) {
      // A list that grows page by page doubles, so that each order moves
      // few times however many pages there are.
      const size_t needed = before + reply.count(data);
      if (needed > read.orders.capacity()) read.orders.reserve(std::max(needed, 2 * read.orders.capacity()));
      reply.forEach(data, [&](const SimdFields& entry) {
        if (auto order = orderfields::readOrder(entry, unregistered, kept))
          read.orders.push_back(std::move(*order));
      });
      if (options.registerLines) SystemDataChecker::instance().orderInUpdateChecker().addOrdersToCache(snapshots);
    }
    return true;
  } catch (...) {
    // Whatever the bytes' read could not take, the tree's read reports.
    orderReplyMembers().resize(depth);
    read.orders.erase(read.orders.begin() + static_cast<std::ptrdiff_t>(before), read.orders.end());
    return false;
  }
}

std::optional<AOrder> OrderReply::readOne(const QByteArray& body, const OrderReader::Options& options) {
  simdjson::dom::element root;
  if (!simddocument::parse(body, root)) return std::nullopt;
  const size_t depth = orderReplyMembers().size();
  try {
    const SimdFields reply(root);
    if (!reply.isObject() || !reply.get("error").absentOrNull()) return std::nullopt;
    OrderReader::Options unregistered = options;
    unregistered.registerLines = false;
    std::vector<DtoCheckOrderInUpdate> snapshots;
    std::optional<AOrder> order =
        orderfields::readOrder(reply, unregistered, options.registerLines ? &snapshots : nullptr);
    if (order && options.registerLines)
      SystemDataChecker::instance().orderInUpdateChecker().addOrdersToCache(snapshots);
    return order;
  } catch (...) {
    orderReplyMembers().resize(depth);
    return std::nullopt;
  }
}

std::optional<OrderReply::Orders> OrderReply::read(const QByteArray& body, const OrderReader::Options& options) {
  Orders read;
  if (!readInto(body, options, read)) return std::nullopt;
  return read;
}

std::function<bool(const QByteArray& body)> OrderReply::appending(OrderReader::Options options, Orders& read,
                                                                  bool& taken) {
  return [options, &read, &taken](const QByteArray& body) {
    taken = OrderReply::readInto(body, options, read);
    return taken;
  };
}

std::function<bool(const QByteArray& body)> OrderReply::taking(OrderReader::Options options, Orders& read,
                                                               bool& taken) {
  return [options, &read, &taken](const QByteArray& body) {
    std::optional<Orders> orders = OrderReply::read(body, options);
    taken = orders.has_value();
    if (taken) read = std::move(*orders);
    return taken;
  };
}
