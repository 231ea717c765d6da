#pragma once
// An engine with the forms library, two host routines that record (SendRoom and Log), and a
// way to act on a script's form from the event loop the script waits in.

#include "script_forms/forms_library.h"
#include "script_forms/script_widgets.h"
#include "scripting/script_engine.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace zorva::testing {

// The library must be there before the first script is compiled in this program.
inline const bool kFormsRegistered = scriptforms::registerFormsLibrary();

// The script form that is shown now, or null.
inline QWidget* shownForm() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (dynamic_cast<scriptforms::ScriptFormWidget*>(w) && w->isVisible()) return w;
  return nullptr;
}

inline int scriptWindowCount() {
  int n = 0;
  for (QWidget* w : QApplication::allWidgets())
    if (dynamic_cast<scriptforms::ScriptFormWidget*>(w)) ++n;
  return n;
}

class FormScript : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kFormsRegistered);
    engine.addHostRoutine("procedure SendRoom(text:WideString;visible:boolean);", [this](const QVariantList& a) {
      sent << a[0].toString();
      return QVariant();
    });
    engine.addHostRoutine("procedure Log(s: string);", [this](const QVariantList& a) {
      log << a[0].toString();
      return QVariant();
    });
    engine.setTimeLimit(20000);
  }
  void TearDown() override { EXPECT_EQ(scriptWindowCount(), 0) << "a script window outlived its run"; }

  // Compiles and runs; false when the run stopped on an error (runError() tells).
  bool run(const QString& source) {
    if (!engine.compile(source)) {
      ADD_FAILURE() << "line " << engine.compileError().line << ": " << engine.compileError().message.toStdString();
      return false;
    }
    return engine.run();
  }
  QString runError() const { return engine.runError().text; }

  // Runs `act` once on each script form as it shows, in order; polled from whatever event
  // loop runs (the script's modal loop).
  void onForms(std::vector<std::function<void(QWidget*)>> acts) {
    pending_ = std::move(acts);
    QWidget* last = nullptr;
    poll_.setInterval(5);
    QObject::disconnect(&poll_, nullptr, nullptr, nullptr);
    QObject::connect(&poll_, &QTimer::timeout, [this, last]() mutable {
      QWidget* form = shownForm();
      if (!form || form == last || !QApplication::activeModalWidget() || pending_.empty()) return;
      last = form;
      auto act = std::move(pending_.front());
      pending_.erase(pending_.begin());
      act(form);
    });
    poll_.start();
  }
  void onForm(std::function<void(QWidget*)> act) { onForms({std::move(act)}); }

  scripting::ScriptEngine engine;
  QStringList sent;
  QStringList log;

 private:
  QTimer poll_;
  std::vector<std::function<void(QWidget*)>> pending_;
};

}  // namespace zorva::testing
