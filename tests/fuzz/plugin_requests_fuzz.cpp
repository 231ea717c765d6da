// libFuzzer target: requests from plug-ins as they arrive through the C
// interface (a zero-terminated UTF-8 message and a number), through the
// loader's callback to the host's request splitter and the services behind it.
//
// Input: records of one byte choosing the request number, then the message up
// to a zero byte.
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "plugins/plugin_loader.h"
#include "plugins/plugin_requests.h"
#include "shared/text_helpers.h"

namespace {

// What the requests reach, checked where the splitter has cut a message apart.
class CheckingHost : public zorva::PluginHostServices, public zorva::PluginBroadcaster {
 public:
  void sendToRoom(const QString&, const QString&, bool) override {}
  void showInNicknameBox(const QString&) override {}
  void playSound(const QString&) override {}
  void stopSound() override {}
  void setMainWindowVisible(bool) override {}
  void setActionsBoxVisible(bool) override {}
  void showSettings() override {}
  void queueNotification(const QString&, const QString& title, const QString& text, const QString& icon,
                         int seconds) override {
    FUZZ_CHECK(seconds >= 0);
    (void)title;
    (void)text;
    (void)icon;
  }
  void addMenuEntry(const QString&) override {}
  void removeMenuEntry(const QString&) override {}
  void runScriptFile(const QString&, const QString&) override {}
  // A relayed message: "number~text" cut into its number and a text without "~".
  void Broadcast(const QString& message, int number) override {
    FUZZ_CHECK(number >= 0);
    FUZZ_CHECK(!message.contains(QLatin1Char('~')));
    FUZZ_CHECK(!message.isEmpty());
  }
};

constexpr int kNumbers[] = {100, 101, 102, 103, 105, 106, 108, 200, 201, 202, 203, 204,
                            205, 206, 207, 208, 209, 210, 211, 212, 666, 0,   -1,  107};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckingHost host;
  zorva::PluginRequests requests(host, host);
  zorva::PluginLoader loader;
  loader.OnCallBack = [&](const QString& message, int number, bool& handled) {
    requests.OnCallBack(message, number, handled);
  };
  size_t pos = 0;
  while (pos < size) {
    const int number = kNumbers[data[pos++] % std::size(kNumbers)];
    const size_t start = pos;
    while (pos < size && data[pos] != 0) ++pos;
    const std::string message(reinterpret_cast<const char*>(data + start), pos - start);
    ++pos;  // the zero byte
    bool handled = false;
    loader.request(message.c_str(), number, &handled);
    loader.request(message.c_str(), number, nullptr);
    if (number == 100) FUZZ_CHECK(requests.sendLabel() == QString::fromUtf8(message.c_str()));
  }
  return 0;
}
