#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/errors/exception_utils.h"
#include "data/models/settings_level.h"
#include "data/repositories/settings_repository.h"

// Turns a typed value into its stored text and back; decode throws on a
// text it cannot read.
template <typename T>
struct FunctionCodec {
  std::function<QString(const T&)> encode;
  std::function<T(const QString&)> decode;
};

// true "1", false "0"; reads "1" and any casing of "true" as true.
FunctionCodec<bool> boolCodec();

// Entry states:
//
//   Loaded --update / change of level--> Loading --publication--> Loaded
//   any failure --> Error --publication of the key--> Loaded
template <typename T>
struct SettingsEntryState {
  enum class Kind { loaded, loading, error };
  Kind kind = Kind::loaded;
  T value{};
  SettingsLevel level = SettingsLevel::account();
  QString id;     // the row's id (loaded)
  QString error;  // the failure's text (error)

  bool operator==(const SettingsEntryState&) const = default;
};

template <typename T>
struct UpdateSettingEvent {
  T value;
};
struct ChangeLevelEvent {
  SettingsLevel level;
};
struct LoadSettingValueEvent {};

// The three events go through one handler: one that arrives while another
// is handled is dropped.
template <typename T>
struct SettingsEntryCommand {
  std::variant<UpdateSettingEvent<T>, ChangeLevelEvent, LoadSettingValueEvent> what;
};

// One layered setting held as a typed value. It reloads whenever the store
// publishes a row of its key, from this or another workplace.
template <typename T>
class SettingsEntryBloc : public Bloc<std::variant<SettingsEntryCommand<T>>, SettingsEntryState<T>> {
  using Base = Bloc<std::variant<SettingsEntryCommand<T>>, SettingsEntryState<T>>;
  using State = SettingsEntryState<T>;

 public:
  using Emit = typename Base::Emit;

  // Loads the key for the sales point and workplace (none: this device's);
  // a key stored nowhere gets an account row holding the encoded default,
  // unless the store keeps missing defaults in memory.
  // Any failure fails the call.
  static QCoro::Task<std::unique_ptr<SettingsEntryBloc>> fromKeyName(std::shared_ptr<SettingsRepository> repository,
                                                                      QString keyName, FunctionCodec<T> codec,
                                                                      T defaultValue,
                                                                      std::optional<QString> apId = std::nullopt,
                                                                      std::optional<QString> wpId = std::nullopt) {
    State first = co_await resolvedState(*repository, keyName, codec, defaultValue, apId, wpId);
    co_return std::unique_ptr<SettingsEntryBloc>(new SettingsEntryBloc(std::move(first), std::move(repository),
                                                                        std::move(keyName), std::move(codec),
                                                                        std::move(defaultValue), std::move(apId),
                                                                        std::move(wpId)));
  }

  ~SettingsEntryBloc() override { close(); }

  void update(T value) { this->add(SettingsEntryCommand<T>{UpdateSettingEvent<T>{std::move(value)}}); }
  void changeLevel(SettingsLevel level) { this->add(SettingsEntryCommand<T>{ChangeLevelEvent{std::move(level)}}); }
  void reload() { this->add(SettingsEntryCommand<T>{LoadSettingValueEvent{}}); }

  void close() override {
    watch_.reset();
    Base::close();
  }

  const QString& keyName() const { return keyName_; }
  QString name() const override { return QStringLiteral("SettingsListanableEntry"); }

 private:
  SettingsEntryBloc(State first, std::shared_ptr<SettingsRepository> repository, QString keyName,
                    FunctionCodec<T> codec, T defaultValue, std::optional<QString> apId, std::optional<QString> wpId)
      : Base(std::move(first)),
        repository_(std::move(repository)),
        keyName_(std::move(keyName)),
        codec_(std::move(codec)),
        default_(std::move(defaultValue)),
        apId_(std::move(apId)),
        wpId_(std::move(wpId)) {
    watch_ = repository_->watch(keyName_);
    QObject::connect(watch_.get(), &SettingsKeyWatch::changed, this, [this](const CBaseConfig&) { reload(); });
    this->template on<SettingsEntryCommand<T>>(
        [this](const SettingsEntryCommand<T>& command, Emit& emitter) -> QCoro::Task<> {
          return handle(command, emitter);
        },
        Base::droppable());
  }

  // The row the key resolves to, made at the account level when there is
  // none. Where the store keeps missing defaults in memory, a key stored
  // nowhere is the default at the account level without a row (no id).
  static QCoro::Task<State> resolvedState(SettingsRepository& repository, QString keyName, FunctionCodec<T> codec,
                                          T defaultValue, std::optional<QString> apId, std::optional<QString> wpId) {
    std::optional<CBaseConfig> row = co_await repository.getSettingByKeyName(keyName, apId, wpId);
    if (!row && !repository.storesMissingDefaults()) {
      State unstored;
      unstored.value = std::move(defaultValue);
      co_return unstored;
    }
    if (!row) row = co_await repository.createSetting(CreateSettingsDto(keyName, codec.encode(defaultValue)));
    State state;
    state.value = codec.decode(row->keyValue);
    state.level = SettingsLevel::fromData(row->apId, row->wpId);
    state.id = row->id;
    co_return state;
  }

  QCoro::Task<> handle(SettingsEntryCommand<T> command, Emit& emitter) {
    const State before = emitter.state();
    std::exception_ptr error;
    try {
      if (std::holds_alternative<LoadSettingValueEvent>(command.what)) {
        State loaded = co_await resolvedState(*repository_, keyName_, codec_, default_, apId_, wpId_);
        if (emitter.isActive()) emitter(std::move(loaded));
        co_return;
      }
      if (before.kind != State::Kind::loaded) co_return;  // no write while one runs or after a failure
      if (const auto* update = std::get_if<UpdateSettingEvent<T>>(&command.what)) {
        if (update->value == before.value) co_return;
        emitter(loading(before));
        // The published row comes back through the watch and reloads the entry.
        if (before.id.isEmpty()) {
          co_await repository_->createSetting(CreateSettingsDto(keyName_, codec_.encode(update->value)));
        } else {
          co_await repository_->updateSettings(before.id,
                                               UpdateSettingsDto{codec_.encode(update->value), {}, {}, {}});
        }
        co_return;
      }
      const SettingsLevel& level = std::get<ChangeLevelEvent>(command.what).level;
      if (level == before.level) co_return;
      emitter(loading(before));
      if (before.id.isEmpty()) {
        // A default held in memory moves by being written at that level.
        co_await repository_->createSetting(
            CreateSettingsDto(keyName_, codec_.encode(before.value), level.apId(), level.wpId()));
      } else {
        co_await repository_->changeSettingsLevel(before.id, keyName_, level);
      }
    } catch (...) {
      error = std::current_exception();
    }
    if (!error) co_return;
    if (emitter.isActive()) {
      State failed = before;
      failed.kind = State::Kind::error;
      failed.error = ExceptionUtils::describe(error);
      emitter(std::move(failed));
    }
    co_await ExceptionUtils::logRuntime(error, QString(), QStringLiteral("SettingsListanableEntry"),
                                        QStringLiteral("fromCodec"));
  }

  static State loading(const State& from) {
    State next = from;
    next.kind = State::Kind::loading;
    next.error.clear();
    return next;
  }

  std::shared_ptr<SettingsRepository> repository_;
  QString keyName_;
  FunctionCodec<T> codec_;
  T default_;
  std::optional<QString> apId_;
  std::optional<QString> wpId_;
  std::unique_ptr<SettingsKeyWatch> watch_;
};
