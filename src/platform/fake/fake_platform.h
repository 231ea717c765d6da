#pragma once

#include <QHash>
#include <QMap>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/platform.h"

namespace zorva::platform {

// Fakes that record what the program asked of the operating system.

class FakeShell : public Shell {
 public:
  void open(const QString& address) override { opened.append(address); }
  void beep(Beep kind) override { beeps.push_back(kind); }
  QStringList opened;
  std::vector<Beep> beeps;
};

class FakeSoundPlayer : public SoundPlayer {
 public:
  void play(const QString& waveFile) override {
    playing = waveFile;
    played.append(waveFile);
  }
  void stop() override {
    playing.clear();
    ++stops;
  }
  QString playing;
  QStringList played;
  int stops = 0;
};

class FakeSystemInfo : public SystemInfo {
 public:
  QString osProductName() const override { return os; }
  QString processorName() const override { return processor; }
  std::chrono::milliseconds uptime() const override { return up; }
  QString os = QStringLiteral("Test OS 1.0");
  QString processor = QStringLiteral("Test CPU @ 1.00GHz");
  std::chrono::milliseconds up{0};
};

// A client window that answers each message from a table (0 when absent) and
// records what it was sent.
class FakeClientStatusWindow : public ClientStatusWindow {
 public:
  struct Message {
    quint32 message;
    qintptr first;
    qintptr second;
    bool operator==(const Message&) const = default;
  };
  std::optional<Handle> find() override { return present ? std::optional<Handle>(1) : std::nullopt; }
  qintptr send(Handle, quint32 message, qintptr first, qintptr second) override {
    sent.push_back({message, first, second});
    return answers.value(message, 0);
  }
  Missing missing() const override { return lacking; }
  bool present = false;
  Missing lacking = Missing::Nothing;
  QHash<quint32, qintptr> answers;
  std::vector<Message> sent;
};

// Records each menu call as one line of text, for example "entry 1 40001 Spam"
// or "submenu 0 1 Warn" (parent, submenu, caption).
class FakeClientPopupMenu : public ClientPopupMenu {
 public:
  void menuOpened(Handle menu) override { opened.append(menu); }
  void appendEntry(Handle menu, quint32 id, const QString& caption) override {
    calls.append(QStringLiteral("entry %1 %2 %3").arg(menu).arg(id).arg(caption));
  }
  void appendSeparator(Handle menu) override { calls.append(QStringLiteral("separator %1").arg(menu)); }
  Handle createSubmenu() override { return ++lastSubmenu; }
  void appendSubmenu(Handle menu, Handle submenu, const QString& caption) override {
    calls.append(QStringLiteral("submenu %1 %2 %3").arg(menu).arg(submenu).arg(caption));
  }
  QStringList calls;
  QList<Handle> opened;
  Handle lastSubmenu = 1000;
};

class FakeGlobalHotkeys : public GlobalHotkeys {
 public:
  bool registerHotkey(int id, QKeyCombination keys) override {
    if (refused.contains(keys)) return false;
    registered.insert(id, keys);
    return true;
  }
  void releaseHotkey(int id) override { registered.remove(id); }
  void releaseAll() override { registered.clear(); }
  void setPressedHandler(PressedHandler handler) override { pressed = std::move(handler); }
  // Simulates a key press of a registered combination.
  void press(int id) {
    if (registered.contains(id) && pressed) pressed(id);
  }
  QMap<int, QKeyCombination> registered;
  QList<QKeyCombination> refused;
  PressedHandler pressed;
};

class FakeDesktopNotifier : public DesktopNotifier {
 public:
  struct Shown {
    QString notificationClass, title, text;
    int timeoutSeconds;
    QString iconPath;
  };
  bool isRunning() override { return running; }
  bool registerApplication(const QString& appName, const QString& iconPath, const QStringList& classes) override {
    if (!running) return false;
    registeredApp = appName;
    registeredIcon = iconPath;
    registeredClasses = classes;
    return true;
  }
  void unregisterApplication() override {
    registeredApp.clear();
    registeredClasses.clear();
    ++withdrawals;
  }
  bool show(const QString& notificationClass, const QString& title, const QString& text, int timeoutSeconds,
            const QString& iconPath) override {
    if (!running) return false;
    shown.push_back({notificationClass, title, text, timeoutSeconds, iconPath});
    return true;
  }
  bool running = true;
  QString registeredApp, registeredIcon;
  QStringList registeredClasses;
  int withdrawals = 0;
  std::vector<Shown> shown;
};

// Two fake channels can be linked: the second start's channel then reaches the
// running one's handlers directly.
class FakeInstanceChannel : public InstanceChannel {
 public:
  bool listen() override {
    if (running && running->listening) return false;
    listening = true;
    return true;
  }
  void setHandlers(DataHandler onData, ActivateHandler onActivate) override {
    dataHandler = std::move(onData);
    activateHandler = std::move(onActivate);
  }
  bool findRunning() const { return running && running->listening; }
  bool activate() override {
    if (!findRunning()) return false;
    if (running->activateHandler) running->activateHandler();
    return true;
  }
  std::optional<qint32> sendData(quint32 id, const QByteArray& data) override {
    if (!findRunning() || !running->dataHandler) return std::nullopt;
    return running->dataHandler(id, data);
  }
  FakeInstanceChannel* running = nullptr;
  bool listening = false;
  DataHandler dataHandler;
  ActivateHandler activateHandler;
};

// Records the start-up registration asked for.
class FakeStartupRegistration : public StartupRegistration {
 public:
  void setRegistered(bool on) override {
    registered = on;
    ++changes;
  }
  bool registered = false;
  int changes = 0;
};

// One of each fake, bundled the way the program bundles the real services.
struct FakePlatform {
  FakeShell shell;
  FakeSoundPlayer sound;
  FakeSystemInfo systemInfo;
  FakeClientStatusWindow clientStatusWindow;
  FakeClientPopupMenu clientPopupMenu;
  FakeGlobalHotkeys hotkeys;
  FakeDesktopNotifier notifier;
  FakeInstanceChannel instanceChannel;
  FakeStartupRegistration startup;
  Services services() {
    return Services{shell,    sound,           systemInfo, clientStatusWindow, clientPopupMenu, hotkeys,
                    notifier, instanceChannel, startup};
  }
};

}  // namespace zorva::platform
