#pragma once

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace zorva {

// Answers the next modal dialog: once the code under test sits in the
// dialog's exec(), `answer` runs on it (and should close it). The check runs
// from the dialog's own event loop, so no time passes in the test.
inline void whenDialogShows(std::function<void(QDialog*)> answer) {
  auto* timer = new QTimer;
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    answer(dialog);
    if (dialog->isVisible()) dialog->reject();  // an answer that forgot to close it
  });
  timer->start();
}

// Clicks a standard button of the dialog's button box.
inline void clickStandard(QDialog* dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog->findChild<QDialogButtonBox*>();
  if (box && box->button(which)) box->button(which)->click();
}

}  // namespace zorva
