// libFuzzer target: the messages box's formatting-code renderer, given an
// arbitrary line, then its link rules on every word of it.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "messages/rich_text_parser.h"
#include "messages/text_style.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString line = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  zorva::TextStyleTable styles;
  const std::vector<zorva::RichRun> runs = zorva::renderRichLine(line, styles);
  qsizetype shown = 0;
  for (const zorva::RichRun& run : runs) {
    FUZZ_CHECK(!run.text.isEmpty());
    FUZZ_CHECK(run.picture >= -1 && run.picture < 40);
    FUZZ_CHECK(run.style >= 0 && run.style < styles.count());
    const zorva::TextStyle& style = styles.at(run.style);
    FUZZ_CHECK(style.colour <= 0xFFFFFF);
    if (style.background) FUZZ_CHECK(*style.background <= 0xFFFFFF);
    shown += run.text.size();
    if (style.link) (void)zorva::openableLinkAddress(run.text);
  }
  // Codes only ever take characters away.
  FUZZ_CHECK(shown <= line.size());
  for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString address = zorva::openableLinkAddress(word);
    if (!address.isEmpty()) FUZZ_CHECK(zorva::isLinkWord(word));
  }
  return 0;
}
