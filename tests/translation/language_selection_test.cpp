// Which language is shown: the start-up folder rule, the numbered choice of
// later windows, the display names and the settings dialog's list.
#include "translation/language_selection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "translation/language_names.h"

namespace zorva {
namespace {

// Names come from a table of regional codes first, then from the plain two-letter language codes,
// and otherwise are the code in square brackets. The match is case-sensitive, so "FR" and "pt_br"
// get brackets. A region without its own name ("fr_FR") is also bracketed rather than falling back
// to "French".
TEST(LanguageName, RegionsThenIsoNamesThenBrackets) {
  const struct {
    const char* code;
    const char* name;
  } cases[] = {
      {"pt_BR", "Brazilian Portuguese"},
      {"de_AT", "Austrian German"},
      {"fr_BE", "Walloon"},
      {"nl_BE", "Flemish"},
      {"en_US", "American English"},
      {"fr", "French"},
      {"nl", "Dutch"},
      {"pl", "Polish"},
      {"pt", "Portuguese"},
      {"FR", "[FR]"},
      {"pt_br", "[pt_br]"},
      {"fr_FR", "[fr_FR]"},
      {"xx", "[xx]"},
      {"", "[]"},
      {"fra", "[fra]"},
  };
  // Each failure prints its code, so the failing case names itself.
  for (const auto& c : cases) EXPECT_EQ(LanguageName(QString::fromUtf8(c.code)), QString::fromUtf8(c.name)) << c.code;
}

// The "locale" folder does not exist until addLanguage first creates a language folder inside it,
// because mkpath makes every missing parent.
class LocaleFolder : public ::testing::Test {
 protected:
  QString root() const { return dir_.filePath(QStringLiteral("locale")); }
  void addLanguage(const QString& code) { ASSERT_TRUE(QDir().mkpath(root() + QLatin1Char('/') + code)); }
  QTemporaryDir dir_;
};

// The stored value is read only as a folder name. It counts only when that folder exists under an
// existing root. An empty value then means the system's language.
TEST_F(LocaleFolder, StartUpSelectsAStoredFolderOrTheSystemLanguageWhenLocaleExists) {
  // No "locale" folder: nothing is selected, whatever is stored.
  EXPECT_EQ(startupLanguage(QString(), root()), std::nullopt);
  EXPECT_EQ(startupLanguage(QStringLiteral("fr"), root()), std::nullopt);
  // Creating "fr" also creates the root, which turns the two nullopt answers above into
  // selections.
  addLanguage(QStringLiteral("fr"));
  EXPECT_EQ(startupLanguage(QString(), root()), QString());  // the system's language
  EXPECT_EQ(startupLanguage(QStringLiteral("fr"), root()), QStringLiteral("fr"));
  EXPECT_EQ(startupLanguage(QStringLiteral("de"), root()), std::nullopt);  // a missing folder
  // "3" is a valid window number, but the start-up rule does not translate numbers.
  EXPECT_EQ(startupLanguage(QStringLiteral("3"), root()), std::nullopt);   // a number is not a folder
}

// Only the exact strings "1" to "8" map to codes. Other numbers, codes and the empty string give
// nullopt.
TEST(WindowLanguage, NumbersOneToEightSelectTheShippedLanguages) {
  const struct {
    const char* stored;
    std::optional<QString> code;
  } cases[] = {
      {"1", QStringLiteral("en")}, {"2", QStringLiteral("fr")}, {"3", QStringLiteral("de")},
      {"4", QStringLiteral("es")}, {"5", QStringLiteral("nl")}, {"6", QStringLiteral("pt")},
      {"7", QStringLiteral("pl")}, {"8", QStringLiteral("it")}, {"0", std::nullopt},
      {"9", std::nullopt},         {"-1", std::nullopt},        {"fr", std::nullopt},
      {"", std::nullopt},          {"pt_BR", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(windowLanguage(QString::fromUtf8(c.stored)), c.code) << c.stored;
}

TEST_F(LocaleFolder, TheListStartsWithDefaultAndNamesEachFolder) {
  // Even with no root folder, the list holds the default entry.
  EXPECT_EQ(languageChoices(root(), QStringLiteral("Default")).size(), 1u);
  for (const char* code : {"fr", "pt_BR", "zz_ZZ"}) addLanguage(QString::fromLatin1(code));
  // This folder is a sibling of the root, not inside it, so the expected count stays at four: the
  // default plus three folders.
  ASSERT_TRUE(QDir().mkpath(root() + QStringLiteral("/../not-a-language")));
  const std::vector<LanguageChoice> choices = languageChoices(root(), QStringLiteral("Défaut"));
  ASSERT_EQ(choices.size(), 4u);
  EXPECT_EQ(choices[0].name, QStringLiteral("Défaut"));
  EXPECT_TRUE(choices[0].code.isEmpty());
  // The test does not fix the order of the folder entries, so they are sorted before comparing.
  QStringList names;
  for (std::size_t i = 1; i < choices.size(); ++i) names.append(choices[i].name + QLatin1Char('=') + choices[i].code);
  names.sort();
  EXPECT_EQ(names, (QStringList{QStringLiteral("Brazilian Portuguese=pt_BR"), QStringLiteral("French=fr"),
                                QStringLiteral("[zz_ZZ]=zz_ZZ")}));
  EXPECT_EQ(choices[std::size_t(chosenLanguage(choices, QStringLiteral("pt_BR")))].code, QStringLiteral("pt_BR"));
  EXPECT_EQ(chosenLanguage(choices, QString()), 0);
  // An unknown code falls back to index 0, the default entry.
  EXPECT_EQ(chosenLanguage(choices, QStringLiteral("de")), 0);  // a stored code whose folder is gone
}

}  // namespace
}  // namespace zorva
