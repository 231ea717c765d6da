// The update check against a local version service: what is asked, which
// replies show the dialog at start-up and from the menu, the buttons, and
// what happens without a service or when the request fails.
#include "web/update_check.h"

#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"
#include "support/fake_prompts.h"
#include "support/http_test_server.h"

namespace zorva {
namespace {

using testing::HttpTestServer;

// Records each notice and answers with the button the test sets, 101 by default; the no-service
// text goes into notes.
class FakeUpdatePrompts : public UpdatePrompts {
 public:
  int showUpdate(const UpdateNotice& notice) override {
    shown.push_back(notice);
    return button;
  }
  void showNoUpdateService(const QString& text) override { notes.append(text); }
  std::vector<UpdateNotice> shown;
  QStringList notes;
  int button = 101;
};

class UpdateCheckTest : public ::testing::Test {
 protected:
  UpdateCheckTest() {
    settings_.writeString("Settings", "site_service", server_.base());
    settings_.writeString("Settings", "site_zorva", "https://zorva.example");
    // A one-second timeout keeps a failing request short.
    check_.request().TimeOut = 1000;
  }
  ~UpdateCheckTest() override { settings_.deleteKey("Settings", "site_service"); }

  RegistryStore settings_{RegistryStore::settingsKey()};
  platform::FakeShell shell_;
  FakePrompts errors_;
  FakeUpdatePrompts prompts_;
  HttpTestServer server_;
  UpdateCheck check_{settings_, shell_, errors_, prompts_};
};

// UPGRADE always shows a notice, while LATEST and FUTURE show one only when asked from the menu;
// spaces and a line end around the reply are allowed, and a missing version, a lower-case word or
// an unknown word show nothing and raise no error.
TEST_F(UpdateCheckTest, TheRepliesShowTheirStatusAtStartUpAndFromTheMenu) {
  struct Case {
    bool reportAll;
    const char* reply;
    const char* instruction;  // nullptr: nothing is shown
  } cases[] = {
      {false, "UPGRADE 6.4", "Status: Outdated"},
      {true, "UPGRADE 6.4", "Status: Outdated"},
      {false, "LATEST 6.3", nullptr},
      {true, " LATEST   6.3 \r\n", "Status: Up to date"},
      {false, "FUTURE 6.2", nullptr},
      {true, "FUTURE 6.2", "Status: Testing/Beta Version?"},
      {true, "UPGRADE", nullptr},
      {true, "", nullptr},
      {true, "upgrade 6.4", nullptr},
      {true, "MAINTENANCE 6.4", nullptr},
  };
  for (const Case& c : cases) {
    server_.answer("/ver.php", {c.reply});
    prompts_.shown.clear();
    shell_.beeps.clear();
    check_.CheckForUpdates(c.reportAll);
    const std::string what = std::string(c.reply) + (c.reportAll ? " (menu)" : " (start-up)");
    ASSERT_EQ(prompts_.shown.size(), c.instruction ? 1u : 0u) << what;
    // Every notice that is shown comes with exactly one information beep.
    EXPECT_EQ(shell_.beeps.size(), c.instruction ? 1u : 0u) << what;
    if (!c.instruction) continue;
    EXPECT_EQ(shell_.beeps.front(), platform::Beep::Information);
    EXPECT_EQ(prompts_.shown.front().instruction, QString::fromLatin1(c.instruction)) << what;
  }
  EXPECT_TRUE(errors_.errors.isEmpty());
  // Every request posts the program's version, 6.3 here, as the field ver.
  for (const HttpTestServer::Request& request : server_.requests()) {
    EXPECT_EQ(request.path, "/ver.php");
    EXPECT_EQ(request.body, "ver=6.3");
    EXPECT_EQ(request.headers.value("user-agent"), "Zorva6");
  }
}

TEST_F(UpdateCheckTest, AnUpgradeOffersTheDownloadPage) {
  server_.answer("/ver.php", {"UPGRADE 6.4"});
  // Button 100 opens the download page, which is the link's address without its trailing slash;
  // 101 and 0 open nothing.
  for (const int button : {100, 101, 0}) {
    prompts_.shown.clear();
    shell_.opened.clear();
    prompts_.button = button;
    check_.CheckForUpdates(false);
    ASSERT_EQ(prompts_.shown.size(), 1u);
    const UpdateNotice& notice = prompts_.shown.front();
    EXPECT_TRUE(notice.upgrade);
    EXPECT_EQ(notice.version, "6.4");
    EXPECT_EQ(notice.content,
              "Your version is 6.3\r\nLatest version is 6.4\r\n\r\n"
              "<a href=\"https://zorva.example/download/zorva/\">View changes</a>");
    EXPECT_EQ(shell_.opened, button == 100 ? QStringList{"https://zorva.example/download/zorva"} : QStringList())
        << button;
  }
}

TEST_F(UpdateCheckTest, UpToDateShowsTheVersionsWithoutButtons) {
  server_.answer("/ver.php", {"LATEST 6.3"});
  check_.CheckForUpdates(true);
  ASSERT_EQ(prompts_.shown.size(), 1u);
  EXPECT_FALSE(prompts_.shown.front().upgrade);
  EXPECT_EQ(prompts_.shown.front().content, "Your version is 6.3\r\nLatest version is 6.3");
}

TEST_F(UpdateCheckTest, AFailedRequestShowsOnlyTheErrorBox) {
  // A connection closed early shows the error box and no notice.
  server_.answer("/ver.php", {"UPGRADE 6.4", 200, HttpTestServer::Mode::CloseEarly});
  check_.CheckForUpdates(false);
  EXPECT_EQ(errors_.errors.size(), 1);
  EXPECT_TRUE(prompts_.shown.empty());
}

TEST_F(UpdateCheckTest, WithoutAServiceTheStartUpIsQuietAndTheMenuSaysSo) {
  settings_.writeString("Settings", "site_service", "");
  check_.CheckForUpdates(false);
  EXPECT_TRUE(prompts_.notes.isEmpty());
  check_.CheckForUpdates(true);
  // Only the menu check shows the no-service text, and neither check sends a request.
  EXPECT_EQ(prompts_.notes, QStringList{UpdateCheck::noServiceText()});
  EXPECT_TRUE(server_.requests().isEmpty());
  EXPECT_TRUE(errors_.errors.isEmpty());
  EXPECT_TRUE(prompts_.shown.empty());
}

}  // namespace
}  // namespace zorva
