#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

#include "app/command_line.h"
#include "platform/platform.h"
#include "settings/registry_store.h"

namespace zorva {

class Session;
class UserFacing;
struct PluginListing;

// The program without its windows: it selects the language, reads the command
// line, builds and owns the user-facing side and the session, and runs the
// start-up in its fixed order. `main` builds it and then the windows, which
// observe the session; the main window tells it when it is first shown.
class Application : public QObject {
  Q_OBJECT
 public:
  // The start-up steps, in the order they run.
  enum class Step {
    Language,              // the stored language is selected, before any text is shown
    CommandLine,           // the switches of the command line are read
    Session,               // the user-facing side and the session are built
    ProgramRecord,         // the program record is written and the client link started
    ReasonPack,            // the shipped packs are installed where missing and the chosen one loaded
    SenderLabel,           // at the first show: the label of everything said in the room is read
    Hotkeys,               // the hotkeys are loaded from hotkeys.ini
    Plugins,               // the plug-ins are loaded (unless they are off) and told the host version
    HotkeysOn,             // the hotkeys are switched on
    NotifierRegistration,  // the outside notification service is registered with or withdrawn from
    StartupEvent,          // the start-up event is raised
    UpdateCheck,           // the update check starts, once the event loop runs (when it is on)
  };
  Q_ENUM(Step)

  using UserFacingFactory = std::function<std::unique_ptr<UserFacing>()>;

  // Runs the steps up to Session: `makeUserFacing` is called once the
  // language is selected. `parameters` are the program's command-line
  // parameters, without the program itself.
  Application(platform::Services services, const QStringList& parameters, const UserFacingFactory& makeUserFacing);
  // The registration with the notification service is withdrawn, then the
  // session goes, then the user-facing side.
  ~Application() override;

  Session& session() { return *session_; }
  UserFacing& userFacing() { return *userFacing_; }
  platform::Services& services() { return services_; }
  const StartupFlags& flags() const { return flags_; }

  // The program record, the client link and the reason pack; once the
  // windows observe the session.
  void start();
  // The name of the reason pack loaded at start, empty when none could be.
  const QString& loadedPack() const { return loadedPack_; }
  // The rest of the start-up, when the main window is first shown.
  void finishStartup();
  bool startupFinished() const { return flags_.firstShowDone; }
  // After the settings window applied its changes: the notification
  // service's registration and the hotkeys follow the saved settings.
  void applySettings();

  // One parameter from the command line or from a second start: switches
  // count until the start-up is finished, scripts from then on.
  void processParameter(const QString& parameter);

 Q_SIGNALS:
  // Each start-up step, once it is done.
  void stepDone(zorva::Application::Step step);
  // Each plug-in accepted while the plug-ins are loaded.
  void pluginLoaded(const zorva::PluginListing& plugin);

 private:
  void done(Step step);

  platform::Services services_;
  RegistryStore settings_{RegistryStore::settingsKey()};
  StartupFlags flags_;
  std::unique_ptr<UserFacing> userFacing_;
  std::unique_ptr<Session> session_;
  QString loadedPack_;
};

}  // namespace zorva
