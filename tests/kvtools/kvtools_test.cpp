#include "kvtools/kvtools.h"

#include <ctime>

#include <QDateTime>
#include <QLibrary>

#include "support/installation.h"

namespace {

using KvTools = Installation;

TEST_F(KvTools, ExportsAreFoundByName) {
    QLibrary library(ProgramPath("libKvTools.so"));
    for (const char* name : {"gmTimeNow", "KVLongFromString", "KVLongToString", "KVMemCopy",
                             "KVPtrOf", "KVShortFromString", "KVShortToString", "OSClass"}) {
        EXPECT_NE(library.resolve(name), nullptr) << name;
    }
}

TEST_F(KvTools, IntegersAreLittleEndianAndTouchOnlyTheirOwnBytes) {
    QByteArray bytes(8, '-');
    EXPECT_EQ(KVLongToString(bytes.data() + 1, -2), -2);
    EXPECT_EQ(KVShortToString(bytes.data() + 5, 0x14241), 0x4241);
    EXPECT_EQ(bytes,
              "-\xFE\xFF\xFF\xFF"
              "AB-");
    EXPECT_EQ(KVLongFromString(bytes.data() + 1), -2);
    EXPECT_EQ(KVShortFromString(bytes.data() + 2), -1);

    EXPECT_EQ(KVMemCopy(bytes.data(), "1234567890", 7), 7);
    EXPECT_EQ(bytes, "1234567-");
}

TEST_F(KvTools, TheTimeStampIsNowInMailForm) {
    char buffer[30];
    const std::time_t before = std::time(nullptr);
    ASSERT_EQ(gmTimeNow(buffer), 29);
    const QDateTime stamp =
        QDateTime::fromString(QString(buffer).replace("GMT", "+0000"), Qt::RFC2822Date);
    EXPECT_GE(stamp.toSecsSinceEpoch(), before);
    EXPECT_LE(stamp.toSecsSinceEpoch(), std::time(nullptr));
}

TEST_F(KvTools, TheSystemClassIsNTUnlessAnotherIsAskedFor) {
    EXPECT_EQ(OSClass(), 1);
    qputenv("KARVANE_WINDOWS", "98");
    EXPECT_EQ(OSClass(), 2);
}

}  // namespace
