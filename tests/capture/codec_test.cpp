#include "basics/run_error.h"
#include "capture/box_chars.h"
#include "capture/capture_line.h"
#include "capture/print_preview_interface.h"
#include "support/installation.h"

using namespace Qt::StringLiterals;
using Codec = PrintPreviewInterface;

TEST(Codec, EveryByteSurvivesALine) {
    QByteArray all;
    for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
    const QByteArray line = "BOXEXTENDED:" + Codec::EncodeParameter(all);
    EXPECT_EQ(CaptureLine::Parse(line)->Bytes(1), all);
}

TEST(Codec, WritesTextInTheCodePage) {
    EXPECT_EQ(CaptureLine::Compose("PRINTTEXT", {u"j:é€Ω"_s, {}}), "PRINTTEXT:,6A3AE9803F,");
    EXPECT_EQ(CaptureLine::Compose("NEWPAGE"), "NEWPAGE:");
}

TEST(Codec, ReadsWhatItCanOfAParameter) {
    const struct {
        QByteArray parameters;
        int number;
        QByteArray value;
    } cases[] = {
        {"41,4243", 2, "BC"},  {"4142,", 2, ""},        {"4142", 5, ""},
        {"6a6B", 1, "jk"},     {"ZZ41", 1, "\0A"_ba},   {"4Z419", 1, "\4A\t"},
        {"54727565", 1, "-1"}, {"74727565", 1, "true"},
    };
    for (const auto& [parameters, number, value] : cases) {
        EXPECT_EQ(Codec::DecodeParameter(parameters, number), value) << parameters.data();
        EXPECT_EQ(CaptureLine::Parse("X:," + parameters)->Bytes(number), value);
    }
}

TEST(Codec, DecodesALineForReading) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"LOCATE:,3132,3430", "LOCATE:12,40"}, {"FONTBOLD:,54727565", "FONTBOLD:-1"},
        {"PRINTTEXT:,4869,", "PRINTTEXT:Hi,"}, {"NEWPAGE:", "NEWPAGE"},
        {"VERSION:,1.01", "VERSION:\1\1"},     {"S:,41:,42", "S:A"},
    };
    for (const auto& [line, readable] : cases) EXPECT_EQ(Codec::DecodeLine(line), readable);
    EXPECT_THROW(Codec::DecodeLine("NEWPAGE"), RunError);
}

TEST(BoxCharacters, HaveAPlainForm) {
    EXPECT_EQ(box_chars::PrintBoxText(u"¯°ÉÍ»ºa³ßà"), u"¯-+-+|a|-à"_s);
}
