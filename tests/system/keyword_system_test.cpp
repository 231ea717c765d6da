// Keyword alerts in the running program: the simulated client says room lines,
// and the onKeyword script the settings name says TARGET and KEYWORD back in
// the room for every line of another user that holds a keyword.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "settings/data_folders.h"
#include "settings/registry_store.h"
#include "support/program_session.h"

namespace zorva {
namespace {

using testing::readAll;
using testing::waitFor;
using testing::writeFile;

class KeywordSystem : public testing::ProgramSession {
 protected:
  // The texts the program sent, in order.
  QStringList sentTexts() const {
    QStringList texts;
    for (const QString& line : readAll(record_).split(u'\n', Qt::SkipEmptyParts))
      texts.append(QJsonDocument::fromJson(line.toUtf8()).object().value(QStringLiteral("text")).toString());
    return texts;
  }

  QProcess sim_, zorva_;
  QString record_;
};

TEST_F(KeywordSystem, AnotherUsersLineWithAKeywordRunsTheOnKeywordScriptOnce) {
  ASSERT_TRUE(QDir().mkpath(documentsFolder()));
  const QString script = documentsFolder() + QStringLiteral("/keyword.zvs");
  writeFile(script, "begin SendRoom('alert ' + TARGET + ' ' + KEYWORD, False); end.\n");
  RegistryStore settings(RegistryStore::settingsKey());
  settings.writeString(QStringLiteral("Settings"), QStringLiteral("keywords"), QStringLiteral("pizza,free nitro"));
  settings.writeBool(QStringLiteral("Events"), QStringLiteral("onKeyword_exec"), true);
  settings.writeString(QStringLiteral("Events"), QStringLiteral("onKeyword_execfile"), script);

  const QString scenario = documentsFolder() + QStringLiteral("/keyword_room.txt");
  record_ = documentsFolder() + QStringLiteral("/sent.jsonl");
  QFile::remove(record_);
  // The own lines come as the user's own text and as a room line under the
  // own nickname; neither raises the event. The last line ends the scenario.
  writeFile(scenario,
            "own 2 1 Host\nenter Pizza Place\nusers Host:8 bob\nwait 300\n"
            "say bob who wants PIZZA tonight?\n"
            "say bob two pizzas\n"
            "say bob get FREE   nitro\n"
            "me pizza for everyone\n"
            "say Host free nitro here\n"
            "say bob last pizza\n");
  start(sim_, QStringLiteral(CAMFROG_SIM_PROGRAM),
        {QStringLiteral("--scenario"), scenario, QStringLiteral("--record"), record_});
  ASSERT_TRUE(waitFor(
      [] {
        return RegistryStore(RegistryStore::camfrogKey()).valueExists(QString(), QStringLiteral("CurrentCommPort"));
      },
      10000));
  start(zorva_, QStringLiteral(ZORVA_PROGRAM), {});
  ASSERT_TRUE(waitFor([&] { return sentTexts().contains(QStringLiteral("alert bob pizza")) &&
                                   sentTexts().count(QStringLiteral("alert bob pizza")) == 2; },
                      20000))
      << readAll(record_).toStdString();
  EXPECT_EQ(sentTexts(), (QStringList{QStringLiteral("alert bob pizza"), QStringLiteral("alert bob free nitro"),
                                      QStringLiteral("alert bob pizza")}))
      << readAll(record_).toStdString();
  EXPECT_EQ(zorva_.state(), QProcess::Running);
}

}  // namespace
}  // namespace zorva
