#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>

#include "support/installation.h"
#include "winhelpers/internet_state.h"
#include "winhelpers/memory.h"
#include "winhelpers/operating_system.h"

namespace {

using namespace internet_state;
using System = Installation;

TEST_F(System, OnlyAConnectionThatIsNoLanCountsAsTheInternet) {
    QString report;
    EXPECT_TRUE(DescribeConnection(true, kModem | kConfigured | kRasInstalled, "ppp0", report));
    EXPECT_EQ(report,
              "You are connected to the internet via: ppp0\r\n\r\nConnection uses a modem.\r\n"
              "Connection is Configured.\r\nSystem has RAS installed.\r\n");
    EXPECT_FALSE(DescribeConnection(true, kLan, "eth0", report));
    EXPECT_EQ(report,
              "you are Not connected to the internet: eth0\r\n\r\nConnection uses LAN.\r\n"
              "Connection is Not Configured.\r\n");

    for (const char* windows : {"98", "95"}) {
        qputenv("KARVANE_WINDOWS", windows);
        InternetConnectionReport(report);
        EXPECT_EQ(report == "Unknown", windows == std::string("95"));
    }
}

TEST_F(System, TheTaskListHoldsThisProcessAndOnRequestItsLibraries) {
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    OperatingSystem system;
    system.GetTaskList();
    EXPECT_TRUE(system.Search(name.toUpper()));
    EXPECT_FALSE(system.Search("libKvTools.so"));
    int row = 0;
    while (system.GetProcessId(row) != getpid()) ++row;
    EXPECT_EQ(system.GetBaseName(row), name);
    EXPECT_THAT(system.GetMemoryUsage(row).toStdString(),
                testing::MatchesRegex("[0-9,]+,[0-9]{3}KB"));

    system.ShowModules(1);
    system.GetTaskList();
    EXPECT_TRUE(system.Search("libKvTools.so"));
}

TEST(Memory, IsReportedInMegabytes) {
    EXPECT_EQ(memory_info::BytesToMB(33'554'432 + 130'000), 32.12);
    const double installed = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
    EXPECT_GT(memory_info::FreePhysicalMemoryMB(), 1);
    EXPECT_LE(memory_info::FreePhysicalMemoryMB(), memory_info::BytesToMB(installed));
}

TEST(Memory, ABlockCanChangeOwnersWithItsContents) {
    MemoryBlock first, second;
    ASSERT_TRUE(first.Allocate(26));
    first.Pointer()[25] = std::byte{7};
    EXPECT_FALSE(first.Lock());
    second.Hold(first.Release());
    EXPECT_EQ(first.Pointer(), nullptr);
    EXPECT_EQ(second.Pointer()[25], std::byte{7});
}

}  // namespace
