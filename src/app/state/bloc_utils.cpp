#include "app/state/bloc_utils.h"

#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace {

struct Entry {
  std::shared_ptr<void> instance;
  std::function<void()> close;
  BlocUtils::Scope scope;
};

std::unordered_map<std::type_index, Entry>& entries() {
  static std::unordered_map<std::type_index, Entry> held;
  return held;
}

BlocUtils::Creator& creator() {
  static BlocUtils::Creator installed;
  return installed;
}

int& resets() {
  static int count = 0;
  return count;
}

}  // namespace

std::shared_ptr<void> BlocUtils::held(const std::type_index& type, Scope scope,
                                      const std::function<Holder()>& create) {
  auto& all = entries();
  auto it = all.find(type);
  if (it == all.end()) {
    Holder holder = create();
    it = all.emplace(type, Entry{std::move(holder.instance), std::move(holder.close), scope}).first;
  }
  return it->second.instance;
}

std::shared_ptr<void> BlocUtils::field(const std::type_index& type, Scope scope, Closer close) {
  return held(type, scope, [&type, &close] {
    std::shared_ptr<void> instance = create(type);
    Holder holder{instance, nullptr};
    if (close) holder.close = [instance, close] { close(instance); };
    return holder;
  });
}

void BlocUtils::setCreator(Creator value) {
  creator() = std::move(value);
}

std::shared_ptr<void> BlocUtils::create(const std::type_index& type) {
  if (!creator()) throw std::logic_error("BlocUtils has no creator of state machines");
  return creator()(type);
}

bool BlocUtils::contains(const std::type_index& type) {
  return entries().count(type) > 0;
}

void BlocUtils::resetEmployeeState() {
  std::vector<Entry> dropped;
  auto& all = entries();
  for (auto it = all.begin(); it != all.end();) {
    if (it->second.scope == Scope::employee) {
      dropped.push_back(std::move(it->second));
      it = all.erase(it);
    } else {
      ++it;
    }
  }
  ++resets();
  // Closed after they left the holder, so a listener that reads a field
  // while one closes already gets a fresh instance.
  for (Entry& entry : dropped) {
    if (entry.close) entry.close();
  }
}

int BlocUtils::generation() {
  return resets();
}

void BlocUtils::resetForTests() {
  entries().clear();
  resets() = 0;
}
