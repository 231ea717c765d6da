/*
 * Tests the message box logic and its free helpers: reading "Private message" server lines into
 * direction, nick and text, recognising and building global messages with their group colours and
 * command letters, the unread counter caption, text decoding, and how the box fills its two views.
 * The fixture wires a MessagesBoxLogic to a registry settings store, a fake sound player and a
 * fake shell, an own-name callback and a lambda that collects sent commands. Tests then read back
 * view lines, counters, tab marks, played sounds, beeps and opened links. Several tests check that
 * lines handed over in one read are counted at once but laid out and signalled only when the read
 * ends.
 */
#include "messages/messages_box_logic.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "messages/emoticon_pictures.h"
#include "messages/server_line_reader.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"

namespace zorva {
namespace {

using Tab = MessagesBoxLogic::Tab;

// The box is declared last, so settings, sound, shell, sent and ownName are all constructed before
// the Bindings handed to it are built from them.
class MessagesBoxTest : public ::testing::Test {
 protected:
  // The store is opened on the program's own settings key rather than a temporary one, so the
  // sound keys are cleared to keep a value written by an earlier test, such as
  // SoundsFollowTheirSettings, from changing what this test hears.
  MessagesBoxTest() {
    for (const char* key : {"sound_global", "file_sound_global", "sound_private", "file_sound_private"})
      settings.deleteKey(QStringLiteral("Settings"), QLatin1String(key));
  }

  // Each message shows as three blocks: a header, an indented message line and a blank " " line.
  // lineCount is checked first because an empty QTextDocument still has one empty block, which
  // would otherwise come back as a single "" line.
  QStringList lines(Tab tab) {
    QStringList out;
    QTextDocument* doc = box.view(tab).document();
    if (box.view(tab).lineCount() == 0) return out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) out << b.text();
    return out;
  }
  // The text colour of the message line (the second of the last message).
  QColor messageColour(Tab tab) {
    QTextDocument* doc = box.view(tab).document();
    const QTextBlock line2 = doc->findBlockByNumber(doc->blockCount() - 2);
    // Only the first fragment is read, which is where the group colour starts on the message line.
    return line2.begin().fragment().charFormat().foreground().color();
  }

  // Tests read and write the same keys the box reads, so settings.writeString or writeBool here
  // changes the box's behaviour directly.
  RegistryStore settings{RegistryStore::settingsKey()};
  platform::FakeSoundPlayer sound;
  platform::FakeShell shell;
  QStringList sent;
  QString ownName = QStringLiteral("Me");
  // ownName is read each time the callback runs, and every command the box sends is appended to
  // sent in order.
  MessagesBoxLogic box{MessagesBoxLogic::Bindings{settings, sound, shell, [this] { return ownName; },
                                                  [this](const QString& command) { sent << command; }},
                       drawEmoticonPictures()};
};

TEST(PrivateLineParsing, TokensDirectionAndText) {
  struct Case {
    QString line;
    std::optional<PrivateLine> expected;
  };
  const QString longText(12000, u'x');
  // The cases show these rules: "to" sets sent and "from" clears it. Tags are stripped from the
  // nick and text, colons are removed from the nick ("b:o:b" gives "bob"), and a comma may stand
  // where the colon is. Surrounding blanks are trimmed. A capitalised "From", any other word, or a
  // line with no nick is rejected, and text is cut to 10000 characters (12000 x's give the first
  // 10000).
  const Case cases[] = {
      {"Private message from bob: \"hello there", PrivateLine{false, "bob", "hello there"}},
      {"Private message to alice: \"  hi  ", PrivateLine{true, "alice", "hi"}},
      {"Private message from <b>bob</b>: \"<i>hi</i>", PrivateLine{false, "bob", "hi"}},
      {"Private message from <B>b:o:b</B>, \"x \"quoted\"", PrivateLine{false, "bob", "x \"quoted\""}},
      {"Private message From bob: \"x", std::nullopt},
      {"Private message sent bob: \"x", std::nullopt},
      {"Private message from", std::nullopt},
      {"Private message from bob: \"" + longText, PrivateLine{false, "bob", longText.left(10000)}},
  };
  for (const Case& c : cases) {
    const auto parsed = parsePrivateLine(c.line);
    // Only the first 60 characters are printed on failure, so the 12000-character case stays
    // readable.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.line.left(60).toStdString();
    if (!parsed) continue;
    EXPECT_EQ(parsed->sent, c.expected->sent);
    EXPECT_EQ(parsed->nick, c.expected->nick);
    EXPECT_EQ(parsed->text, c.expected->text) << c.line.left(60).toStdString();
  }
}

// The title must start the line and be in upper case. The message follows the opening quote, and a
// closing quote is optional.
TEST(GlobalMessages, RecognisedCaseSensitivelyWithGroupAndMessage) {
  const auto global = recogniseGlobal("(*) GLOBAL MESSAGE TO OPERATORS + OWNERS (*):\r\n     \"hello all\"");
  ASSERT_TRUE(global);
  EXPECT_EQ(global->group, "OPERATORS + OWNERS");
  EXPECT_EQ(global->message, "hello all");
  const auto open = recogniseGlobal("(*) GLOBAL MESSAGE TO MODERATORS (*):\r\n     \"no closing quote");
  ASSERT_TRUE(open);
  EXPECT_EQ(open->message, "no closing quote");
  EXPECT_FALSE(recogniseGlobal("(*) global message TO ALL (*): \"x"));
  EXPECT_FALSE(recogniseGlobal("hello (*) GLOBAL MESSAGE"));
}

TEST(GlobalMessages, GroupColours) {
  const std::pair<const char*, const char*> cases[] = {
      {"OWNERS", "FF0000"},     {"OPERATORS", "009900"},           {"OPPLUS + OWNERS", "009900"},
      {"MODERATORS", "009900"}, {"OPERATORS + OWNERS", "009900"},  {"FRIENDS", "0000FF"},
      {"ALL", "0000FF"},        {"FRIENDS + OPERATORS", "000000"}, {"owners", "000000"},
  };
  // OWNERS alone is red, and groups naming operators, moderators or opplus are green. FRIENDS or
  // ALL alone are blue, while the mixed FRIENDS + OPERATORS is black. Matching is case-sensitive,
  // so "owners" is also black.
  for (const auto& [group, code] : cases) EXPECT_EQ(groupColourOf(group).code, code) << group;
}

TEST(GlobalMessages, CommandLettersAndTitles) {
  struct Case {
    RecipientGroups groups;
    RecipientGroups after;
    const char* head;
  };
  // The letters f, o, p and w stand for the four flags in order and appear for each one that is
  // set. With no flag set, the function sets the last three itself, sends 'opw' and titles the
  // message MODERATORS. All four give ALL. The after column checks the groups the call leaves
  // behind.
  const Case cases[] = {
      {{false, false, false, false},
       {false, true, true, true},
       "/msg 'opw' \r\n<b>(*) GLOBAL MESSAGE TO MODERATORS (*)</b>:"},
      {{true, true, true, true}, {true, true, true, true}, "/msg 'fopw' \r\n<b>(*) GLOBAL MESSAGE TO ALL (*)</b>:"},
      {{false, true, false, true},
       {false, true, false, true},
       "/msg 'ow' \r\n<b>(*) GLOBAL MESSAGE TO OPERATORS + OWNERS (*)</b>:"},
      {{true, false, false, false},
       {true, false, false, false},
       "/msg 'f' \r\n<b>(*) GLOBAL MESSAGE TO FRIENDS (*)</b>:"},
      {{true, true, false, false},
       {true, true, false, false},
       "/msg 'fo' \r\n<b>(*) GLOBAL MESSAGE TO FRIENDS + OPERATORS (*)</b>:"},
  };
  // c is copied because buildGlobalCommand may change the groups it is given.
  for (Case c : cases) {
    const QString command = buildGlobalCommand(c.groups, "hi");
    EXPECT_EQ(command, QString::fromLatin1(c.head) + "\r\n     \"hi") << c.head;
    EXPECT_EQ(c.groups, c.after) << c.head;
  }
}

// From "0", 99 steps reach "99", the 100th gives "99+", and later steps keep "99+".
TEST(UnreadCounter, CountsTo99ThenPlus) {
  QString caption = "0";
  for (int i = 0; i < 99; ++i) caption = nextCounterCaption(caption);
  EXPECT_EQ(caption, "99");
  caption = nextCounterCaption(caption);
  EXPECT_EQ(caption, "99+");
  EXPECT_EQ(nextCounterCaption(caption), "99+");
}

TEST(MessageText, Utf8BytesAreDecodedOnce) {
  // A Latin-1 string that holds UTF-8 bytes is decoded to é. Text that is already decoded, or
  // whose bytes are not valid UTF-8 (a lone 0xEF), comes back unchanged.
  EXPECT_EQ(decodeMessageText(QString::fromLatin1("caf\xC3\xA9")), QString::fromUtf8("café"));
  EXPECT_EQ(decodeMessageText(QString::fromUtf8("café")), QString::fromUtf8("café"));
  EXPECT_EQ(decodeMessageText(QString::fromLatin1("na\xEFve")), QString::fromLatin1("na\xEFve"));
  EXPECT_EQ(decodeMessageText(QString::fromUtf8("日本")), QString::fromUtf8("日本"));
}

TEST_F(MessagesBoxTest, ReceivedPrivateMessageFillsThePrivateViewAndCounts) {
  ServerLineReader reader(box);
  // ":)" becomes one object replacement character, which is a picture. The unrelated server line
  // adds nothing. The Global tab is shown by default, so the Private tab is marked.
  reader.HandleServerLine("Private message from bob: \"hello :)");
  reader.HandleServerLine("Some other server line");
  EXPECT_EQ(lines(Tab::PrivateTab),
            (QStringList{"bob to you ", QString("    hello ") + QChar::ObjectReplacementCharacter, " "}));
  EXPECT_TRUE(lines(Tab::GlobalTab).isEmpty());
  EXPECT_EQ(box.counterCaption(), "1");
  EXPECT_TRUE(box.counterVisible());
  EXPECT_TRUE(box.tabMarked(Tab::PrivateTab));  // the Global tab is shown
  EXPECT_FALSE(box.tabMarked(Tab::GlobalTab));
}

// The messages of one read: their text is in the views at once and counts at
// once, but a shown view lays them out, and hears of them, once, when the read
// ends; they then read in order with their formatting.
TEST_F(MessagesBoxTest, MessagesOfOneReadAreLaidOutTogetherInOrder) {
  QTextDocument* doc = box.view(Tab::PrivateTab).document();
  // Without a text width the document would not be laid out, and the height comparisons below
  // would show nothing.
  doc->setTextWidth(300);  // laid out as in a shown view
  std::vector<int> added;
  QObject::connect(&box, &MessagesBoxLogic::lineAdded, [&added](int tab) { added.push_back(tab); });
  // A message outside any read is laid out and signalled at once, giving the baseline height.
  box.ShowPrivateReceived("ann", "first");
  ASSERT_EQ(added, std::vector<int>{Tab::PrivateTab});
  const qreal heightBefore = doc->documentLayout()->documentSize().height();
  ASSERT_GT(heightBefore, 0);

  ServerLineReader reader(box);
  // In C++ source "\\b" is a backslash followed by b, the bold code. Dan's line carries a global
  // title, so it goes to the Global tab.
  reader.HandleServerLine("Private message from bob: \"one \\bbold\\b");
  reader.HandleServerLine(
      "Private message from dan: \"\r\n<b>(*) GLOBAL MESSAGE TO FRIENDS (*)</b>:\r\n     \"to friends");
  reader.HandleServerLine("Private message from carol: \"two www.x.org :)");
  EXPECT_EQ(lines(Tab::PrivateTab),
            (QStringList{"ann to you ", "    first", " ", "bob to you ", "    one bold", " ", "carol to you ",
                         QString("    two www.x.org ") + QChar::ObjectReplacementCharacter, " "}));
  EXPECT_EQ(lines(Tab::GlobalTab), (QStringList{"dan (to FRIENDS) ", "    to friends", " "}));
  EXPECT_EQ(box.counterCaption(), "4");
  // The read is still open: all three messages already count and show as text, but the private
  // layout height is unchanged and only ann's message has been signalled.
  EXPECT_EQ(doc->documentLayout()->documentSize().height(), heightBefore);
  EXPECT_EQ(added.size(), 1u);

  box.endBatch();
  EXPECT_GT(doc->documentLayout()->documentSize().height(), heightBefore);
  // endBatch signals once for each message of the read, in arrival order.
  EXPECT_EQ(added, (std::vector<int>{Tab::PrivateTab, Tab::GlobalTab, Tab::PrivateTab}));
  // Blocks 0 to 2 are ann's message and block 3 is bob's header, so block 4 is his message line.
  // The characters just inside and just before "bold" check that the bold code covers only that
  // word.
  const QTextBlock boldLine = doc->findBlockByNumber(4);
  const int bold = boldLine.position() + int(boldLine.text().indexOf("bold"));
  QTextCursor at(doc);
  at.setPosition(bold + 1);
  EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
  at.setPosition(bold - 1);
  EXPECT_EQ(at.charFormat().fontWeight(), QFont::Normal);
  // Block 7 is carol's message line, and a position inside "www" must fall within the link.
  const QTextBlock linkLine = doc->findBlockByNumber(7);
  EXPECT_EQ(box.view(Tab::PrivateTab).linkTextAt(linkLine.position() + int(linkLine.text().indexOf("www")) + 2),
            "www.x.org");
  // Emoticon picture 0 is saved under the given folder prefix, with its code as the alt text.
  EXPECT_TRUE(box.view(Tab::PrivateTab).toHtml("x", "images/").contains("<img src=\"images/0.png\" alt=\":)\""));
}

// A read nobody ends (a line handed over outside the link's reads) is laid out
// when the event loop runs again; emptying a view in the middle of a read
// keeps the read's later messages together.
TEST_F(MessagesBoxTest, AReadLeftOpenEndsWithTheEventLoopAndSurvivesClearing) {
  std::vector<int> added;
  QObject::connect(&box, &MessagesBoxLogic::lineAdded, [&added](int tab) { added.push_back(tab); });
  ServerLineReader reader(box);
  reader.HandleServerLine("Private message from bob: \"gone");
  // Clearing the view removes "gone", but the read stays open, so "kept" is still held back
  // afterwards.
  box.clearView(Tab::PrivateTab);
  reader.HandleServerLine("Private message from bob: \"kept");
  EXPECT_TRUE(box.view(Tab::PrivateTab).inBatch());
  EXPECT_TRUE(added.empty());
  // Nothing ends this read explicitly, so running the event loop has to close it for both tabs and
  // signal the held message once.
  QCoreApplication::processEvents();
  EXPECT_FALSE(box.view(Tab::PrivateTab).inBatch());
  EXPECT_FALSE(box.view(Tab::GlobalTab).inBatch());
  EXPECT_EQ(added, std::vector<int>{Tab::PrivateTab});
  EXPECT_EQ(lines(Tab::PrivateTab), (QStringList{"bob to you ", "    kept", " "}));
  // Messages outside a read are signalled one by one, as they come.
  box.ShowPrivateReceived("bob", "alone");
  EXPECT_EQ(added.size(), 2u);
}

TEST_F(MessagesBoxTest, SentPrivateMessageNeitherCountsNorSounds) {
  // A sent message is headed "You to …" and does not touch the counter or the sound player.
  box.HandlePrivateLine("Private message to alice: \"hi");
  EXPECT_EQ(lines(Tab::PrivateTab), (QStringList{"You to alice ", "    hi", " "}));
  EXPECT_EQ(box.counterCaption(), "0");
  EXPECT_FALSE(box.counterVisible());
  EXPECT_TRUE(sound.played.isEmpty());
}

TEST_F(MessagesBoxTest, ReceivedGlobalMessageInGroupColourSetsInputColour) {
  // The private tab is shown, so a global message must mark the Global tab.
  box.setShownTab(Tab::PrivateTab);
  box.HandlePrivateLine(
      "Private message from bob: \"\r\n<b>(*) GLOBAL MESSAGE TO FRIENDS (*)</b>:\r\n     \"to friends");
  EXPECT_EQ(lines(Tab::GlobalTab), (QStringList{"bob (to FRIENDS) ", "    to friends", " "}));
  EXPECT_EQ(messageColour(Tab::GlobalTab), QColor(QRgb(0x0000FF)));
  // The input colour follows the group of the last received global message.
  EXPECT_EQ(box.inputColour(), 0x0000FFu);
  EXPECT_TRUE(box.tabMarked(Tab::GlobalTab));
  box.HandlePrivateLine("Private message from bob: \"(*) GLOBAL MESSAGE TO OPPLUS + OWNERS (*): \"green");
  EXPECT_EQ(messageColour(Tab::GlobalTab), QColor(QRgb(0x009900)));
  box.HandlePrivateLine("Private message from bob: \"(*) GLOBAL MESSAGE TO FRIENDS + OPERATORS (*): \"black");
  EXPECT_EQ(messageColour(Tab::GlobalTab), QColor(QRgb(0x000000)));
  EXPECT_EQ(box.inputColour(), 0x000000u);
  // Showing a tab clears its mark.
  box.setShownTab(Tab::GlobalTab);
  EXPECT_FALSE(box.tabMarked(Tab::GlobalTab));
}

TEST_F(MessagesBoxTest, SentGlobalMessageUsesTheOwnName) {
  // A sent global message takes its header from the own-name callback, with a trailing ": ".
  box.HandlePrivateLine(
      "Private message to 'ow': \"\r\n<b>(*) GLOBAL MESSAGE TO OPERATORS + OWNERS (*)</b>:\r\n     \"hey");
  EXPECT_EQ(lines(Tab::GlobalTab), (QStringList{"Me (to OPERATORS + OWNERS) : ", "    hey", " "}));
  EXPECT_EQ(box.counterCaption(), "0");
}

TEST_F(MessagesBoxTest, LowerCaseGlobalTitleIsAPrivateMessage) {
  // The title is not recognised in lower case, so the whole line is shown as an ordinary private
  // message of three blocks.
  box.HandlePrivateLine("Private message from bob: \"(*) global message TO ALL (*): \"x");
  EXPECT_TRUE(lines(Tab::GlobalTab).isEmpty());
  EXPECT_EQ(lines(Tab::PrivateTab).size(), 3);
}

TEST_F(MessagesBoxTest, CounterStopsAt99PlusUntilActivated) {
  // 101 messages push the caption past 99 to "99+". activated() resets it to "0" and hides it, and
  // while the box is active new messages are not counted.
  for (int i = 0; i < 101; ++i) box.ShowPrivateReceived("bob", "x");
  EXPECT_EQ(box.counterCaption(), "99+");
  box.activated();
  EXPECT_EQ(box.counterCaption(), "0");
  EXPECT_FALSE(box.counterVisible());
  box.setBoxActive(true);
  box.ShowPrivateReceived("bob", "seen at once");
  EXPECT_EQ(box.counterCaption(), "0");
}

TEST_F(MessagesBoxTest, MessageForTheShownTabMarksNothing) {
  box.setShownTab(Tab::PrivateTab);
  box.ShowPrivateReceived("bob", "x");
  EXPECT_FALSE(box.tabMarked(Tab::PrivateTab));
  EXPECT_FALSE(box.tabMarked(Tab::GlobalTab));
}

TEST_F(MessagesBoxTest, SoundsFollowTheirSettings) {
  // The private sound file exists and holds a few bytes, while the global one does not exist. Only
  // the private one is played, and once sound_private is false nothing more is played.
  QTemporaryDir dir;
  const QString wave = dir.filePath("ding.wav");
  QFile f(wave);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("RIFF");
  f.close();
  settings.writeString("Settings", "file_sound_private", wave);
  settings.writeString("Settings", "file_sound_global", dir.filePath("missing.wav"));
  box.ShowPrivateReceived("bob", "x");
  box.ShowGlobalReceived("bob", "ALL", "x");
  EXPECT_EQ(sound.played, QStringList{wave});
  settings.writeBool("Settings", "sound_private", false);
  box.ShowPrivateReceived("bob", "x");
  EXPECT_EQ(sound.played, QStringList{wave});
}

TEST_F(MessagesBoxTest, SendingBuildsCommandsAndBeepsOnEmptyInput) {
  // The nick and text are trimmed before the command is built. An empty nick or blank text returns
  // false and beeps.
  EXPECT_TRUE(box.SendPrivateMessage("  bob ", " hello\r\n"));
  EXPECT_FALSE(box.SendPrivateMessage("", "text present"));
  EXPECT_FALSE(box.SendPrivateMessage("bob", " \r\n"));
  RecipientGroups none{false, false, false, false};
  // With no group set, the 'opw' MODERATORS form is used. The default-constructed groups with
  // blank text fail, making the third beep counted below.
  EXPECT_TRUE(box.SendGlobalMessage(none, "all of you"));
  RecipientGroups some;
  EXPECT_FALSE(box.SendGlobalMessage(some, "  "));
  EXPECT_EQ(sent, (QStringList{"/msg bob hello",
                               "/msg 'opw' \r\n<b>(*) GLOBAL MESSAGE TO MODERATORS (*)</b>:\r\n     \"all of you"}));
  EXPECT_EQ(shell.beeps.size(), 3u);
}

TEST_F(MessagesBoxTest, OnlyWebAndMailLinksOpen) {
  box.openLink("www.example.com");
  box.openLink("bob@example.com");
  box.openLink("file:///etc/passwd");
  EXPECT_EQ(shell.opened, (QStringList{"http://www.example.com", "mailto:bob@example.com"}));
}

TEST_F(MessagesBoxTest, StylesStayBoundedOverManyColouredMessages) {
  // Each message is red or green (green when i % 3 is 0), with bold and size-14 words and a link
  // whose address differs each time. The style count must stay small regardless.
  for (int i = 0; i < 300; ++i)
    box.ShowPrivateReceived(
        "bob", QStringLiteral("\\c%1%2 \\bword\\b \\s14big www.x.org/%2").arg(i % 3 ? "FF0000" : "00FF00").arg(i));
  // Normal, bold header, bold size 10 (=normal size), black message, two
  // colours, their bold and size-14 forms: a handful, not hundreds.
  EXPECT_LE(box.view(Tab::PrivateTab).styles().count(), 12);
  // Links to different addresses share their format in the document too.
  EXPECT_LE(box.view(Tab::PrivateTab).document()->allFormats().size(), 40);
  // The last block is the blank line, so the one before it is the last message line, which links
  // to address 299.
  const QTextBlock line2 = box.view(Tab::PrivateTab).document()->lastBlock().previous();
  EXPECT_EQ(box.view(Tab::PrivateTab).linkTextAt(line2.position() + line2.text().indexOf("www") + 2), "www.x.org/299");
  // Clearing the view drops every style but one.
  box.clearView(Tab::PrivateTab);
  EXPECT_EQ(box.view(Tab::PrivateTab).styles().count(), 1);
  EXPECT_TRUE(lines(Tab::PrivateTab).isEmpty());
}

TEST_F(MessagesBoxTest, SavedHtmlReferencesPicturesInTheImagesFolder) {
  box.ShowPrivateReceived("bob", "hi :) \\cFF0000red www.x.org");
  // The image folder prefix is used exactly as given, backslash included, and the title goes into
  // the HTML title element.
  const QString html = box.view(Tab::PrivateTab).toHtml("Private Messages [x]", "images\\");
  EXPECT_TRUE(html.contains("<title>Private Messages [x]</title>"));
  EXPECT_TRUE(html.contains("<img src=\"images\\0.png\" alt=\":)\""));
  EXPECT_TRUE(html.contains("<a href=\"http://www.x.org\""));
  EXPECT_TRUE(html.contains("color:#ff0000"));
  QTemporaryDir dir;
  // writePictures saves each used picture as its index plus ".png" in the folder.
  ASSERT_TRUE(box.view(Tab::PrivateTab).writePictures(dir.path()));
  EXPECT_TRUE(QFile::exists(dir.filePath("0.png")));
}

TEST(EmoticonPictureFiles, MissingOnesAreInstalledAndUserFilesKept) {
  QTemporaryDir dir;
  QImage own(5, 5, QImage::Format_RGB32);
  own.fill(Qt::red);
  ASSERT_TRUE(own.save(dir.filePath("3.bmp"), "BMP"));
  QFile broken(dir.filePath("7.bmp"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture");
  broken.close();
  // A user's readable 3.bmp is kept at its 5×5 size. The unreadable 7.bmp is also left in place
  // and loads as a null picture. Missing files are written from the drawn 19×19 pictures, and 40
  // pictures are loaded in all.
  installEmoticonPictures(dir.path());
  const std::vector<QImage> pictures = loadEmoticonPictures(dir.path());
  ASSERT_EQ(pictures.size(), 40u);
  EXPECT_EQ(pictures[3].size(), QSize(5, 5));
  EXPECT_TRUE(pictures[7].isNull());
  EXPECT_EQ(pictures[0].size(), QSize(19, 19));
  // The installed ones read back as the program drew them.
  const std::vector<QImage> drawn = drawEmoticonPictures();
  for (int i : {0, 1, 39}) EXPECT_EQ(pictures[size_t(i)].convertToFormat(QImage::Format_RGB32), drawn[size_t(i)]) << i;
  // An unreadable picture is shown as its code.
  RichTextDocument doc(pictures);
  doc.AddRichText(";) :)");
  EXPECT_EQ(doc.document()->toPlainText(), QString(";) ") + QChar::ObjectReplacementCharacter);
}

}  // namespace
}  // namespace zorva
