// The start-up order without a window: the application over the fake
// platform, a recorded user-facing side and a local update service, with what
// each step has done by the time it reports.
#include "app/application.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>

#include "app/session.h"
#include "automation/event_names.h"
#include "platform/fake/fake_platform.h"
#include "settings/data_folders.h"
#include "settings/registry_store.h"
#include "settings/settings_table.h"
#include "support/automation_fakes.h"
#include "support/fake_owner_prompts.h"
#include "support/fake_prompts.h"
#include "support/fake_role_prompts.h"
#include "support/http_test_server.h"
#include "support/test_files.h"
#include "web/update_check.h"

namespace zorva {
namespace {

using Step = Application::Step;

class RecordedUserFacing : public UserFacing {
 public:
  NotificationDisplay& notifications() override { return display; }
  Prompts& prompts() override { return questions; }
  RolePrompts& rolePrompts() override { return roles; }
  OwnerPrompts& ownerPrompts() override { return owner; }
  UpdatePrompts& updatePrompts() override { return updates; }
  void showRoomLogError(const QString&) override {}

  class Updates : public UpdatePrompts {
   public:
    int showUpdate(const UpdateNotice&) override { return 0; }
    void showNoUpdateService(const QString&) override {}
  };
  testing::RecordingDisplay display;
  FakePrompts questions;
  FakeRolePrompts roles;
  FakeOwnerPrompts owner;
  Updates updates;
};

// What the fakes show of the start-up at one moment.
struct Snapshot {
  Step step;
  bool cloud;          // the command line's switch is read
  bool userFacing;     // the user-facing side exists
  bool record;         // the program record is in the settings
  int grabbed;         // hotkeys the system holds for us
  bool notifier;       // registered with the notification service
  int sounds;          // the start-up event's sound played
  int updateRequests;  // requests the update service got
  bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* os) {
  *os << QVariant::fromValue(s.step).toString().toStdString() << " cloud=" << s.cloud << " ui=" << s.userFacing
      << " record=" << s.record << " grabbed=" << s.grabbed << " notifier=" << s.notifier << " sounds=" << s.sounds
      << " update=" << s.updateRequests;
}

class ApplicationStartup : public ::testing::Test {
 protected:
  ApplicationStartup() {
    server_.answer("/ver.php", {"LATEST 6.3"});
    settings_.write(setting::siteService, server_.base());
    settings_.write(setting::update, true);
    settings_.write(setting::notiftype, 3);
    settings_.writeString(QStringLiteral("Events"), events::kOnStartup + QStringLiteral("_playsound"),
                          QStringLiteral("1"));
    settings_.writeString(QStringLiteral("Events"), events::kOnStartup + QStringLiteral("_sound"), sound_);
    testing::writeFile(sound_, "RIFF");
    testing::writeFile(hotkeysFile(), "[Block]\r\nactive=1\r\naction=0\r\nhkey=Ctrl+Alt+B\r\n");
  }
  ~ApplicationStartup() override {
    for (const char* name : {"site_service", "update", "notiftype", "Version"})
      settings_.deleteKey(QStringLiteral("Settings"), QLatin1String(name));
    settings_.deleteKey(QString(), QStringLiteral("Version"));
    settings_.eraseSection(QStringLiteral("Events"));
    QFile::remove(hotkeysFile());
  }

  Snapshot snapshot(Step step, const Application& app) const {
    return {step,
            app.flags().cloud,
            userFacingBuilt_,
            !settings_.readString(QString(), QStringLiteral("Version"), {}).isEmpty(),
            int(fakes_.hotkeys.registered.size()),
            !fakes_.notifier.registeredApp.isEmpty(),
            int(fakes_.sound.played.count(sound_)),
            int(server_.requests().size())};
  }

  platform::FakePlatform fakes_;
  RegistryStore settings_{RegistryStore::settingsKey()};
  testing::HttpTestServer server_;
  const QString sound_ = dataFolder() + QStringLiteral("/start.wav");
  bool userFacingBuilt_ = false;
};

TEST_F(ApplicationStartup, RunsItsStepsInOrder) {
  std::vector<Snapshot> seen;
  // The steps run in the constructor are seen through the factory's call and
  // the steps reported after it.
  auto app = std::make_unique<Application>(fakes_.services(), QStringList{QStringLiteral("-cloud")}, [this] {
    userFacingBuilt_ = true;
    return std::make_unique<RecordedUserFacing>();
  });
  QObject::connect(app.get(), &Application::stepDone, [&](Step step) { seen.push_back(snapshot(step, *app)); });
  app->start();
  app->finishStartup();
  QElapsedTimer waited;
  waited.start();
  while (server_.requests().isEmpty() && waited.elapsed() < 10000) QCoreApplication::processEvents();

  // clang-format off
  const std::vector<Snapshot> expected{
      //                          cloud  ui    record grabbed notifier sounds update
      {Step::ProgramRecord,        true, true, true,  0,      false,   0,     0},
      {Step::ReasonPack,           true, true, true,  0,      false,   0,     0},
      {Step::SenderLabel,          true, true, true,  0,      false,   0,     0},
      {Step::Hotkeys,              true, true, true,  0,      false,   0,     0},  // loaded, not yet on
      {Step::Plugins,              true, true, true,  0,      false,   0,     0},
      {Step::HotkeysOn,            true, true, true,  1,      false,   0,     0},
      {Step::NotifierRegistration, true, true, true,  1,      true,    0,     0},
      {Step::StartupEvent,         true, true, true,  1,      true,    1,     0},
      {Step::UpdateCheck,          true, true, true,  1,      true,    1,     0},  // once the event loop runs
  };
  // clang-format on
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(server_.paths(), QList<QByteArray>{"/ver.php"});
  EXPECT_TRUE(app->startupFinished());
}

QStringList* startupLog = nullptr;
void recordStartupLog(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (startupLog && QLatin1String(context.category) == QLatin1String("zorva.startup")) startupLog->append(message);
}

// The constructor's steps, before anything can connect to the application:
// seen in the start-up log, with the user-facing side built after the
// language and the command line and before the session.
TEST_F(ApplicationStartup, TheConstructorSelectsTheLanguageAndReadsTheCommandLineFirst) {
  QStringList log;
  startupLog = &log;
  QLoggingCategory::setFilterRules(QStringLiteral("zorva.startup.debug=true"));
  const QtMessageHandler previous = qInstallMessageHandler(recordStartupLog);
  {
    Application app(fakes_.services(), {QStringLiteral("-cloud"), QStringLiteral("-noplugins")}, [&log] {
      log.append(QStringLiteral("user-facing side built"));
      return std::make_unique<RecordedUserFacing>();
    });
    EXPECT_TRUE(app.flags().cloud);
    EXPECT_TRUE(app.flags().pluginsOff);
    EXPECT_FALSE(app.startupFinished());
  }
  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules(QString());
  startupLog = nullptr;
  ASSERT_EQ(log.size(), 4) << log.join(u'\n').toStdString();
  EXPECT_TRUE(log[0].endsWith(QStringLiteral("Language"))) << log[0].toStdString();
  EXPECT_TRUE(log[1].endsWith(QStringLiteral("CommandLine"))) << log[1].toStdString();
  EXPECT_EQ(log[2], QStringLiteral("user-facing side built"));
  EXPECT_TRUE(log[3].endsWith(QStringLiteral("Session"))) << log[3].toStdString();
}

}  // namespace
}  // namespace zorva
