/*
 * Double for the shared prompts. Errors, confirm questions, name requests and custom-reason
 * requests are recorded in their own lists, and names and reasons are answered from queues.
 */
#pragma once

#include <QStringList>
#include <deque>

#include "shared/prompts.h"

namespace zorva {

// Answers the program's questions from queues filled by the test, and records
// what was asked.
class FakePrompts : public Prompts {
 public:
  void showError(const QString& text, bool beep) override {
    errors.append(text);
    // Beeps are counted apart from the error text, so a test can check both that an error showed
    // and whether it asked for a beep.
    if (beep) ++errorBeeps;
  }
  bool confirm(const QString& text) override {
    questions.append(text);
    return confirmAnswer;
  }
  std::optional<QString> askName(const QString& title, const QString& instruction, const QString& content,
                                 const QString& allowed) override {
    // Title, instruction and content are joined with '|' into one entry; the allowed characters of
    // the latest call overwrite allowedCharacters.
    asked.append(title + u'|' + instruction + u'|' + content);
    allowedCharacters = allowed;
    // An empty queue and a queued nullopt both return nullopt; each call consumes at most one
    // entry.
    if (names.empty()) return std::nullopt;
    const bool answered = names.front().has_value();
    const QString name = answered ? *names.front() : QString();
    names.pop_front();
    if (!answered) return std::nullopt;
    return name;
  }

  std::optional<QString> customReason(const QString& actionTitle) override {
    customTitles.append(actionTitle);
    if (reasons.empty()) return std::nullopt;
    const bool answered = reasons.front().has_value();
    const QString reason = answered ? *reasons.front() : QString();
    reasons.pop_front();
    if (!answered) return std::nullopt;
    return reason;
  }

  QStringList errors, questions, asked, customTitles;
  std::deque<std::optional<QString>> reasons;
  int errorBeeps = 0;
  // Defaults to yes, so confirm questions pass unless the test sets it to false.
  bool confirmAnswer = true;
  std::deque<std::optional<QString>> names;
  QString allowedCharacters;
};

}  // namespace zorva
