#include "settings/window_place.h"

#include <gtest/gtest.h>

#include "settings/registry_store.h"

namespace zorva {
namespace {

TEST(WindowPlace, ReadsOnlyFourWholeNumbersWithAPositiveSize) {
  struct Case {
    const char* text;
    std::optional<QRect> place;
  } cases[] = {
      {"1,2,3,4", QRect(1, 2, 3, 4)}, {" 5, 6 ,7,8", QRect(5, 6, 7, 8)}, {"-20,30,240,380", QRect(-20, 30, 240, 380)},
      {"1,2,3", std::nullopt},        {"1,2,3,4,5", std::nullopt},       {"a,2,3,4", std::nullopt},
      {"1,2,0,4", std::nullopt},      {"1,2,3,-4", std::nullopt},        {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeWindowPlace(QString::fromLatin1(c.text)), c.place) << c.text;
}

TEST(WindowPlace, RoundTripsThroughTheSettings) {
  RegistryStore settings(RegistryStore::settingsKey());
  EXPECT_EQ(readWindowPlace(settings, QStringLiteral("PosSomeBox")), std::nullopt);
  writeWindowPlace(settings, QStringLiteral("PosSomeBox"), QRect(-8, 40, 920, 390));
  EXPECT_EQ(settings.readString(QStringLiteral("Settings"), QStringLiteral("PosSomeBox"), QString()),
            QStringLiteral("-8,40,920,390"));
  EXPECT_EQ(readWindowPlace(settings, QStringLiteral("PosSomeBox")), QRect(-8, 40, 920, 390));
}

}  // namespace
}  // namespace zorva
