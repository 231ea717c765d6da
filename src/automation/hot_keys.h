#pragma once

#include <QKeyCombination>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

namespace zorva {

namespace platform {
class GlobalHotkeys;
}

// One registration of the hotkey component: its id and its combination.
struct TKeyData {
  int id = 0;
  QKeyCombination keys;
};

// The hotkey component: an ordered collection of key registrations with the
// operating system. Ids count from 1 and grow with every registration made
// during the run. While the component is active each registration is also
// registered with the system; a combination the system refuses (another
// program holds it) stays in the collection and simply never fires.
class THotKeys {
 public:
  using Handler = std::function<void(QKeyCombination keys)>;

  explicit THotKeys(platform::GlobalHotkeys& system);
  ~THotKeys();
  THotKeys(const THotKeys&) = delete;
  THotKeys& operator=(const THotKeys&) = delete;

  // Adds the combination of a shortcut text; false (nothing added) when the
  // text is empty or unreadable or the combination is already collected. An
  // unreadable text is logged the first time it is met in the run.
  bool add(const QString& shortcutText);
  bool add(QKeyCombination keys);
  // Releases every registration with the system, then empties the collection.
  void clear();
  // Registers (releases) every collected combination with the system.
  void activate();
  void deactivate();
  bool isActive() const { return active_; }

  const QList<TKeyData>& Keys() const { return keys_; }
  // Called with the combination each time a registered one is pressed.
  void setOnHotKey(Handler handler) { OnHotKey_ = std::move(handler); }

 private:
  void registerWithSystem(const TKeyData& data);
  void pressed(int id);

  platform::GlobalHotkeys& system_;
  QList<TKeyData> keys_;
  int lastId_ = 0;
  QSet<QString> warnedUnreadable_;
  bool active_ = false;
  Handler OnHotKey_;
};

}  // namespace zorva
