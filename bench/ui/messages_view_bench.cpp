// Adding 10 000 formatted messages (colours, sizes, emoticons, links) to a
// messages view shown in the program's messages view: the time for all of them, the time per
// message, and the styles the view keeps afterwards (bounded by the styles in
// use, however many coloured messages arrived). Goal: all 10 000 in under 1 s.
// AddTenThousandMessagesInReads: the same messages as the program gets them,
// private-message lines of the server handed to the box's line reader, the
// box's batch ended after each read as the session does; argument: messages
// per read. Goal: all 10 000 in under 0.5 s in reads of 100.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextDocument>

#include "messages/emoticon_pictures.h"
#include "messages/messages_box_logic.h"
#include "messages/server_line_reader.h"
#include "platform/fake/fake_platform.h"
#include "settings/registry_store.h"
#include "ui/messages_view.h"

namespace {

QString message(int i) {
  static const char* const colours[] = {"FF0000", "009900", "0000FF", "FF6600", "990099"};
  static const char* const codes[] = {":)", "(L)", ":-/", "(ST)", ";)", "8o|"};
  return QStringLiteral("\\c%1message %2 \\bbold\\b \\s14big\\s10 %3 see www.example.com/%2 or bob%2@example.com")
      .arg(QLatin1String(colours[i % 5]))
      .arg(i)
      .arg(QLatin1String(codes[i % 6]));
}

// state.range(0): 1 when the view is shown, 0 for the document alone.
void AddTenThousandMessages(benchmark::State& state) {
  zorva::platform::FakePlatform fakes;
  zorva::RegistryStore settings(zorva::RegistryStore::settingsKey());
  const std::vector<QImage> pictures = zorva::drawEmoticonPictures();
  int styles = 0;
  int formats = 0;
  for (auto _ : state) {
    state.PauseTiming();
    zorva::MessagesBoxLogic box(
        zorva::MessagesBoxLogic::Bindings{settings, fakes.sound, fakes.shell, [] { return QStringLiteral("me"); },
                                          [](const QString&) {}},
        pictures);
    zorva::MessagesView view;
    view.resize(400, 300);
    if (state.range(0)) {
      view.showDocument(box.view(zorva::MessagesBoxLogic::PrivateTab).document());
      view.show();
    }
    QApplication::processEvents();
    state.ResumeTiming();
    for (int i = 0; i < 10000; ++i) {
      if (i % 4 == 0)
        box.ShowGlobalReceived(QStringLiteral("user%1").arg(i % 50), QStringLiteral("MODERATORS"), message(i));
      else
        box.ShowPrivateReceived(QStringLiteral("user%1").arg(i % 50), message(i));
    }
    QApplication::processEvents();
    state.PauseTiming();
    styles = box.view(zorva::MessagesBoxLogic::PrivateTab).styles().count();
    formats = int(box.view(zorva::MessagesBoxLogic::PrivateTab).document()->allFormats().size());
    if (state.range(0)) view.showDocument(nullptr);
    state.ResumeTiming();
  }
  state.counters["styles_kept"] = styles;
  state.counters["document_formats"] = formats;
  // The time per message is the time per iteration divided by 10 000.
  state.counters["messages_per_s"] =
      benchmark::Counter(double(state.iterations()) * 10000, benchmark::Counter::kIsRate);
}
BENCHMARK(AddTenThousandMessages)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

QString serverLine(int i) {
  const QString from = QStringLiteral("Private message from user%1: \"").arg(i % 50);
  if (i % 4 == 0)
    return from + QStringLiteral("\r\n<b>(*) GLOBAL MESSAGE TO MODERATORS (*)</b>:\r\n     \"") + message(i);
  return from + message(i);
}

// state.range(0): the messages per read; the Private view is shown.
void AddTenThousandMessagesInReads(benchmark::State& state) {
  zorva::platform::FakePlatform fakes;
  zorva::RegistryStore settings(zorva::RegistryStore::settingsKey());
  const std::vector<QImage> pictures = zorva::drawEmoticonPictures();
  QStringList lines;
  for (int i = 0; i < 10000; ++i) lines << serverLine(i);
  const int perRead = int(state.range(0));
  int styles = 0;
  int shown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    zorva::MessagesBoxLogic box(
        zorva::MessagesBoxLogic::Bindings{settings, fakes.sound, fakes.shell, [] { return QStringLiteral("me"); },
                                          [](const QString&) {}},
        pictures);
    zorva::ServerLineReader reader(box);
    zorva::MessagesView view;
    view.resize(400, 300);
    view.showDocument(box.view(zorva::MessagesBoxLogic::PrivateTab).document());
    view.show();
    QApplication::processEvents();
    state.ResumeTiming();
    for (int i = 0; i < lines.size(); ++i) {
      reader.HandleServerLine(lines[i]);
      if ((i + 1) % perRead == 0 || i + 1 == lines.size()) box.endBatch();
    }
    QApplication::processEvents();
    state.PauseTiming();
    styles = box.view(zorva::MessagesBoxLogic::PrivateTab).styles().count();
    shown = box.view(zorva::MessagesBoxLogic::PrivateTab).lineCount() + box.view(zorva::MessagesBoxLogic::GlobalTab).lineCount();
    view.showDocument(nullptr);
    state.ResumeTiming();
  }
  state.counters["styles_kept"] = styles;
  state.counters["lines"] = shown;
  state.counters["messages_per_s"] =
      benchmark::Counter(double(state.iterations()) * 10000, benchmark::Counter::kIsRate);
}
BENCHMARK(AddTenThousandMessagesInReads)
    ->Arg(1)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
