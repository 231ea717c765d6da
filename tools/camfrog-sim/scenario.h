#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace camfrog_sim {

// One user as a scenario names it.
struct SimUser {
  QString nickname;
  int flags = 0;
  int age = 0;
  int giftPoints = 0;
};

// One line of a scenario, parsed. The format is described in README.md.
struct ScenarioStep {
  enum class Kind {
    Own,             // own <state> [<flags> <nickname>]
    Enter,           // enter <room name>
    Leave,           // leave
    Users,           // users <nick>[:flags[:age[:gift]]] ...   and   join <nick> [flags [age [gift]]]
    Quit,            // quit <nick>
    Say,             // say <nick> <text>
    Burst,           // burst <count> <nick> <text>
    Churn,           // churn <count> <nick> <text>
    Me,              // me <text>
    Server,          // server <text>
    PrivateFrom,     // pm <nick> <text>
    GlobalFrom,      // gm <nick> <group letters> <text>
    Speaker,         // speaker <nick>
    Release,         // release
    Topic,           // topic [<text>]
    TopicUnchanged,  // topic-unchanged
    MenuOpen,        // menu <nick> <context> <handle>
    MenuCommand,     // command <nick> <context> <id>
    Wait,            // wait <milliseconds>
    Raw,             // raw <hex bytes>
  };
  Kind kind = Kind::Wait;
  int line = 0;      // 1-based line number in the scenario
  QString nickname;  // Own, Quit, Say, Burst, Churn, PrivateFrom, GlobalFrom, Speaker, MenuOpen, MenuCommand
  QString text;      // Enter, Say, Burst, Churn, Me, Server, PrivateFrom, GlobalFrom, Topic
  QString groups;    // GlobalFrom: the letters f, o, p, w
  int number = 0;    // Own: state; Wait: ms; Menu*: context; Burst, Churn: count
  int second = 0;    // Own: flags; Menu*: handle or command id
  std::vector<SimUser> users;
  QByteArray raw;
};

struct ParsedScenario {
  std::vector<ScenarioStep> steps;
  QString error;  // "line N: ..." when a line could not be read; steps is then empty
  bool ok() const { return error.isEmpty(); }
};

// Parses scenario lines. Blank lines and lines starting with "#" are skipped.
ParsedScenario parseScenario(const QStringList& lines);
ParsedScenario parseScenarioText(const QString& text);

}  // namespace camfrog_sim
