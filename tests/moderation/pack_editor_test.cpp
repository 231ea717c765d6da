/*
 * Tests the pack editor against real pack files in the packs folder. SetUp writes a default pack
 * with three reasons and one ad, then opens the editor on it. The editor learns which pack is in
 * use from the ReasonPack, asks for names, confirmations and errors through FakePrompts, and saves
 * every entry change to the file at once. Results are read both from the editor's lists and by
 * rereading the file with readPack, so an edit only counts once it is on disk.
 */
#include "moderation/pack_editor.h"

#include <gtest/gtest.h>

#include <QFile>

#include "settings/data_folders.h"
#include "support/fake_prompts.h"
#include "support/memory_store.h"

namespace zorva {
namespace {

class PackEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is made first because CreatePackFile returns false when the parent folder is
    // missing.
    ensureFolder(packsFolder());
    CreatePackFile(packPath(QStringLiteral("default")));
    writePack(packPath(QStringLiteral("default")), {{{QStringLiteral("a"), QStringLiteral("1")},
                                                     {QStringLiteral("b"), QStringLiteral("2")},
                                                     {QStringLiteral("c"), QStringLiteral("3")}},
                                                    {{QStringLiteral("ad"), QStringLiteral("x")}}});
    // The editor is opened only after the file is written, so it starts on the default pack's
    // contents.
    editor_.open();
  }
  // Only the menu labels are collected, so tests can compare order without the texts.
  QStringList menus(PackEditor::Kind kind) const {
    QStringList list;
    for (const PackEntry& e : editor_.entries(kind)) list.append(e.menu);
    return list;
  }
  // Declaration order matters: inUse_ needs settings_, editor_ needs inUse_ and prompts_, and
  // members are built in the order they are declared.
  testing::MemoryStore settings_;
  ReasonPack inUse_{settings_};
  FakePrompts prompts_;
  PackEditor editor_{inUse_, prompts_};
};

TEST_F(PackEditorTest, OpensOnThePackInUseIgnoringCase) {
  // The setting names the pack in a different case from its file, yet chosen() reports the file's
  // own name.
  settings_.write(setting::reasonpack, QStringLiteral("DEFAULT"));
  editor_.open();
  EXPECT_EQ(editor_.chosen(), QStringLiteral("default"));
  EXPECT_EQ(menus(PackEditor::Kind::Reasons),
            (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
  EXPECT_EQ(menus(PackEditor::Kind::Ads), QStringList{QStringLiteral("ad")});

  // A second pack, named in yet another case, shows that open() rereads the setting and replaces
  // both lists; ads end up empty for a pack that has none.
  CreatePackFile(packPath(QStringLiteral("other")));
  writePack(packPath(QStringLiteral("other")), {{{QStringLiteral("o"), QStringLiteral("1")}}, {}});
  settings_.write(setting::reasonpack, QStringLiteral("Other"));
  editor_.open();
  EXPECT_EQ(editor_.chosen(), QStringLiteral("other"));
  EXPECT_EQ(menus(PackEditor::Kind::Reasons), QStringList{QStringLiteral("o")});
  EXPECT_TRUE(menus(PackEditor::Kind::Ads).isEmpty());
}

TEST_F(PackEditorTest, NewPackChecksTheName) {
  // One answer is taken per newPack call, in order: an existing name, an empty name, a cancel and
  // finally a valid name containing a dot.
  prompts_.names = {QStringLiteral("default"), QString(), std::nullopt, QStringLiteral("Night.Shift")};
  editor_.newPack();
  editor_.newPack();
  editor_.newPack();  // cancelled
  // Only the first two answers produce errors, each with one beep; the cancelled prompt shows
  // nothing.
  EXPECT_EQ(prompts_.errors,
            (QStringList{QStringLiteral("This pack already exists!"), QStringLiteral("You must enter a name!")}));
  EXPECT_EQ(prompts_.errorBeeps, 2);
  EXPECT_EQ(prompts_.asked[0],
            QStringLiteral("New pack|Enter a name for your new pack|Use only alphanumerical characters!"));
  // The name prompt's allowed characters exclude the slash and include the dot.
  EXPECT_FALSE(prompts_.allowedCharacters.contains(u'/'));
  EXPECT_TRUE(prompts_.allowedCharacters.contains(u'.'));
  editor_.newPack();
  // The fourth name keeps its case, and the new pack is chosen at once with no entries.
  EXPECT_EQ(editor_.chosen(), QStringLiteral("Night.Shift"));
  EXPECT_TRUE(editor_.packNames().contains(QStringLiteral("Night.Shift")));
  EXPECT_TRUE(editor_.entries(PackEditor::Kind::Reasons).isEmpty());
}

TEST_F(PackEditorTest, TheDefaultPackCannotBeDeleted) {
  // The fixture's chosen pack is default, so deletePack refuses and the file stays.
  editor_.deletePack();
  EXPECT_EQ(prompts_.errors, QStringList{QStringLiteral("Do not delete the default pack!")});
  EXPECT_TRUE(QFile::exists(packPath(QStringLiteral("default"))));
}

TEST_F(PackEditorTest, DeletingAsksFirstAndFallsBackToDefault) {
  CreatePackFile(packPath(QStringLiteral("old")));
  // Reopening lists the newly created pack so that choose() can select it.
  editor_.open();
  editor_.choose(QStringLiteral("old"));
  // A declined question leaves the file in place; the question puts the quoted pack name after a
  // CRLF.
  prompts_.confirmAnswer = false;
  editor_.deletePack();
  EXPECT_TRUE(QFile::exists(packPath(QStringLiteral("old"))));
  EXPECT_EQ(prompts_.questions, QStringList{QStringLiteral("Do you really want to delete this pack ?\r\n\"old\"")});
  prompts_.confirmAnswer = true;
  editor_.deletePack();
  EXPECT_FALSE(QFile::exists(packPath(QStringLiteral("old"))));
  // After a confirmed delete the editor falls back to default and shows its three reasons.
  EXPECT_EQ(editor_.chosen(), QStringLiteral("default"));
  EXPECT_EQ(menus(PackEditor::Kind::Reasons).size(), 3);
}

TEST_F(PackEditorTest, EntryChangesAreSavedAtOnceAndBecomeTheListsInUse) {
  // addEntry trims both fields and appends the entry. The ReasonPack in use sees the new entry
  // without being reopened.
  EXPECT_TRUE(editor_.addEntry({QStringLiteral("  new  "), QStringLiteral(" text ")}));
  EXPECT_EQ(inUse_.reasons().last(), (PackEntry{QStringLiteral("new"), QStringLiteral("text")}));
  editor_.showKind(PackEditor::Kind::Ads);
  // showKind selects the list that index-based calls act on, so index 0 here is the ad, not reason
  // a.
  EXPECT_TRUE(editor_.modifyEntry(0, {QStringLiteral("ad2"), QStringLiteral("y")}));
  EXPECT_EQ(readPack(packPath(QStringLiteral("default")), false)->ads.at(0).menu, QStringLiteral("ad2"));
  // An index past the end of the list is refused.
  EXPECT_FALSE(editor_.modifyEntry(5, {}));
  editor_.showKind(PackEditor::Kind::Reasons);
  // The reasons are a, b, c and new, so index 1 removes b, leaving three reasons in the file.
  EXPECT_TRUE(editor_.deleteEntry(1));
  EXPECT_EQ(menus(PackEditor::Kind::Reasons),
            (QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("new")}));
  EXPECT_EQ(readPack(packPath(QStringLiteral("default")), false)->reasons.size(), 3);
}

TEST_F(PackEditorTest, DragAndDropMovesBeforeTheTargetAndSaves) {
  // Cases run in sequence on the same list. Each move takes the entry out and puts it in front of
  // the entry that was at before. From a b c, moving 0 before 2 gives b a c. From b a c, moving 2
  // before 0 gives c b a. From c b a, moving 0 before 99, which is past the end, puts c last and
  // gives b a c.
  struct Case {
    int from, before;
    QStringList expected;
  } cases[] = {
      {0, 2, {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}},
      {2, 0, {QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}},
      {0, 99, {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}},  // dropped below the last
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(editor_.moveEntry(c.from, c.before));
    EXPECT_EQ(menus(PackEditor::Kind::Reasons), c.expected);
    QStringList saved;
    const PackContents file = *readPack(packPath(QStringLiteral("default")), false);
    for (const PackEntry& e : file.reasons) saved.append(e.menu);
    EXPECT_EQ(saved, c.expected);
  }
  // Moving an entry onto itself, or from an index past the end, returns false.
  EXPECT_FALSE(editor_.moveEntry(1, 1));
  EXPECT_FALSE(editor_.moveEntry(7, 0));
}

TEST_F(PackEditorTest, AFullListRefusesANewEntryWithAMessage) {
  PackContents full;
  // The reasons list is filled to exactly kMaxPackEntries and saved through the ReasonPack, so the
  // editor reopens on a full list.
  for (int i = 0; i < kMaxPackEntries; ++i) full.reasons.append({QStringLiteral("m"), QStringLiteral("t")});
  inUse_.SavePack(QStringLiteral("default"), full);
  editor_.open();
  EXPECT_FALSE(editor_.addEntry({QStringLiteral("one more"), QStringLiteral("t")}));
  ASSERT_EQ(prompts_.errors.size(), 1);
  // The error quotes the limit, and the list keeps kMaxPackEntries entries.
  EXPECT_TRUE(prompts_.errors[0].contains(QStringLiteral("10000")));
  EXPECT_EQ(editor_.entries(PackEditor::Kind::Reasons).size(), kMaxPackEntries);
}

}  // namespace
}  // namespace zorva
