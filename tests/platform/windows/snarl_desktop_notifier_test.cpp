#include "platform/windows/snarl_desktop_notifier.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <QtEndian>
#include <vector>

using zorva::platform::SnarlDesktopNotifier;

namespace {

// One copy-data message as the stand-in Snarl received it.
struct Received {
  WPARAM sender;
  ULONG_PTR code;
  QByteArray record;

  quint32 number(qsizetype offset) const { return qFromLittleEndian<quint32>(record.constData() + offset); }
  // A text field: its bytes up to the first zero.
  QByteArray text(qsizetype offset) const { return QByteArray(record.constData() + offset); }
  // True when every byte of the field after the text is zero.
  bool zeroAfterText(qsizetype offset, qsizetype size = 1024) const {
    const QByteArray field = record.mid(offset, size);
    const qsizetype end = field.indexOf('\0');
    return end >= 0 && field.mid(end) == QByteArray(size - end, '\0');
  }
};

// Where the text fields start; the extended record's extra, extra2 and two
// reserved numbers follow its class from kExtra on.
constexpr qsizetype kTitle = 16, kText = 1040, kIcon = 2064, kClass = 3088, kExtra = 4112;

// A stand-in for Snarl: a top-level window titled "Snarl" that records the
// requests it receives and answers the version query with a chosen version.
class StandInSnarl {
 public:
  StandInSnarl() {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &StandInSnarl::procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Zorva.Test.Snarl";
    RegisterClassExW(&windowClass);
    window_ = CreateWindowExW(0, L"Zorva.Test.Snarl", L"Snarl", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~StandInSnarl() { DestroyWindow(window_); }
  HWND window() const { return window_; }

  LRESULT version = 0x00020005;
  std::vector<Received> received;
  std::vector<quint32> commands() const {
    std::vector<quint32> list;
    for (const Received& r : received) list.push_back(r.number(0));
    return list;
  }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM first, LPARAM second) {
    auto* self = reinterpret_cast<StandInSnarl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_COPYDATA) {
      const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(second);
      self->received.push_back(
          {first, copy->dwData, QByteArray(static_cast<const char*>(copy->lpData), qsizetype(copy->cbData))});
      return self->received.back().number(0) == SnarlDesktopNotifier::kVersion ? self->version : 1;
    }
    return DefWindowProcW(window, message, first, second);
  }
  HWND window_ = nullptr;
};

constexpr quintptr kProgramWindow = 0x5A5A0;

TEST(SnarlNotifier, WithoutSnarlNothingIsSentAndEverythingFails) {
  SnarlDesktopNotifier notifier([] { return kProgramWindow; });
  EXPECT_FALSE(notifier.isRunning());
  EXPECT_FALSE(notifier.registerApplication(QStringLiteral("App"), QString(), {QStringLiteral("onJoin")}));
  EXPECT_FALSE(notifier.show(QStringLiteral("onJoin"), QStringLiteral("t"), QStringLiteral("x"), 4, QString()));
  notifier.unregisterApplication();  // nothing to reach; must not fail loudly
}

TEST(SnarlNotifier, TheVersionQueryIsABasicRecordWithCommandFive) {
  StandInSnarl snarl;
  SnarlDesktopNotifier notifier([] { return kProgramWindow; });
  EXPECT_TRUE(notifier.isRunning());
  snarl.version = 0;
  EXPECT_FALSE(notifier.isRunning());
  ASSERT_EQ(snarl.received.size(), 2u);
  const Received& query = snarl.received[0];
  EXPECT_EQ(query.code, 2u);
  EXPECT_EQ(query.sender, 0u);
  ASSERT_EQ(query.record.size(), 3088);
  EXPECT_EQ(query.record, [] {
    QByteArray expected(3088, '\0');
    expected[0] = 5;
    return expected;
  }());
}

TEST(SnarlNotifier, RegisteringSendsTheApplicationThenEachClassFromTheProgramWindow) {
  StandInSnarl snarl;
  SnarlDesktopNotifier notifier([] { return kProgramWindow; });
  ASSERT_TRUE(notifier.registerApplication(QStringLiteral("Zorva Camfrog Extension"),
                                           QStringLiteral("C:/Program Files/Zorva/icon.png"),
                                           {QStringLiteral("onStartup"), QStringLiteral("onBan")}));
  EXPECT_EQ(snarl.commands(), (std::vector<quint32>{10, 8, 8}));
  for (const Received& r : snarl.received) {
    EXPECT_EQ(r.code, 2u);
    EXPECT_EQ(r.sender, kProgramWindow);  // remembered before the first request
    EXPECT_EQ(r.record.size(), 3088);
  }
  const Received& application = snarl.received[0];
  EXPECT_EQ(application.number(4), kProgramWindow);
  EXPECT_EQ(application.number(8), 0u);
  EXPECT_EQ(application.number(12), 999u);
  EXPECT_EQ(application.text(kTitle), "Zorva Camfrog Extension");
  EXPECT_EQ(application.text(kText), "");
  EXPECT_EQ(application.text(kIcon), "C:\\Program Files\\Zorva\\icon.png");
  for (qsizetype field : {kTitle, kText, kIcon}) EXPECT_TRUE(application.zeroAfterText(field)) << field;

  const Received& first = snarl.received[1];
  EXPECT_EQ(first.number(4), 0u);
  EXPECT_EQ(first.number(12), 0u);
  EXPECT_EQ(first.text(kTitle), "Zorva Camfrog Extension");
  EXPECT_EQ(first.text(kText), "onStartup");
  EXPECT_EQ(snarl.received[2].text(kText), "onBan");
}

TEST(SnarlNotifier, ANotificationIsAnExtendedRecordWithItsClass) {
  StandInSnarl snarl;
  SnarlDesktopNotifier notifier([] { return kProgramWindow; });
  ASSERT_TRUE(notifier.show(QStringLiteral("onKick"), QStringLiteral("Kicked"), QStringLiteral("bob was kicked"), 7,
                            QStringLiteral("C:/data/kick.png")));
  ASSERT_EQ(snarl.received.size(), 1u);
  const Received& shown = snarl.received[0];
  EXPECT_EQ(shown.code, 2u);
  EXPECT_EQ(shown.sender, 0u);  // not registered
  ASSERT_EQ(shown.record.size(), 6168);
  EXPECT_EQ(shown.number(0), 32u);
  EXPECT_EQ(shown.number(4), 0u);
  EXPECT_EQ(shown.number(8), 7u);
  EXPECT_EQ(shown.number(12), 0u);
  EXPECT_EQ(shown.text(kTitle), "Kicked");
  EXPECT_EQ(shown.text(kText), "bob was kicked");
  EXPECT_EQ(shown.text(kIcon), "C:\\data\\kick.png");
  EXPECT_EQ(shown.text(kClass), "onKick");
  for (qsizetype field : {kTitle, kText, kIcon, kClass}) EXPECT_TRUE(shown.zeroAfterText(field)) << field;
  EXPECT_EQ(shown.record.mid(kExtra), QByteArray(6168 - kExtra, '\0'));
}

TEST(SnarlNotifier, TextsLongerThanTheirFieldAreCutAndStayZeroTerminated) {
  StandInSnarl snarl;
  SnarlDesktopNotifier notifier([] { return kProgramWindow; });
  const QString longText(2000, QLatin1Char('x'));
  ASSERT_TRUE(notifier.show(longText, longText, QStringLiteral("t"), 1, QString()));
  const Received& shown = snarl.received.at(0);
  EXPECT_EQ(shown.text(kTitle), QByteArray(1023, 'x'));
  EXPECT_EQ(shown.text(kClass), QByteArray(1023, 'x'));
  EXPECT_EQ(shown.text(kText), "t");  // the title did not run into the next field
}

TEST(SnarlNotifier, WithdrawingForgetsTheWindowBeforeTheRequestGoesOut) {
  StandInSnarl snarl;
  SnarlDesktopNotifier notifier([] { return kProgramWindow; });
  ASSERT_TRUE(notifier.registerApplication(QStringLiteral("App"), QString(), {}));
  ASSERT_TRUE(notifier.show(QStringLiteral("onJoin"), QStringLiteral("a"), QStringLiteral("b"), 2, QString()));
  notifier.unregisterApplication();
  notifier.isRunning();
  EXPECT_EQ(snarl.commands(), (std::vector<quint32>{10, 32, 7, 5}));
  EXPECT_EQ(snarl.received[1].sender, kProgramWindow);
  const Received& withdraw = snarl.received[2];
  EXPECT_EQ(withdraw.sender, 0u);
  EXPECT_EQ(withdraw.number(4), kProgramWindow);
  EXPECT_EQ(snarl.received[3].sender, 0u);
}

TEST(SnarlNotifier, WithoutAProgramWindowAWindowOfItsOwnRegisters) {
  StandInSnarl snarl;
  SnarlDesktopNotifier notifier([] { return quintptr(0); });
  ASSERT_TRUE(notifier.registerApplication(QStringLiteral("App"), QString(), {}));
  const Received& application = snarl.received.at(0);
  EXPECT_NE(application.sender, 0u);
  EXPECT_EQ(application.number(4), quint32(application.sender));
  EXPECT_TRUE(IsWindow(reinterpret_cast<HWND>(application.sender)));
}

}  // namespace
