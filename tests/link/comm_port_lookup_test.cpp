// Where the Camfrog client's port is found: Zorva's own copy of the Camfrog
// key first, then the user.reg of the Wine prefixes in their order.
#include "link/comm_port_lookup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "settings/registry_store.h"
#include "support/memory_store.h"
#include "support/test_files.h"

namespace zorva {
namespace {

// The registry value shared by every test here. Each test deletes it before and after use so that
// no test inherits a port left by another.
const QString kPortValue = QStringLiteral("CurrentCommPort");

// Each string is written into Zorva's own copy of the Camfrog key before readOwn is asked. Only
// plain decimal text from 1 to 65535 yields a port. Zero, empty text, a sign, a trailing letter,
// hex notation and anything past 16 bits all give nullopt.
TEST(OwnCommPort, OnlyAWholeDecimalPortCounts) {
  struct Case {
    const char* stored;
    std::optional<quint16> port;
  } cases[] = {
      {"3790", 3790},
      {"1", 1},
      {"65535", 65535},
      {"0", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"12x", std::nullopt},
      {"-5", std::nullopt},
      {"65536", std::nullopt},
      {"0x10", std::nullopt},
      {"99999999999", std::nullopt},
  };
  RegistryStore camfrog(RegistryStore::camfrogKey());
  camfrog.deleteKey(QString(), kPortValue);
  EXPECT_EQ(CommPortLookup::readOwn(), std::nullopt);  // no value at all
  for (const Case& c : cases) {
    camfrog.writeString(QString(), kPortValue, QString::fromLatin1(c.stored));
    EXPECT_EQ(CommPortLookup::readOwn(), c.port) << c.stored;
  }
  // The value is removed again, so the last case's "99999999999" stays behind for no later test.
  camfrog.deleteKey(QString(), kPortValue);
}

// winePrefixes receives the WINEPREFIX value, the home folder and the semicolon-separated setting.
// The expectations put the variable first, then home plus "/.wine", then each listed entry. Listed
// entries are trimmed, "~" is replaced by home, and trailing slashes are dropped, so "/h/.wine/"
// and "/h/.wine" count as one folder. The home prefix is present even when both other inputs are
// empty.
TEST(WinePrefixes, TheVariableThenHomeThenTheListedOnes) {
  struct Case {
    const char* variable;
    const char* listed;
    QStringList prefixes;
  } cases[] = {
      {"", "", {"/h/.wine"}},
      {"/p/camfrog", "", {"/p/camfrog", "/h/.wine"}},
      {"", "/a;/b", {"/h/.wine", "/a", "/b"}},
      {"/p", " /a ; ;/b/;", {"/p", "/h/.wine", "/a", "/b"}},  // blanks and empty entries are skipped
      {"/h/.wine/", "/h/.wine;/a;/a", {"/h/.wine", "/a"}},    // each folder once
      {"", "~/Games/camfrog;~", {"/h/.wine", "/h/Games/camfrog", "/h"}},
      {"", "/with space/pfx", {"/h/.wine", "/with space/pfx"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(
        CommPortLookup::winePrefixes(QString::fromUtf8(c.variable), QStringLiteral("/h"), QString::fromUtf8(c.listed)),
        c.prefixes)
        << c.variable << " | " << c.listed;
}

// What a prefix holds in a case: no user.reg, a user.reg without the value, or one with the value given.
constexpr qint64 kNoFile = -1;
// Both markers are negative, so they never collide with a port. userReg adds the value line only
// for numbers of 0 and above.
constexpr qint64 kNoValue = -2;

// A user.reg as Wine writes it, with the client's port (or, for kNoValue, without the value).
QByteArray userReg(qint64 port) {
  // The C++ literal doubles each backslash twice, so the written file holds two backslashes per
  // separator in the key names.
  QByteArray text =
      "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n#arch=win64\n\n"
      "[Software\\\\Camfrog] 1734000000\n#time=1db4e0f0c2a3b10\n";
  // The value is written as a dword in eight zero-padded hex digits. For example, 8080 becomes
  // "dword:00001f90", and 70000 becomes "dword:00011170", which is too large for a port.
  if (port >= 0) text += "\"CurrentCommPort\"=dword:" + QByteArray::number(port, 16).rightJustified(8, '0') + '\n';
  return text;
}

// This is a global because a Qt message handler is a plain function pointer and cannot capture.
// Tests point it at a local list while the handler is installed and set it back to null
// afterwards.
QStringList* capturedWarnings = nullptr;
void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Only warnings are kept. Other message types, and any message arriving while no list is set,
  // are dropped.
  if (capturedWarnings && type == QtWarningMsg) capturedWarnings->append(message);
}

// The user.reg files of the three kinds of prefix: $WINEPREFIX, ~/.wine and
// one listed in the settings, each written or left out per case.
class PortLookupTest : public ::testing::Test {
 protected:
  // The own copy and ~/.wine are cleared so that an earlier port cannot answer first. The setting
  // lists a "/nowhere" prefix ahead of the temporary listed folder, so the lookup must also pass
  // over a prefix that does not exist.
  void SetUp() override {
    ASSERT_TRUE(folders_.isValid());
    RegistryStore(RegistryStore::camfrogKey()).deleteKey(QString(), kPortValue);
    QDir(homeWine()).removeRecursively();
    settings_.write(setting::wineprefixes, QStringLiteral("/nowhere;") + listed());
  }
  // WINEPREFIX is unset and the written files are removed, so neither the variable nor a user.reg
  // carries over into other tests.
  void TearDown() override {
    qunsetenv("WINEPREFIX");
    QDir(homeWine()).removeRecursively();
    RegistryStore(RegistryStore::camfrogKey()).deleteKey(QString(), kPortValue);
  }

  // Both prefixes live inside the temporary folder and disappear with it. homeWine, by contrast,
  // follows the user's real home path.
  QString variable() const { return folders_.filePath(QStringLiteral("variable")); }
  QString listed() const { return folders_.filePath(QStringLiteral("listed")); }
  static QString homeWine() { return QDir::homePath() + QStringLiteral("/.wine"); }

  QTemporaryDir folders_;
  testing::MemoryStore settings_;
};

// Each case chooses an own copy and, for each of the three prefixes, either no file, a file
// without the value, or a port. find must return the first usable port in this order: own copy,
// $WINEPREFIX, ~/.wine, then the listed prefixes. foundInPrefix must name the prefix that gave the
// port, or be empty when the own copy answered or nothing did.
TEST_F(PortLookupTest, TheFirstPlaceWithAPortWins) {
  struct Case {
    const char* name;
    const char* own;  // Zorva's own copy; empty for none
    bool variableSet;
    qint64 atVariable, atHome, atListed;
    std::optional<quint16> port;
    const char* from;  // the prefix the port came from: "variable", "home", "listed", or "" for none
  } cases[] = {
      {"nothing anywhere", "", true, kNoFile, kNoFile, kNoFile, std::nullopt, ""},
      {"own copy before Wine", "3790", true, 8080, 8081, 8082, 3790, ""},
      {"WINEPREFIX first", "", true, 8080, 8081, 8082, 8080, "variable"},
      {"WINEPREFIX not set", "", false, 8080, 8081, 8082, 8081, "home"},
      {"then ~/.wine", "", true, kNoFile, 8081, 8082, 8081, "home"},
      {"then the listed ones", "", true, kNoFile, kNoFile, 8082, 8082, "listed"},
      {"a 0 is no client", "", true, 0, 0, 8082, 8082, "listed"},
      {"a missing value is no client", "", true, kNoValue, kNoValue, 8082, 8082, "listed"},
      {"not a port", "", true, 70000, kNoFile, kNoFile, std::nullopt, ""},
      {"an own copy of 0 is no client either", "0", true, 8080, kNoFile, kNoFile, 8080, "variable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RegistryStore camfrog(RegistryStore::camfrogKey());
    // An empty own string means the value is deleted, not written as empty text.
    if (*c.own)
      camfrog.writeString(QString(), kPortValue, QString::fromLatin1(c.own));
    else
      camfrog.deleteKey(QString(), kPortValue);
    if (c.variableSet)
      qputenv("WINEPREFIX", variable().toUtf8());
    else
      qunsetenv("WINEPREFIX");
    const std::pair<QString, qint64> places[] = {
        {variable(), c.atVariable}, {homeWine(), c.atHome}, {listed(), c.atListed}};
    // Every place is cleared first because the cases reuse the same folders. A file left from the
    // previous case would otherwise give its port.
    for (const auto& [prefix, content] : places) {
      QFile::remove(prefix + QStringLiteral("/user.reg"));
      if (content != kNoFile) testing::writeFile(prefix + QStringLiteral("/user.reg"), userReg(content));
    }
    // A fresh lookup per case, so nothing found earlier is carried into the next case.
    CommPortLookup lookup(settings_);
    EXPECT_EQ(lookup.find(), c.port);
    const QString from = QLatin1String(c.from);
    EXPECT_EQ(lookup.foundInPrefix(), from == u"variable" ? variable()
                                      : from == u"home"   ? homeWine()
                                      : from == u"listed" ? listed()
                                                          : QString());
  }
}

// The WINEPREFIX file is a REGEDIT4 export, not a Wine registry file, so no port can be read from
// it. Both calls fall through to the listed prefix's 8082. Across the two finds on the same lookup
// object, exactly one warning naming that file may appear.
TEST_F(PortLookupTest, AnUnreadableUserRegIsLoggedOnceAndTheNextPrefixIsAsked) {
  qputenv("WINEPREFIX", variable().toUtf8());
  testing::writeFile(variable() + QStringLiteral("/user.reg"), "REGEDIT4\n[HKEY_CURRENT_USER\\Software]\n");
  testing::writeFile(listed() + QStringLiteral("/user.reg"), userReg(8082));
  CommPortLookup lookup(settings_);
  QStringList warnings;
  capturedWarnings = &warnings;
  // The previous handler is restored right after the two finds, so only warnings raised by the
  // lookup are captured.
  const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
  const std::optional<quint16> first = lookup.find();
  const std::optional<quint16> second = lookup.find();
  qInstallMessageHandler(previous);
  capturedWarnings = nullptr;
  EXPECT_EQ(first, 8082);
  EXPECT_EQ(second, 8082);
  ASSERT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
  EXPECT_TRUE(warnings.first().contains(variable() + QStringLiteral("/user.reg"))) << warnings.first().toStdString();
}

// No user.reg exists in any prefix, so the lookup finds nothing. A prefix that simply is not there
// must not produce a warning.
TEST_F(PortLookupTest, MissingPrefixesAreNotLogged) {
  qputenv("WINEPREFIX", variable().toUtf8());
  QStringList warnings;
  capturedWarnings = &warnings;
  const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
  const std::optional<quint16> port = CommPortLookup(settings_).find();
  qInstallMessageHandler(previous);
  capturedWarnings = nullptr;
  EXPECT_EQ(port, std::nullopt);
  EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zorva
