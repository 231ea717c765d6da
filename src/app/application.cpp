#include "app/application.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>

#include "app/plugin_host.h"
#include "app/script_host.h"
#include "app/session.h"
#include "app/user_facing.h"
#include "automation/event_dispatcher.h"
#include "automation/event_names.h"
#include "automation/hot_keys.h"
#include "automation/notification_queue.h"
#include "moderation/room_command_channel.h"
#include "settings/data_folders.h"
#include "settings/settings_table.h"
#include "translation/catalogs.h"
#include "translation/language_selection.h"
#include "web/update_check.h"

namespace zorva {

Q_LOGGING_CATEGORY(lcStartup, "zorva.startup", QtWarningMsg)

Application::Application(platform::Services services, const QStringList& parameters,
                         const UserFacingFactory& makeUserFacing)
    : services_(services) {
  // The language, before any text is translated.
  if (const std::optional<QString> code = startupLanguage(settings_.read(setting::language), localeFolder()))
    translation::selectLanguage(localeFolder(), *code);
  done(Step::Language);
  for (const QString& parameter : parameters) processParameter(parameter);
  done(Step::CommandLine);
  userFacing_ = makeUserFacing();
  session_ = std::make_unique<Session>(services_, settings_, flags_, *userFacing_);
  done(Step::Session);
}

Application::~Application() {
  // Shutdown: the registration with the notification service is withdrawn.
  session_->notifications().UnregisterFromSnarl();
  session_.reset();
  userFacing_.reset();
}

void Application::done(Step step) {
  qCDebug(lcStartup) << "start-up step done:" << step;
  Q_EMIT stepDone(step);
}

void Application::start() {
  session_->start();
  done(Step::ProgramRecord);
  loadedPack_ = session_->loadPack();
  done(Step::ReasonPack);
}

void Application::finishStartup() {
  if (flags_.firstShowDone) return;
  // The label of everything said in the room is read once.
  session_->channel().loadSenderLabel();
  done(Step::SenderLabel);
  // From now on "-runscript:" counts and switches do not.
  flags_.firstShowDone = true;
  // No event subject yet.
  session_->eventContext().TARGET.clear();
  session_->eventContext().REASON.clear();
  // The hotkeys are loaded, the plug-ins (unless they are off) loaded and
  // told the host version, then the hotkeys switched on.
  session_->LoadHotkeys();
  done(Step::Hotkeys);
  session_->loadPlugins(flags_, [this](const PluginListing& plugin) { Q_EMIT pluginLoaded(plugin); });
  done(Step::Plugins);
  session_->hotkeys().activate();
  done(Step::HotkeysOn);
  // The outside notification service.
  session_->notifications().updateSnarlRegistration();
  done(Step::NotifierRegistration);
  // Pending window work first, then the start-up event.
  QCoreApplication::processEvents();
  session_->events().RaiseEvent(events::kOnStartup);
  done(Step::StartupEvent);
  // The update check, once the event loop runs: its reply is waited for with
  // the event loop running.
  if (session_->settings().read(setting::update)) {
    QTimer::singleShot(0, this, [this] {
      done(Step::UpdateCheck);
      session_->updateCheck().CheckForUpdates(false);
    });
  }
}

void Application::applySettings() {
  session_->notifications().updateSnarlRegistration();
  session_->LoadHotkeys();
}

void Application::processParameter(const QString& parameter) {
  zorva::processParameter(parameter, flags_, [this](const QString& path) {
    if (session_) session_->scripts().RunScriptFile(path, QString());
  });
}

}  // namespace zorva
