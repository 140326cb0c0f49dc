#include "email/encoders.h"

#include <QFile>

#include "basics/run_error.h"
#include "platform/paths.h"
#include "support/mail_peers.h"

namespace {

using testing::ElementsAre;

using Encoders = Installation;

TEST_F(Encoders, UUBlocksDecodeToTheFileWhateverItsLength) {
    for (const int size : {1, 2, 3, 14, 44, 45, 46, 90, 100'001}) {
        WriteFile("C:\\mail\\page.jpg", SampleBytes(size));
        EXPECT_THAT(UUDecoded(UUEncodeFile("C:\\mail\\page.jpg")), ElementsAre(SampleBytes(size)))
            << size;
    }
}

TEST_F(Encoders, UUBlocksHoldNoBlanksAndOnlyOneLineOfName) {
    WriteFile("C:\\mail\\Empty.txt", "");
    EXPECT_EQ(UUEncodeFile("C:\\mail\\Empty.txt"), "begin 664 Empty.txt\r\n`\r\n`\r\nend\r\n");
    WriteFile("a\n.\nb", QByteArray(46, '\0'));
    EXPECT_EQ(UUEncodeFile("a\n.\nb"),
              "begin 664 a . b\r\nM" + QByteArray(60, '`') + "\r\n!`\"`@\r\n`\r\nend\r\n");
}

TEST_F(Encoders, Base64ComesInLinesOf76) {
    EXPECT_EQ(Base64EncodeFile("missing"), "");
    for (const int size : {0, 1, 2, 57, 58, 114, 1001}) {
        WriteFile("page", SampleBytes(size));
        QByteArray expected = SampleBytes(size).toBase64();
        for (int at = 76; at < expected.size(); at += 78) expected.insert(at, "\r\n");
        EXPECT_EQ(Base64EncodeFile("page"), expected) << size;
    }
}

// Each would otherwise be held in memory whole, and then again encoded.
TEST_F(Encoders, AttachmentsThatAreNoPlainFileOrHugeAreRefused) {
    QFile huge(paths::ToHost("huge.jpg"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64{65} << 20));
    huge.close();
    ASSERT_TRUE(QFile::link("/dev/zero", paths::ToHost("zero.jpg")));
    for (const QString& path : {QString("huge.jpg"), QString("zero.jpg")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(UUEncodeFile(path), RunError);
        EXPECT_THROW(Base64EncodeFile(path), RunError);
    }
}

TEST_F(Encoders, QuotedPrintableBreaksAt70ButNeverInsideAnEscape) {
    const auto x = [](int count) { return QByteArray(count, 'x'); };
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", ""},
        {"a=b\r\n\xE9", "a=3Db\r\n\xE9=\r\n"},
        {x(150), x(70) + "=\r\n" + x(70) + "=\r\n" + x(10) + "=\r\n"},
        {x(67) + '=', x(67) + "=3D=\r\n"},
        {x(68) + '=', x(68) + "=\r\n=3D=\r\n"},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(QuotedPrintable(text), encoded);
}

}  // namespace
