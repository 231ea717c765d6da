#include "settings/profile_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace zorva {
namespace {

class ProfileFileTest : public ::testing::Test {
 protected:
  QString path() const { return dir_.filePath(QStringLiteral("pack.zvk")); }
  void write(const QByteArray& bytes) {
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  QByteArray read() const {
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QTemporaryDir dir_;
};

TEST_F(ProfileFileTest, SkipsAByteOrderMarkWholeOrCutShort) {
  const QByteArray body = "[R-0000]\r\nmenu=Spam\r\ntext=No spamming\r\n";
  for (const QByteArray& mark : {QByteArray("\xEF\xBB\xBF"), QByteArray("\xEF\xBB"), QByteArray()}) {
    write(mark + body);
    ProfileFile file(path());
    EXPECT_EQ(file.readSections(), QStringList{QStringLiteral("R-0000")});
    EXPECT_EQ(file.readString(QStringLiteral("R-0000"), QStringLiteral("menu"), {}), QStringLiteral("Spam"));
  }
}

// Found by fuzzing: a byte order mark inside a name is part of the name, so the
// listed name reads back.
TEST_F(ProfileFileTest, AByteOrderMarkStartingANameStaysInIt) {
  write("[\xEF\xBB\xBF]\n\xEF\xBB\xBFkey=v\n[\xEF\xBB\xBFR]\nk=w\n");
  ProfileFile file(path());
  const QStringList sections = file.readSections();
  ASSERT_EQ(sections, (QStringList{QStringLiteral("\uFEFF"), QStringLiteral("\uFEFFR")}));
  for (const QString& section : sections) EXPECT_TRUE(file.sectionExists(section));
  const auto values = file.readSectionValues(sections[0]);
  ASSERT_EQ(values.size(), 1);
  EXPECT_EQ(file.readValue(sections[0], values[0].first), QStringLiteral("v"));
}

TEST_F(ProfileFileTest, AMarkCutShortAloneOnTheFirstLine) {
  write("\xEF\xBB\r\n[R-0000]\r\nmenu=a\r\n[A-0000]\r\nmenu=b\r\n");
  EXPECT_EQ(ProfileFile(path()).readSections(), (QStringList{QStringLiteral("R-0000"), QStringLiteral("A-0000")}));
}

TEST_F(ProfileFileTest, IgnoresLinesBeforeTheFirstSection) {
  write("menu=stray\r\n; comment\r\n[S]\r\nmenu=kept\r\n");
  ProfileFile file(path());
  EXPECT_EQ(file.readSections(), QStringList{QStringLiteral("S")});
  EXPECT_EQ(file.readString(QStringLiteral("S"), QStringLiteral("menu"), {}), QStringLiteral("kept"));
}

TEST_F(ProfileFileTest, ValuesLoseBlanksAndOneEnclosingPairOfQuotes) {
  write(
      "[S]\nplain =  spaced out  \nquoted=\"  a phrase \"\ninner=say \"hi\" now\nhalf=\"open\ntwice=\"\"x\"\"\n"
      "empty=\nutf=Gr\xC3\xBC\xC3\x9F"
      "e\n");
  ProfileFile file(path());
  auto value = [&](const char* key) {
    return file.readString(QStringLiteral("S"), QString::fromUtf8(key), QStringLiteral("?"));
  };
  EXPECT_EQ(value("plain"), QStringLiteral("spaced out"));
  EXPECT_EQ(value("quoted"), QStringLiteral("  a phrase "));
  EXPECT_EQ(value("inner"), QStringLiteral("say \"hi\" now"));
  EXPECT_EQ(value("half"), QStringLiteral("\"open"));
  EXPECT_EQ(value("twice"), QStringLiteral("\"x\""));
  EXPECT_EQ(value("empty"), QString());
  EXPECT_EQ(value("utf"), QString::fromUtf16(u"Gr\u00fc\u00dfe"));
  EXPECT_EQ(value("missing"), QStringLiteral("?"));
}

TEST_F(ProfileFileTest, NamesAreComparedWithoutRegardToCaseAndTheFirstCounts) {
  write("[Entry]\nMenu=first\nmenu=second\n[ENTRY]\nmenu=other section\n");
  ProfileFile file(path());
  EXPECT_EQ(file.readString(QStringLiteral("entry"), QStringLiteral("MENU"), {}), QStringLiteral("first"));
  EXPECT_EQ(file.readSections(), QStringList{QStringLiteral("Entry")});
  EXPECT_TRUE(file.sectionExists(QStringLiteral("eNtRy")));
}

// Control characters other than blanks and tabs belong to a name (a lone CR inside a line, a form feed).
TEST_F(ProfileFileTest, EveryListedNameReadsBackEvenWithControlCharactersAtItsEnd) {
  write("[R-0000\r]\nmenu\f=first\n[A-0000\f]\nmenu=second\n");
  ProfileFile file(path());
  const QStringList sections = file.readSections();
  ASSERT_EQ(sections, (QStringList{QStringLiteral("R-0000\r"), QStringLiteral("A-0000\f")}));
  for (const QString& section : sections) {
    EXPECT_TRUE(file.sectionExists(section));
    const QList<NameValue> values = file.readSectionValues(section);
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(file.readValue(section, values[0].first), values[0].second);
  }
  file.writeValue(QStringLiteral("A-0000\f"), QStringLiteral("text\f"), QStringLiteral("third"));
  // The value joins the section it was read from instead of a new "[A-0000]".
  EXPECT_EQ(read(), "[R-0000\r]\r\nmenu\f=first\r\n[A-0000\f]\r\nmenu=second\r\ntext\f=third\r\n");
}

TEST_F(ProfileFileTest, KeepsSectionsInFileOrder) {
  write("[R-0001]\nmenu=b\n[R-0000]\nmenu=a\n[A-0000]\nmenu=c\n");
  EXPECT_EQ(ProfileFile(path()).readSections(),
            (QStringList{QStringLiteral("R-0001"), QStringLiteral("R-0000"), QStringLiteral("A-0000")}));
}

TEST_F(ProfileFileTest, WritesTheExactPackLayout) {
  write("\xEF\xBB\xBF");
  ProfileFile file(path());
  file.writeString(QStringLiteral("R-0000"), QStringLiteral("menu"), QStringLiteral("Spam"));
  file.writeString(QStringLiteral("R-0000"), QStringLiteral("text"), QString::fromUtf16(u"No spam \u263A"));
  file.writeString(QStringLiteral("A-0000"), QStringLiteral("menu"), QStringLiteral("Rules"));
  file.writeString(QStringLiteral("A-0000"), QStringLiteral("text"), QStringLiteral("Read the rules"));
  EXPECT_EQ(read(), QByteArray("\xEF\xBB\xBF[R-0000]\r\nmenu=Spam\r\ntext=No spam \xE2\x98\xBA\r\n"
                               "[A-0000]\r\nmenu=Rules\r\ntext=Read the rules\r\n"));
}

TEST_F(ProfileFileTest, WritingOneValueLeavesEveryOtherLineAsItWas) {
  write("; header comment\n[One]\nA = 1 \n\n[Two]\nb=\"2\"\nc=3\n\n[Three]\nd=4\n");
  ProfileFile file(path());
  file.writeString(QStringLiteral("two"), QStringLiteral("C"), QStringLiteral("30"));
  file.writeString(QStringLiteral("Two"), QStringLiteral("e"), QStringLiteral("5"));
  file.writeString(QStringLiteral("Four"), QStringLiteral("f"), QStringLiteral("6"));
  EXPECT_EQ(read(), QByteArray("; header comment\r\n[One]\r\nA = 1 \r\n\r\n[Two]\r\nb=\"2\"\r\nc=30\r\ne=5\r\n\r\n"
                               "[Three]\r\nd=4\r\n[Four]\r\nf=6\r\n"));
}

TEST_F(ProfileFileTest, DeleteAndEraseTouchOnlyTheirLines) {
  write("[A]\nx=1\ny=2\n[B]\nz=3\n[C]\nw=4\n");
  ProfileFile file(path());
  file.deleteKey(QStringLiteral("a"), QStringLiteral("X"));
  file.eraseSection(QStringLiteral("b"));
  EXPECT_EQ(read(), QByteArray("[A]\r\ny=2\r\n[C]\r\nw=4\r\n"));
  EXPECT_EQ(file.readSections(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
}

TEST_F(ProfileFileTest, AWrittenValueCanNeverStartALineOfItsOwn) {
  ProfileFile file(path());
  file.writeString(QStringLiteral("R-0000"), QStringLiteral("text"), QStringLiteral("bad\r\n[R-0001]\nmenu=x"));
  ProfileFile reread(path());
  EXPECT_EQ(reread.readSections(), QStringList{QStringLiteral("R-0000")});
  EXPECT_EQ(reread.readString(QStringLiteral("R-0000"), QStringLiteral("text"), {}),
            QStringLiteral("bad  [R-0001] menu=x"));
}

TEST_F(ProfileFileTest, ReadsValuesWholeWithoutTheOldCaps) {
  const QByteArray longValue(5000, 'x');
  QByteArray bytes;
  for (int i = 0; i < 3000; ++i) bytes += "[R-" + QByteArray::number(i).rightJustified(4, '0') + "]\r\nmenu=m\r\n";
  bytes += "[Long]\r\ntext=" + longValue + "\r\n";
  write(bytes);
  ProfileFile file(path());
  EXPECT_EQ(file.readSections().size(), 3001);
  EXPECT_EQ(file.readString(QStringLiteral("Long"), QStringLiteral("text"), {}).toUtf8(), longValue);
}

TEST_F(ProfileFileTest, SeesChangesMadeOnDiskAndBatchesWrites) {
  write("[S]\nv=1\n");
  ProfileFile file(path());
  EXPECT_EQ(file.readInteger(QStringLiteral("S"), QStringLiteral("v"), 0), 1);
  write("[S]\nv=22\n");
  EXPECT_EQ(file.readInteger(QStringLiteral("S"), QStringLiteral("v"), 0), 22);
  {
    ProfileFile::Batch batch(file);
    file.writeInteger(QStringLiteral("S"), QStringLiteral("a"), 1);
    file.writeInteger(QStringLiteral("S"), QStringLiteral("b"), 2);
    EXPECT_EQ(read(), QByteArray("[S]\nv=22\n"));  // nothing written yet
  }
  EXPECT_EQ(read(), QByteArray("[S]\r\nv=22\r\na=1\r\nb=2\r\n"));
}

TEST_F(ProfileFileTest, MissingFileReadsEmptyAndAWriteCreatesIt) {
  ProfileFile file(path());
  EXPECT_FALSE(file.exists());
  EXPECT_TRUE(file.readSections().isEmpty());
  EXPECT_FALSE(file.sectionExists(QStringLiteral("S")));
  file.writeBool(QStringLiteral("S"), QStringLiteral("active"), true);
  EXPECT_TRUE(file.lastWriteSucceeded());
  EXPECT_EQ(read(), QByteArray("[S]\r\nactive=1\r\n"));
}

TEST_F(ProfileFileTest, AWriteIntoAMissingFolderReportsFailure) {
  ProfileFile file(dir_.filePath(QStringLiteral("no/such/folder/hotkeys.ini")));
  file.writeBool(QStringLiteral("S"), QStringLiteral("active"), true);
  EXPECT_FALSE(file.lastWriteSucceeded());
}

}  // namespace
}  // namespace zorva
