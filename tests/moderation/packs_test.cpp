/*
 * Tests how ReasonPack and the pack file helpers load, save, create and list pack files in the
 * packs folder. A pack file is split into sections: R-NNNN sections hold reasons and A-NNNN
 * sections hold ads, each with menu and text keys. Loading keeps file order unless sorting is
 * asked for, and saving renumbers the sections from 0000 in list order. LoadPack reads the pack
 * named by the reasonpack setting, or default when none is set, and passes the loaded pack's name
 * to an optional callback. SavePack rewrites an existing file and makes the saved lists the ones
 * in use.
 */
#include "moderation/reason_pack.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "settings/data_folders.h"
#include "support/memory_store.h"
#include "support/test_files.h"

namespace zorva {
namespace {

using testing::writeFile;

// A file that cannot be opened reads as an empty array.
QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

PackEntry entry(const char* menu, const char* text) { return {QString::fromUtf8(menu), QString::fromUtf8(text)}; }

TEST(ReasonPackLoad, FollowsTheFileOrderAndSkipsOtherSections) {
  // The sections are out of order: R-0001 comes before R-0000, a lowercase r-0002 has no text, and
  // an ad section and an unrelated section follow. The file starts with two escaped bytes on a
  // line of their own and uses CRLF line ends.
  writeFile(packPath(QStringLiteral("default")),
            "\xEF\xBB\r\n[R-0001]\r\nmenu=Second\r\ntext=two\r\n[R-0000]\r\nmenu=First\r\ntext=\"one quoted\"\r\n"
            "[r-0002]\r\nmenu=lower\r\n[A-0000]\r\nmenu=Ad\r\ntext=Gr\xC3\xBC\xC3\x9F"
            "e\r\n[Other]\r\nmenu=x\r\n");
  testing::MemoryStore settings;
  ReasonPack pack(settings);
  QStringList splash;
  pack.LoadPack([&](const QString& line) { splash.append(line); });
  // File order is kept, the quotes around the second text are removed, and the lowercase r-0002
  // section is not read as a reason.
  EXPECT_EQ(pack.reasons(), (ReasonList{entry("Second", "two"), entry("First", "one quoted")}));
  EXPECT_EQ(pack.ads(), (AdList{entry("Ad",
                                      "Gr\xC3\xBC\xC3\x9F"
                                      "e")}));
  // The callback receives the pack name once per load.
  EXPECT_EQ(splash, QStringList{QStringLiteral("default")});
}

TEST(ReasonPackLoad, ThePageSortsTheSections) {
  writeFile(packPath(QStringLiteral("p")), "[R-0001]\nmenu=b\n[r-0003]\nmenu=x\n[R-0000]\nmenu=a\n");
  // With sorting on, R-0000 comes before R-0001, a missing text key reads as empty, and the
  // lowercase section is again left out.
  const std::optional<PackContents> sorted = readPack(packPath(QStringLiteral("p")), true);
  ASSERT_TRUE(sorted);
  EXPECT_EQ(sorted->reasons, (ReasonList{entry("a", ""), entry("b", "")}));
}

TEST(ReasonPackLoad, TheSettingNamesThePackAndAMissingFileEmptiesTheLists) {
  writeFile(packPath(QStringLiteral("default")), "[R-0000]\nmenu=d\ntext=default\n");
  writeFile(packPath(QStringLiteral("mine")), "[R-0000]\nmenu=m\ntext=t\n");
  testing::MemoryStore settings;
  ReasonPack pack(settings);
  QStringList splash;
  const auto load = [&] {
    splash.clear();
    pack.LoadPack([&](const QString& line) { splash.append(line); });
  };
  // Nothing chosen: the default pack.
  load();
  EXPECT_EQ(pack.reasons(), ReasonList{entry("d", "default")});
  EXPECT_EQ(splash, QStringList{QStringLiteral("default")});

  // selectedName() reflects the setting right away, before any load.
  settings.write(setting::reasonpack, QStringLiteral("mine"));
  EXPECT_EQ(pack.selectedName(), QStringLiteral("mine"));
  load();
  EXPECT_EQ(pack.reasons(), ReasonList{entry("m", "t")});
  EXPECT_EQ(splash, QStringList{QStringLiteral("mine")});

  // A named pack whose file does not exist empties both lists and reports no name, instead of
  // falling back to default.
  settings.write(setting::reasonpack, QStringLiteral("gone"));
  load();
  EXPECT_TRUE(pack.reasons().isEmpty());
  EXPECT_TRUE(pack.ads().isEmpty());
  EXPECT_TRUE(splash.isEmpty());
}

TEST(ReasonPackSave, WritesInNumericOrderAndBecomesTheListsInUse) {
  const QString path = packPath(QStringLiteral("p"));
  // The existing file has sections out of order and an unrelated section, and saving replaces it
  // whole.
  writeFile(path, "\xEF\xBB\xBF[R-0001]\r\nmenu=b\r\n[R-0000]\r\nmenu=a\r\n[Junk]\r\nx=1\r\n");
  testing::MemoryStore settings;
  ReasonPack pack(settings);
  const PackContents contents{{entry("a", "1"), entry("b", "2")}, {entry("ad", "3")}};
  EXPECT_EQ(pack.SavePack(QStringLiteral("p"), contents), PackWriteResult::Written);
  // The output keeps the same three leading bytes and uses CRLF line ends. Reasons come before
  // ads, each numbered from 0000 in list order with both keys written, and the unrelated section
  // is gone.
  EXPECT_EQ(readFile(path), QByteArray("\xEF\xBB\xBF[R-0000]\r\nmenu=a\r\ntext=1\r\n[R-0001]\r\nmenu=b\r\ntext=2\r\n"
                                       "[A-0000]\r\nmenu=ad\r\ntext=3\r\n"));
  EXPECT_EQ(pack.reasons(), contents.reasons);
  EXPECT_EQ(pack.ads(), contents.ads);
}

TEST(ReasonPackSave, AVanishedFileOrTooManyEntriesWritesNothing) {
  testing::MemoryStore settings;
  ReasonPack pack(settings);
  // SavePack does not create a missing file: it returns Missing, writes nothing and leaves the
  // lists in use empty.
  EXPECT_EQ(pack.SavePack(QStringLiteral("gone"), {{entry("a", "1")}, {}}), PackWriteResult::Missing);
  EXPECT_TRUE(pack.reasons().isEmpty());
  EXPECT_FALSE(QFile::exists(packPath(QStringLiteral("gone"))));

  const QString path = packPath(QStringLiteral("big"));
  writeFile(path, "\xEF\xBB\xBF");
  PackContents big;
  // Using <= gives kMaxPackEntries + 1 entries, one over the limit, so the file keeps its previous
  // bytes.
  for (int i = 0; i <= kMaxPackEntries; ++i) big.reasons.append(entry("m", "t"));
  EXPECT_EQ(pack.SavePack(QStringLiteral("big"), big), PackWriteResult::TooManyEntries);
  EXPECT_EQ(readFile(path), QByteArray("\xEF\xBB\xBF"));
  // At exactly the limit the save succeeds, and the last section is R-9999, because numbering
  // starts at 0000.
  big.reasons.removeLast();
  EXPECT_EQ(pack.SavePack(QStringLiteral("big"), big), PackWriteResult::Written);
  EXPECT_EQ(readPack(path, false)->reasons.size(), kMaxPackEntries);
  EXPECT_TRUE(readFile(path).contains("[R-9999]"));
}

TEST(PackFiles, CreateAndList) {
  ensureFolder(packsFolder());
  EXPECT_TRUE(CreatePackFile(packPath(QStringLiteral("new"))));
  EXPECT_EQ(readFile(packPath(QStringLiteral("new"))), QByteArray("\xEF\xBB\xBF"));
  // Neither a folder ending in .zvk nor a file with another extension is listed, and names come
  // back without the extension.
  QDir().mkpath(packsFolder() + QStringLiteral("/folder.zvk"));
  writeFile(packsFolder() + QStringLiteral("/notes.txt"), "x");
  QStringList names = ListPacks(packsFolder(), QStringLiteral("zvk"));
  EXPECT_EQ(names, QStringList{QStringLiteral("new")});
  // Creation fails when the parent folder does not exist.
  EXPECT_FALSE(CreatePackFile(packsFolder() + QStringLiteral("/no/such/folder.zvk")));
}

TEST(PackFiles, TheShippedDefaultPackIsInstalledOnceAndLoads) {
  // ZORVA_SOURCE_DATA is a compile-time macro naming the source data folder that
  // installDefaultPacks reads from.
  const QString data = QStringLiteral(ZORVA_SOURCE_DATA);
  installDefaultPacks(data);
  testing::MemoryStore settings;
  ReasonPack pack(settings);
  // No callback is passed and the setting is unset, so the installed default pack is loaded.
  pack.LoadPack();
  EXPECT_GE(pack.reasons().size(), 10);
  EXPECT_GE(pack.ads().size(), 3);
  for (const PackEntry& reason : pack.reasons()) {
    EXPECT_FALSE(reason.menu.isEmpty());
    EXPECT_FALSE(reason.text.isEmpty());
  }
  // An edited pack is not overwritten by the next start.
  writeFile(packPath(QStringLiteral("default")), "\xEF\xBB\xBF[R-0000]\r\nmenu=mine\r\n");
  // A second install leaves the existing default pack alone, so only the edited pack's one reason
  // loads.
  installDefaultPacks(data);
  pack.LoadPack();
  EXPECT_EQ(pack.reasons().size(), 1);
}

}  // namespace
}  // namespace zorva
