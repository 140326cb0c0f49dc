#include "printers/raw_printing.h"

#include <sys/stat.h>

#include "basics/run_error.h"
#include "platform/paths.h"
#include "support/installation.h"

namespace {

using RawPrinting = Installation;

TEST_F(RawPrinting, BytesReachThePrinterUnchanged) {
    const QByteArray bytes("\x1b%-12345X\0\r\n\xff\x1a", 14);
    WriteFile("C:\\terms.prn", bytes);
    PrintRawFile("C:\\TERMS.PRN");

    const auto jobs = office.Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].ticket["name"].toString(), "KVX Attached Document");
    EXPECT_TRUE(jobs[0].ticket["raw"].toBool());
    EXPECT_EQ(ReadFile(jobs[0].path), bytes);
}

TEST_F(RawPrinting, WhatCannotBeSentIsAnErrorThatNamesTheFile) {
    WriteFile("C:\\forms\\terms.prn", "terms");
    ASSERT_EQ(mkfifo(qPrintable(paths::ToHost("C:\\pipe")), 0600), 0);
    const auto expect_failure = [](const char* path) {
        EXPECT_THAT([&] { PrintRawFile(path); }, testing::Throws<RunError>(testing::Property(
                                                     &RunError::description, HasText(path))));
    };
    for (const char* path : {"C:\\missing.prn", "C:\\forms", "C:\\pipe", "/dev/zero"}) {
        expect_failure(path);
    }
    EXPECT_THAT(office.Jobs(), testing::IsEmpty());

    SetPrinters({});
    expect_failure("C:\\forms\\terms.prn");
}

}  // namespace
