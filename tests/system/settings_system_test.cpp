// The settings window in the running program: a script that calls
// ZorvaSettings(), handed to the running Zorva by a second start with
// "-runscript:", opens the window titled "Zorva Settings" on a virtual display,
// in the user's language where a catalog has it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "settings/registry_store.h"
#include "support/program_session.h"
#include "translation/catalogs.h"

namespace zorva {
namespace {

using testing::waitFor;

class SettingsSystem : public testing::ProgramSession {
 protected:
  void SetUp() override { startDisplay(); }
  void TearDown() override {
    translation::deselectLanguage();
    ProgramSession::TearDown();
  }
  // Starts Zorva, then hands it a script calling ZorvaSettings() by a second
  // start, which ends at once; true when a window titled `title` shows.
  bool settingsWindowOpens(const QString& title) {
    const QString script = dir_.filePath(QStringLiteral("settings.zvs"));
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write("begin\n  ZorvaSettings();\nend.\n");
    file.close();

    start(zorva_, QStringLiteral(ZORVA_PROGRAM), {QStringLiteral("-noplugins")});
    EXPECT_TRUE(waitFor([this] { return visibleWindow(QStringLiteral("^Zorva [0-9]")); }, 20000))
        << "the main window did not show";
    EXPECT_FALSE(visibleWindow(title));

    QProcess second;
    second.setProcessEnvironment(environment_);
    second.start(QStringLiteral(ZORVA_PROGRAM), {QStringLiteral("-runscript:") + script});
    EXPECT_TRUE(second.waitForFinished(10000));
    return waitFor([&] { return visibleWindow(title); }, 10000);
  }
  QTemporaryDir dir_;
  QProcess zorva_;
};

TEST_F(SettingsSystem, AScriptCallingZorvaSettingsOpensTheWindow) {
  EXPECT_TRUE(settingsWindowOpens(QStringLiteral("^Zorva Settings$"))) << "no window titled \"Zorva Settings\"";
  EXPECT_EQ(zorva_.state(), QProcess::Running);
}

// With no language chosen in the settings, the program follows the user's
// language (LANGUAGE here) with the catalogs installed beside it.
TEST_F(SettingsSystem, TheWindowsSpeakTheUsersLanguage) {
  const QString locale = QFileInfo(QStringLiteral(ZORVA_PROGRAM)).absolutePath() + QStringLiteral("/locale");
  translation::selectLanguage(locale, QStringLiteral("de"));
  const QString german = translation::translate(translation::kSettingsDomain, QStringLiteral("Zorva Settings"));
  ASSERT_NE(german, QStringLiteral("Zorva Settings")) << "the German catalog has no title for the settings window";
  RegistryStore(RegistryStore::settingsKey()).writeString(QStringLiteral("Settings"), QStringLiteral("language"), {});

  environment_.insert(QStringLiteral("LANGUAGE"), QStringLiteral("de"));
  EXPECT_TRUE(settingsWindowOpens(u'^' + QRegularExpression::escape(german) + u'$'))
      << "no window titled \"" << german.toStdString() << '"';
  EXPECT_FALSE(visibleWindow(QStringLiteral("^Zorva Settings$")));
}

}  // namespace
}  // namespace zorva
