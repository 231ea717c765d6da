// The plug-in loader with real plug-in libraries: the load results, the
// folder scan, the instance limit, the init sequence, unloading and the
// delivery of messages.
#include <gtest/gtest.h>

#include "plugin_test_support.h"
#include "plugins/plugin_loader.h"

namespace zorva {
namespace {

using testing::journal;
using testing::PluginFolder;

// Each test gets its own plug-in folder and loader. SetUp sends load errors to errors_, and new
// actions, functions and finished loads to events_. Host requests go into the shared journal so
// they interleave with what the plug-ins write. folder_ is declared before loader_, so loader_ is
// destroyed first and unloads its plug-ins while their copied files still exist.
class PluginLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // journal() is a process-wide static, so lines left by an earlier test would otherwise appear
    // in this test's expectations.
    journal().clear();
    loader_.OnLoadError = [this](const QString& file, PluginLoadResult result) {
      errors_.append(QFileInfo(file).fileName() + u' ' + loadResultName(result));
    };
    loader_.OnNewAction = [this](ZvpPlugin& plugin, ZvpAction& action) {
      events_.append(QStringLiteral("action ") + pluginText(plugin.info.name) + u' ' + pluginText(action.name));
    };
    loader_.OnNewFunction = [this](const QString& name, const QString& text) {
      events_.append(QStringLiteral("function ") + name + u'=' + text);
    };
    loader_.OnAfterLoad = [this](PluginKind, ZvpPlugin& plugin) {
      events_.append(QStringLiteral("loaded ") + pluginText(plugin.info.name));
    };
    // Only request number 100 is answered as handled; the broadcast rows "do:100:Echo" and
    // "do:104:x" depend on this to journal handled=1 and handled=0.
    loader_.OnCallBack = [](const QString& message, int number, bool& handled) {
      journal().append(QStringLiteral("host %1 %2").arg(message).arg(number));
      handled = number == 100;
    };
  }
  // Gives the normal-kind plug-in names in the loader's index order, so a comparison checks both
  // which plug-ins were kept and in what order.
  QStringList names() const {
    QStringList result;
    for (int i = 0; i < loader_.count(PluginKind::Normal); ++i)
      result.append(pluginText(loader_.plugin(PluginKind::Normal, i)->info.name));
    return result;
  }

  PluginFolder folder_;
  PluginLoader loader_;
  QStringList errors_;
  QStringList events_;
};

// One row per test plug-in variant: the result expected from LoadPlugin and the lines that variant
// must journal, where "%1" stands for the copied file's path.
struct LoadCase {
  const char* plugin;
  PluginLoadResult result;
  QStringList journal;  // what the plug-in went through
};

TEST_F(PluginLoaderTest, EachLoadResultAndWhatThePluginWentThrough) {
  // The "(none) 7" in the init lines comes from the null pointer and the number 7 passed to
  // LoadPlugin below. Variants whose registration function is missing or returns null journal
  // nothing at all.
  const QList<LoadCase> cases{
      {"tp_basic",
       PluginLoadResult::lrSuccess,
       {"Basic registered", "Basic before_init", "Basic init (none) 7", "Basic file %1 0", "Basic handle set",
        "Basic after_init"}},
      {"tp_noexport", PluginLoadResult::lrNotmxPlugin, {}},
      {"tp_small", PluginLoadResult::lrTypeNotEnabled, {}},
      {"tp_null", PluginLoadResult::ltPlugInTypeError, {}},
      // Too small to be read, so it cannot be freed either.
      {"tp_short", PluginLoadResult::ltPlugInTypeError, {"Short registered"}},
      {"tp_refuse", PluginLoadResult::lrInitError, {"Refuse registered", "Refuse before_init", "Refuse destroy"}},
      // Initialised before the version is checked.
      {"tp_newer",
       PluginLoadResult::lrVersionError,
       {"Newer registered", "Newer before_init", "Newer init (none) 7", "Newer file %1 0", "Newer handle set",
        "Newer after_init", "Newer destroy"}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.plugin);
    journal().clear();
    errors_.clear();
    // A loader per row, so plug-ins accepted in earlier rows neither count nor get in the way.
    // Only OnLoadError is wired because only errors are checked here.
    PluginLoader loader;
    loader.OnLoadError = [this](const QString& file, PluginLoadResult result) {
      errors_.append(QFileInfo(file).fileName() + u' ' + loadResultName(result));
    };
    const QString file = folder_.add(QString::fromUtf8(c.plugin), QString::fromUtf8(c.plugin) + ".zvp");
    // Compared by name, so a failure prints readable result names instead of enum values.
    EXPECT_EQ(loadResultName(loader.LoadPlugin(file, nullptr, 7)), loadResultName(c.result));
    QStringList expected = c.journal;
    // The plug-in is told its file with the system's separators.
    for (QString& line : expected) line = line.contains(u'%') ? line.arg(QDir::toNativeSeparators(file)) : line;
    EXPECT_EQ(journal(), expected);
    // Only success adds a plug-in and leaves errors_ empty. Every refusal reports one error line
    // made of the file name and the result, e.g. "tp_refuse.zvp lrInitError". The small kind stays
    // at 0 even for tp_small, which is refused as lrTypeNotEnabled.
    const bool accepted = c.result == PluginLoadResult::lrSuccess;
    EXPECT_EQ(loader.count(PluginKind::Normal), accepted ? 1 : 0);
    EXPECT_EQ(loader.count(PluginKind::Small), 0);
    EXPECT_EQ(errors_,
              accepted ? QStringList() : QStringList{QString::fromUtf8(c.plugin) + ".zvp " + loadResultName(c.result)});
  }
}

TEST_F(PluginLoaderTest, ARejectedLibraryIsUnloadedAgain) {
  // Not handed the journal, so the test holds no reference of its own.
  for (const char* name : {"tp_noexport", "tp_small", "tp_null"}) {
    const QString file = folder_.add(QString::fromUtf8(name), QString::fromUtf8(name) + ".zvp", false);
    EXPECT_NE(loader_.LoadPlugin(file, nullptr, 0), PluginLoadResult::lrSuccess) << name;
    // mapped() looks at the libraries loaded into the process, so false means the loader let go of
    // the library after refusing it.
    EXPECT_FALSE(testing::mapped(file)) << name;
  }
  const QString good = folder_.add(QStringLiteral("tp_basic"), QStringLiteral("kept.zvp"), false);
  EXPECT_EQ(loader_.LoadPlugin(good, nullptr, 0), PluginLoadResult::lrSuccess);
  // The accepted copy stays mapped, which shows the probe can see a library that is loaded.
  EXPECT_TRUE(testing::mapped(good));
}

TEST_F(PluginLoaderTest, AFileThatIsNoLibraryCannotBeLoaded) {
  // The file holds plain text, so the system cannot load it as a library and the result is
  // lrCannotLoad rather than a registration error.
  const QString file = folder_.addText(QStringLiteral("notes.zvp"), "just some text\n");
  EXPECT_EQ(loader_.LoadPlugin(file, nullptr, 0), PluginLoadResult::lrCannotLoad);
  EXPECT_EQ(errors_, QStringList{QStringLiteral("notes.zvp lrCannotLoad")});
}

TEST_F(PluginLoaderTest, TheFolderScanFindsPluginFilesInSubFoldersWhateverTheCaseOfTheExtension) {
  folder_.add(QStringLiteral("tp_basic"), QStringLiteral("Upper.ZVP"));
  folder_.add(QStringLiteral("tp_handler"), QStringLiteral("one/two/handler.zvp"));
  // Not plug-in files, or in places the scan skips.
  folder_.add(QStringLiteral("tp_single"), QStringLiteral("backup.zvp.bak"));
  folder_.add(QStringLiteral("tp_single"), QStringLiteral("libplain.so"));
  folder_.add(QStringLiteral("tp_single"), QStringLiteral(".hidden/single.zvp"));
  folder_.add(QStringLiteral("tp_single"), QStringLiteral(".single.zvp"));

  // true asks for sub-folders to be scanned too; only Upper.ZVP and one/two/handler.zvp are
  // expected to load.
  loader_.LoadFromFolder(folder_.path(), true);
  QStringList found = names();
  // Sorted because the order of the scan is not pinned.
  found.sort();
  EXPECT_EQ(found, (QStringList{QStringLiteral("Basic"), QStringLiteral("Handler")}));
  // The scan hands the folder it was reading (with a separator at the end) and -1.
  EXPECT_TRUE(journal().contains(QStringLiteral("Basic init %1 -1").arg(QDir::toNativeSeparators(folder_.path() + u'/'))))
      << journal().join(u'\n').toStdString();
  EXPECT_TRUE(journal().contains(
      QStringLiteral("Handler init %1 -1").arg(QDir::toNativeSeparators(folder_.path() + QStringLiteral("/one/two/")))));
  // The skipped files are never tried, so they leave no error lines.
  EXPECT_TRUE(errors_.isEmpty());
}

TEST_F(PluginLoaderTest, WithoutRecursionOrWithoutAFolderLessIsFound) {
  folder_.add(QStringLiteral("tp_basic"), QStringLiteral("basic.zvp"));
  folder_.add(QStringLiteral("tp_handler"), QStringLiteral("sub/handler.zvp"));
  // Without recursion only the top-level basic.zvp loads.
  loader_.LoadFromFolder(folder_.path(), false);
  EXPECT_EQ(names(), QStringList{QStringLiteral("Basic")});
  // A folder that does not exist adds nothing and leaves the plug-ins already loaded in place.
  loader_.LoadFromFolder(folder_.path() + QStringLiteral("/missing"), true);
  EXPECT_EQ(names(), QStringList{QStringLiteral("Basic")});
}

// Both copies of tp_single share one identifier despite their different file names, so the second
// exceeds its instance limit. tp_basic sets no limit.
TEST_F(PluginLoaderTest, TheInstanceLimitCountsPluginsWithTheSameIdentifier) {
  const QString first = folder_.add(QStringLiteral("tp_single"), QStringLiteral("a.zvp"));
  const QString second = folder_.add(QStringLiteral("tp_single"), QStringLiteral("b.zvp"));
  EXPECT_EQ(loader_.LoadPlugin(first, nullptr, 0), PluginLoadResult::lrSuccess);
  // Cleared so the journal shows only the refused load.
  journal().clear();
  EXPECT_EQ(loader_.LoadPlugin(second, nullptr, 0), PluginLoadResult::lrInstanceError);
  // Checked before initialisation; the object is freed.
  EXPECT_EQ(journal(), (QStringList{QStringLiteral("Single registered"), QStringLiteral("Single destroy")}));
  // Without a limit, copies load side by side.
  EXPECT_EQ(loader_.LoadPlugin(folder_.add(QStringLiteral("tp_basic"), QStringLiteral("c.zvp")), nullptr, 0),
            PluginLoadResult::lrSuccess);
  EXPECT_EQ(loader_.LoadPlugin(folder_.add(QStringLiteral("tp_basic"), QStringLiteral("d.zvp")), nullptr, 0),
            PluginLoadResult::lrSuccess);
  // The refused copy takes no slot: the list runs Single, Basic, Basic.
  EXPECT_EQ(names(), (QStringList{QStringLiteral("Single"), QStringLiteral("Basic"), QStringLiteral("Basic")}));
}

// Expected events: every action of Basic, including the disabled "Second" and those whose names
// start with '_', then its function with the text get_text gives for the value "7". "loaded" comes
// last for each plug-in. Inactive reports no actions or functions, only its load.
TEST_F(PluginLoaderTest, AnAcceptedPluginReportsItsActionsThenItsFunctions) {
  loader_.LoadPlugin(folder_.add(QStringLiteral("tp_basic"), QStringLiteral("basic.zvp")), nullptr, 0);
  loader_.LoadPlugin(folder_.add(QStringLiteral("tp_inactive"), QStringLiteral("inactive.zvp")), nullptr, 0);
  EXPECT_EQ(events_, (QStringList{"action Basic First", "action Basic _OpenSettings", "action Basic _hidden",
                                  "action Basic Second", "function Counter=seven", "loaded Basic", "loaded Inactive"}));
  ZvpPlugin* basic = loader_.plugin(PluginKind::Normal, 0);
  ASSERT_NE(basic, nullptr);
  EXPECT_NE(basic->library_handle, nullptr);
  // With two plug-ins loaded, index 2, index -1 and an empty kind all give nullptr instead of
  // failing.
  EXPECT_EQ(loader_.plugin(PluginKind::Normal, 2), nullptr);
  EXPECT_EQ(loader_.plugin(PluginKind::Normal, -1), nullptr);
  EXPECT_EQ(loader_.plugin(PluginKind::Small, 0), nullptr);
}

TEST_F(PluginLoaderTest, UnloadingAsksThePluginUnlessForcedAndUnloadAllGoesBackwards) {
  loader_.LoadPlugin(folder_.add(QStringLiteral("tp_basic"), QStringLiteral("basic.zvp")), nullptr, 0);
  loader_.LoadPlugin(folder_.add(QStringLiteral("tp_stubborn"), QStringLiteral("stubborn.zvp")), nullptr, 0);
  loader_.LoadPlugin(folder_.add(QStringLiteral("tp_handler"), QStringLiteral("handler.zvp")), nullptr, 0);
  journal().clear();
  // Three plug-ins are loaded, so index 3 is out of range: false even when forced, and nothing is
  // journaled.
  EXPECT_FALSE(loader_.UnloadPlugin(3, PluginKind::Normal, true));
  // Unforced, Stubborn is asked through before_unload, refuses, and stays loaded.
  EXPECT_FALSE(loader_.UnloadPlugin(1, PluginKind::Normal, false));
  EXPECT_EQ(names(), (QStringList{"Basic", "Stubborn", "Handler"}));
  EXPECT_EQ(journal(), QStringList{"Stubborn before_unload"});
  journal().clear();
  // UnloadAll works from the last plug-in to the first, asking each before destroying it.
  // Stubborn's refusal does not keep it loaded here.
  loader_.UnloadAll();
  EXPECT_EQ(journal(), (QStringList{"Handler before_unload", "Handler destroy", "Stubborn before_unload",
                                    "Stubborn destroy", "Basic before_unload", "Basic destroy"}));
  EXPECT_EQ(loader_.count(PluginKind::Normal), 0);
}

// Destroying the loader gives the same backwards sequence as UnloadAll.
TEST_F(PluginLoaderTest, TheLoaderUnloadsEveryPluginWhenItGoes) {
  {
    PluginLoader loader;
    loader.LoadPlugin(folder_.add(QStringLiteral("tp_basic"), QStringLiteral("basic.zvp")), nullptr, 0);
    loader.LoadPlugin(folder_.add(QStringLiteral("tp_handler"), QStringLiteral("handler.zvp")), nullptr, 0);
    journal().clear();
  }
  EXPECT_EQ(journal(),
            (QStringList{"Handler before_unload", "Handler destroy", "Basic before_unload", "Basic destroy"}));
}

struct BroadcastCase {
  const char* message;
  QStringList journal;
};

// Basic passes a message on from its own handler to its actions, then its
// function, until one handles it; Handler handles everything itself; Inactive
// hears nothing. Every plug-in gets every message.
TEST_F(PluginLoaderTest, ABroadcastReachesEveryActivePluginAndHandledStopsOnlyInsideOne) {
  // Loaded in the order Basic, Handler, Inactive, which is the order their lines appear in each
  // case.
  loader_.LoadPlugin(folder_.add(QStringLiteral("tp_basic"), QStringLiteral("basic.zvp")), nullptr, 0);
  loader_.LoadPlugin(folder_.add(QStringLiteral("tp_handler"), QStringLiteral("handler.zvp")), nullptr, 0);
  loader_.LoadPlugin(folder_.add(QStringLiteral("tp_inactive"), QStringLiteral("inactive.zvp")), nullptr, 0);
  // "stop:_OpenSettings" is handled by Basic's second action, so _hidden, Second and Counter never
  // hear it, yet Handler still does. "stop:Counter" stops at the last member, so nothing is
  // skipped. "do:" messages are handled by Basic's own handler, so its actions hear nothing.
  const QList<BroadcastCase> cases{
      {"hello",
       {"Basic message hello 3", "Basic First.message hello 3", "Basic _OpenSettings.message hello 3",
        "Basic _hidden.message hello 3", "Basic Second.message hello 3", "Basic Counter.message hello 3",
        "Handler message hello 3"}},
      {"stop:_OpenSettings",
       {"Basic message stop:_OpenSettings 3", "Basic First.message stop:_OpenSettings 3",
        "Basic _OpenSettings.message stop:_OpenSettings 3", "Handler message stop:_OpenSettings 3"}},
      {"stop:Counter",
       {"Basic message stop:Counter 3", "Basic First.message stop:Counter 3",
        "Basic _OpenSettings.message stop:Counter 3", "Basic _hidden.message stop:Counter 3",
        "Basic Second.message stop:Counter 3", "Basic Counter.message stop:Counter 3",
        "Handler message stop:Counter 3"}},
      // A request made inside the broadcast is carried out at once.
      {"do:100:Echo",
       {"Basic message do:100:Echo 3", "host Echo 100", "Basic request handled=1 100", "Handler message do:100:Echo 3",
        "host Echo 100", "Handler request handled=1 100"}},
      {"do:104:x",
       {"Basic message do:104:x 3", "host x 104", "Basic request handled=0 104", "Handler message do:104:x 3",
        "host x 104", "Handler request handled=0 104"}},
  };
  for (const BroadcastCase& c : cases) {
    journal().clear();
    // The number 3 is passed unchanged to every handler that hears the message.
    loader_.Broadcast(QString::fromUtf8(c.message), 3);
    EXPECT_EQ(journal(), c.journal) << c.message;
  }
}

// Each relay nests one broadcast inside another: Basic sends request 1, OnCallBack broadcasts
// again, and Basic sends again. With no limit this would recurse without end. The test pins only
// that it stops, after at least one relay and fewer than 100.
TEST_F(PluginLoaderTest, AnEndlessRelayStopsAtADepthLimit) {
  loader_.LoadPlugin(folder_.add(QStringLiteral("tp_basic"), QStringLiteral("basic.zvp")), nullptr, 0);
  int relays = 0;
  // Each message makes the plug-in ask for another relay.
  loader_.OnCallBack = [&](const QString& message, int number, bool&) {
    ++relays;
    loader_.Broadcast(QStringLiteral("do:1:") + message, number);
  };
  loader_.Broadcast(QStringLiteral("do:1:x"), 0);
  EXPECT_GT(relays, 0);
  EXPECT_LT(relays, 100);
}

// Pins the numeric loader version, its text form and the plug-in file extension together.
TEST(PluginLoaderVersion, IsOneSeventy) {
  EXPECT_EQ(PluginLoader::kVersion, 0x0146);
  EXPECT_EQ(PluginLoader::Version(), QStringLiteral("1.70"));
  EXPECT_EQ(PluginLoader::Extension(), QStringLiteral("zvp"));
}

}  // namespace
}  // namespace zorva
