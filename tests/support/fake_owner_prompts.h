/*
 * Owner-dashboard prompt double. Each question is logged by name in asked. Text, choice and
 * password questions take their answer from queues, while filter and confirm questions return
 * fixed fields.
 */
#pragma once

#include <QStringList>
#include <deque>

#include "moderation/owner_prompts.h"

namespace zorva {

// Answers the owner dashboard's questions from values set by the test and
// records which dialogs were shown. Unanswered questions are cancelled.
class FakeOwnerPrompts : public OwnerPrompts {
 public:
  FilterAnswer askServerFilter(const QString& filterTitle, const QString& description) override {
    asked.append(QStringLiteral("ServerFilter"));
    filterTitles.append(filterTitle + u'|' + description);
    // Returned unchanged on every call, unlike the queued answers, and Cancel unless the test
    // changes it.
    return filterAnswer;
  }
  std::optional<QString> askText(const TextDialog& dialog) override {
    asked.append(dialog.name);
    lastText = dialog;
    return next(texts);
  }
  std::optional<QString> askChoice(const ChoiceDialog& dialog) override {
    asked.append(dialog.name);
    lastChoice = dialog;
    return next(choices);
  }
  bool confirm(const ConfirmDialog& dialog) override {
    asked.append(dialog.name);
    lastConfirm = dialog;
    return confirmAnswer;
  }
  std::optional<QString> ownerPassword() override {
    asked.append(QStringLiteral("OwnerPassword"));
    return next(passwords);
  }

  QStringList asked, filterTitles;
  FilterAnswer filterAnswer = FilterAnswer::Cancel;
  bool confirmAnswer = false;
  std::deque<std::optional<QString>> texts, choices, passwords;
  // Copies of the latest dialog of each kind, so a test can inspect what the most recent question
  // showed.
  TextDialog lastText;
  ChoiceDialog lastChoice;
  ConfirmDialog lastConfirm;

 private:
  // Takes one answer per call. An empty queue and a queued nullopt both give nullopt, as a
  // cancelled dialog would. E.g. texts {"a", nullopt} gives "a", then nullopt, then nullopt for
  // every later call.
  static std::optional<QString> next(std::deque<std::optional<QString>>& queue) {
    if (queue.empty()) return std::nullopt;
    const bool answered = queue.front().has_value();
    const QString value = answered ? *queue.front() : QString();
    queue.pop_front();
    if (!answered) return std::nullopt;
    return value;
  }
};

}  // namespace zorva
