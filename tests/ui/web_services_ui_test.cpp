// The geolocation tab in the main window: Enter in the nickname box asks the
// simulated client for a user's address with "/ip" and locates the address
// through a local locator service; on the other tabs Enter searches. The
// update dialogs show the check's result, from the menu too.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCommandLinkButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "app/session.h"
#include "camfrog-sim/camfrog_sim.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"
#include "shared/text_helpers.h"
#include "support/http_test_server.h"
#include "ui/geolocation_tab.h"
#include "ui/main_window.h"
#include "ui/modal_dialogs.h"
#include "ui/nickname_box.h"
#include "ui/update_dialog.h"
#include "web/geolocation.h"
#include "support/running_program.h"

namespace zorva {
namespace {

using namespace std::chrono_literals;
using camfrog_sim::CamfrogSim;
using camfrog_sim::waitUntil;
using testing::HttpTestServer;

// The settings live under the shared registry key, so the constructor switches off the start-up
// update check. The destructor deletes the keys the tests may write, so that they do not carry
// over into other tests.
class GeolocationTabTest : public ::testing::Test {
 protected:
  // No update check at start-up here (its reply would be the server's 404).
  GeolocationTabTest() { settings_.writeBool("Settings", "update", false); }
  ~GeolocationTabTest() override {
    settings_.deleteKey("Settings", "update");
    settings_.deleteKey("Settings", "site_service");
    settings_.deleteKey("Settings", "site_zorva");
  }
  // Starts the program and waits for the simulator to see one identify. It then plays a room with
  // mod1 and bob, and waits until the geolocation tab is enabled; each wait gives up after 5
  // seconds.
  testing::RunningProgram connectedWindow(CamfrogSim& sim) {
    auto w = testing::RunningProgram(fakes_.services(), QStringList{});
    w->setTimings(0, 60000);
    w->show();
    EXPECT_TRUE(waitUntil([&] { return sim.identifyCount() == 1; }, 5s));
    sim.play({"own 2 33 mod1", "enter Lounge", "users mod1:8:30 bob:0:25"});
    EXPECT_TRUE(waitUntil([&] { return w->tabs()->isTabEnabled(MainWindow::GeolocationTab); }, 5s));
    return w;
  }
  void typeAndEnter(MainWindow& w, const QString& text) {
    // The text is set directly and then Enter is pressed, since the box acts on Enter.
    w.nicknameBox()->edit()->setText(text);
    QTest::keyClick(w.nicknameBox()->edit(), Qt::Key_Return);
  }
  RegistryStore settings_{RegistryStore::settingsKey()};
  platform::FakePlatform fakes_;
};

TEST_F(GeolocationTabTest, EnterAsksTheRoomForTheAddressAndLocatesIt) {
  HttpTestServer server;
  // The locator's answer is the address, a country code and the country name, separated by "|".
  server.answer("/ip2c/locate.php", {"10.1.2.3|DE|Germany"});
  settings_.writeString("Settings", "site_service", server.base());
  CamfrogSim sim;
  ASSERT_TRUE(sim.start());
  auto w = connectedWindow(sim);
  w->tabs()->setCurrentIndex(MainWindow::GeolocationTab);
  GeolocationTab* tab = w->geolocationTab();

  // On the geolocation tab, Enter with a nickname sends "/ip bob" to the room, and the button
  // reads "Get User IP" while the field holds a nickname.
  typeAndEnter(*w, "bob");
  EXPECT_EQ(tab->lookupButton()->text(), "Get User IP");
  ASSERT_TRUE(waitUntil([&] { return !sim.sentTexts().isEmpty(); }, 5s));
  EXPECT_EQ(sim.sentTexts().last().text, "/ip bob");
  // The answer puts the address into the field and the caption follows.
  ASSERT_TRUE(waitUntil([&] { return IsIpAddress(w->nicknameBox()->text()); }, 5s));
  EXPECT_TRUE(w->nicknameBox()->text().startsWith("10."));
  EXPECT_EQ(tab->lookupButton()->text(), "Geolocate this!");
  EXPECT_FALSE(w->session().geolocation().pending());

  // A second Enter, with an address in the field, posts "ipinfo=<address>" to the locator, and the
  // answer fills both labels.
  QTest::keyClick(w->nicknameBox()->edit(), Qt::Key_Return);
  ASSERT_EQ(server.paths().value(0), "/ip2c/locate.php");
  EXPECT_EQ(server.requests().first().body, "ipinfo=" + w->nicknameBox()->text().toLatin1());
  EXPECT_TRUE(tab->locateLabel()->text().contains("Germany"));
  EXPECT_TRUE(tab->moreInfoLabel()->text().contains("whois.com"));
  // A link of the labels opens in the browser.
  Q_EMIT tab->moreInfoLabel()->linkActivated("https://www.whois.com/whois/10.1.2.3");
  EXPECT_EQ(fakes_.shell.opened.last(), "https://www.whois.com/whois/10.1.2.3");

  // An unknown user: the client says so and the question ends.
  typeAndEnter(*w, "nobody");
  ASSERT_TRUE(waitUntil([&] { return sim.sentTexts().last().text == "/ip nobody"; }, 5s));
  ASSERT_TRUE(waitUntil([&] { return !w->session().geolocation().pending(); }, 5s));
  EXPECT_EQ(w->nicknameBox()->text(), "nobody");
}

TEST_F(GeolocationTabTest, EnterOnAnotherTabSearches) {
  // On any tab other than geolocation, Enter opens site_zorva with "/?s=" and the text, and sends
  // nothing to the room.
  settings_.writeString("Settings", "site_zorva", "https://zorva.example");
  CamfrogSim sim;
  ASSERT_TRUE(sim.start());
  auto w = connectedWindow(sim);
  w->tabs()->setCurrentIndex(MainWindow::OperatorTab);
  typeAndEnter(*w, "bob");
  EXPECT_EQ(fakes_.shell.opened, QStringList{"https://zorva.example/?s=bob"});
  EXPECT_TRUE(sim.sentTexts().isEmpty());
}

// Each `<ind x="N">` splits a line into a two-cell row whose first cell has width N; a trailing
// part without one becomes a row spanning both cells. Text with no `<ind>` is returned unchanged.
TEST(GeolocationTabMarkup, IndentsBecomeTableRows) {
  EXPECT_EQ(GeolocationTab::indentedRichText("<b>IP address:</b><ind x=\"70\">1.2.3.4<br><b>Country:</b><ind "
                                             "x=\"70\">Germany<br><small>note</small>"),
            "<table cellspacing=\"0\" cellpadding=\"0\"><tr><td width=\"70\"><b>IP address:</b></td><td>1.2.3.4</td>"
            "</tr><tr><td width=\"70\"><b>Country:</b></td><td>Germany</td></tr><tr><td colspan=\"2\"><small>note"
            "</small></td></tr></table>");
  EXPECT_EQ(GeolocationTab::indentedRichText("<p align=\"right\"><b>Geolocating...</b><br>Please wait...</p>"),
            "<p align=\"right\"><b>Geolocating...</b><br>Please wait...</p>");
}

TEST(UpdateDialogs, TheUpgradeDialogOffersItsTwoButtons) {
  platform::FakeShell shell;
  UpdateDialogs dialogs(nullptr, shell);
  UpdateNotice notice{"Status: Outdated",
                      "Your version is 6.3\r\nLatest version is 6.4\r\n\r\n<a href=\"https://z.example/d/\">View "
                      "changes</a>",
                      "6.4", true};
  for (const int pressed : {100, 101}) {
    QStringList captions;
    whenDialogShows([&](QDialog* dialog) {
      EXPECT_EQ(dialog->windowTitle(), "Zorva Update");
      auto* box = qobject_cast<QMessageBox*>(dialog);
      ASSERT_TRUE(box);
      EXPECT_TRUE(box->text().contains("Status: Outdated"));
      EXPECT_TRUE(box->informativeText().contains("Latest version is 6.4<br><br><a href="));
      for (QCommandLinkButton* button : dialog->findChildren<QCommandLinkButton*>()) {
        captions.append(button->text());
        if (button->text().startsWith(pressed == 100 ? "Upgrade" : "I will")) button->click();
      }
    });
    EXPECT_EQ(dialogs.showUpdate(notice), pressed);
    EXPECT_EQ(captions, (QStringList{"Upgrade to Zorva 6.4 now!", "I will do it later"}));
  }
}

TEST_F(GeolocationTabTest, CheckForUpdatesFromTheMenuShowsUpToDate) {
  HttpTestServer server;
  // An answer naming 6.3 is shown as "Up to date" and comes with an information beep.
  server.answer("/ver.php", {"LATEST 6.3"});
  settings_.writeString("Settings", "site_service", server.base());
  testing::RunningProgram program(fakes_.services());
  MainWindow& w = *program;
  QAction* check = nullptr;
  for (QAction* action : w.applicationMenu()->actions())
    if (action->text() == "Check for updates...") check = action;
  ASSERT_TRUE(check);
  QString shown;
  whenDialogShows([&](QDialog* dialog) {
    shown = dialog->windowTitle() + " | " + qobject_cast<QMessageBox*>(dialog)->text();
    // Rejecting the box lets the triggered check return.
    dialog->reject();
  });
  check->trigger();
  EXPECT_EQ(shown, "Zorva Update | <b>Status: Up to date</b>");
  EXPECT_EQ(fakes_.shell.beeps, std::vector<platform::Beep>{platform::Beep::Information});
}

}  // namespace
}  // namespace zorva

namespace zorva {
namespace {

// The web-link entries of the application menu and the pages they open.
TEST_F(GeolocationTabTest, TheWebLinkEntriesOpenTheirPages) {
  settings_.writeString("Settings", "site_zorva", "https://zorva.example");
  testing::RunningProgram program(fakes_.services());
  MainWindow& w = *program;
  // Each case names a submenu, an entry and the address it must open. The Zorva entries are built
  // from site_zorva; the others are fixed addresses.
  struct Case {
    const char* submenu;
    const char* entry;
    const char* address;
  } cases[] = {
      {"Zorva/Tarnbeck", "Zorva Website", "https://zorva.example/"},
      {"Zorva/Tarnbeck", "Zorva News", "https://zorva.example/news"},
      {"Zorva/Tarnbeck", "Zorva Forum", "https://zorva.example/forum"},
      {"Camfrog Video Chat", "Camfrog Website", "https://www.camfrog.com/"},
      {"Camfrog Video Chat", "Camfrog Blog", "https://blog.camfrog.com/"},
      {"Camfrog Video Chat", "Video Chat Rooms", "https://rooms.camfrog.com/"},
      {"Camfrog Video Chat", "Users Directory", "https://profile.camfrog.com/"},
      {"Camfrog Video Chat", "Camfrog Help", "https://www.camfrog.com/help.phtml"},
      {"Camfrog Video Chat", "Camfrog Translate", "https://translate.camfrog.com/"},
      {"Camfrog Video Chat", "Camfrog Terms of Service", "https://www.camfrog.com/terms.phtml"},
      {"ManyCam", "ManyCam Website", "https://manycam.com"},
      {"ManyCam", "ManyCam Blog", "https://manycam.com/blog"},
  };
  for (const Case& c : cases) {
    QAction* found = nullptr;
    // Entries are found by caption inside the application menu's submenus; a missing one stops the
    // test and names the pair.
    for (QAction* submenu : w.applicationMenu()->actions())
      if (submenu->menu() && submenu->text() == QLatin1String(c.submenu))
        for (QAction* action : submenu->menu()->actions())
          if (action->text() == QLatin1String(c.entry)) found = action;
    ASSERT_TRUE(found) << c.submenu << " / " << c.entry;
    // The list is cleared on each pass, so every entry must open exactly its one address.
    fakes_.shell.opened.clear();
    found->trigger();
    EXPECT_EQ(fakes_.shell.opened, QStringList{QString::fromLatin1(c.address)}) << c.entry;
  }
}

TEST_F(GeolocationTabTest, WithoutAServiceCheckForUpdatesSaysSo) {
  // No site_service is written here, so the check has no service and shows UpdateCheck's
  // no-service text.
  testing::RunningProgram program(fakes_.services());
  MainWindow& w = *program;
  QAction* check = nullptr;
  for (QAction* action : w.applicationMenu()->actions())
    if (action->text() == "Check for updates...") check = action;
  ASSERT_TRUE(check);
  QString shown;
  whenDialogShows([&](QDialog* dialog) {
    shown = qobject_cast<QMessageBox*>(dialog)->text();
    dialog->reject();
  });
  check->trigger();
  EXPECT_EQ(shown, UpdateCheck::noServiceText());
}

}  // namespace
}  // namespace zorva
