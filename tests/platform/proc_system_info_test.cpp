#include "platform/linux/proc_system_info.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace zorva::platform {
namespace {

using testing::writeFile;

TEST(ProcSystemInfo, ReadsProcessorNameAndUptimeFromProc) {
  QTemporaryDir proc;
  writeFile(proc.filePath(QStringLiteral("cpuinfo")),
            "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Xeon(R) CPU @ 2.20GHz\n"
            "processor\t: 1\nmodel name\t: Intel(R) Xeon(R) CPU @ 2.20GHz\n");
  writeFile(proc.filePath(QStringLiteral("uptime")), "12345.67 2000.00\n");
  ProcSystemInfo info(proc.path());
  EXPECT_EQ(info.processorName(), QStringLiteral("Intel(R) Xeon(R) CPU @ 2.20GHz"));
  EXPECT_EQ(info.uptime(), std::chrono::milliseconds(12345670));
  EXPECT_FALSE(info.osProductName().isEmpty());
}

TEST(ProcSystemInfo, ArmStyleCpuinfoAndMissingFiles) {
  QTemporaryDir proc;
  writeFile(proc.filePath(QStringLiteral("cpuinfo")), "Processor\t: ARMv7 Processor rev 4 (v7l)\nHardware: BCM2835\n");
  ProcSystemInfo info(proc.path());
  EXPECT_EQ(info.processorName(), QStringLiteral("ARMv7 Processor rev 4 (v7l)"));
  EXPECT_EQ(info.uptime(), std::chrono::milliseconds(0));
  EXPECT_EQ(ProcSystemInfo(proc.filePath(QStringLiteral("none"))).processorName(), QString());
}

TEST(ProcSystemInfo, RealMachineAnswers) {
  ProcSystemInfo info;
  EXPECT_FALSE(info.processorName().isEmpty());
  EXPECT_GT(info.uptime().count(), 0);
}

}  // namespace
}  // namespace zorva::platform
