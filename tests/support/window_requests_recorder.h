#pragma once

#include <QStringList>

#include "app/window_requests.h"

namespace zorva {

// Records each window request as a line ("nickname Alice", "settings",
// "actions box toggled" ...), in order, into its own list or a journal shared
// with other recorders.
class WindowRequestsRecorder : public WindowRequests {
 public:
  explicit WindowRequestsRecorder(QStringList* journal = nullptr) : journal_(journal ? *journal : requests) {}

  bool mainWindowHidden() const override { return hidden; }
  void showNickname(const QString& nickname) override { journal_.append(QStringLiteral("nickname ") + nickname); }
  void showPage(MainPage page) override {
    journal_.append(page == MainPage::Operator ? QStringLiteral("page operator") : QStringLiteral("page connection"));
  }
  void openSettings() override { journal_.append(QStringLiteral("settings")); }
  void setMainWindowShown(bool shown) override {
    journal_.append(shown ? QStringLiteral("main window shown") : QStringLiteral("main window hidden"));
  }
  void setMainWindowCaption(const QString& caption) override { journal_.append(QStringLiteral("caption ") + caption); }
  void setActionsBoxShown(bool shown) override {
    journal_.append(shown ? QStringLiteral("actions box shown") : QStringLiteral("actions box hidden"));
  }
  void toggleActionsBox() override { journal_.append(QStringLiteral("actions box toggled")); }

  bool hidden = true;
  QStringList requests;

 private:
  QStringList& journal_;
};

}  // namespace zorva
