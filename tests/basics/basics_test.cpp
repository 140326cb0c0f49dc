#include <cmath>
#include <memory>
#include <numeric>

#include "basics/ansi.h"
#include "basics/numbers.h"
#include "basics/run_error.h"
#include "basics/status_channel.h"
#include "support/installation.h"

namespace {

TEST(Numbers, ALooseReadTakesTheLeadingNumber) {
    const std::pair<QString, double> cases[] = {
        {"12.5mm", 12.5},   {" \t\n-3", -3},     {"+.5", 0.5},  {"7.", 7},    {"1e3x", 1000},
        {"2e", 2},          {"1,5", 1},          {"70%", 70},   {"x1", 0},    {"", 0},
        {"-.", 0},          {"nan", 0},          {"&HfF", 255}, {"&O17", 15}, {"1E-999", 0},
        {"&HFFFFFFFF", -1}, {"1e999", INFINITY},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(LeadingNumber(text), value) << text.toStdString();
}

TEST(Numbers, AStrictReadTakesNothingButANumber) {
    EXPECT_EQ(ParseInteger(u" -2.5 "), -2);
    for (const QString text : {"", "9x", "x", "32768"}) EXPECT_EQ(ParseInteger(text), std::nullopt);
    EXPECT_EQ(ParseFlag(u"TRUE"), true);
    EXPECT_EQ(ParseFlag(u"0"), false);
    EXPECT_EQ(ParseFlag(u"maybe"), std::nullopt);
}

TEST(Numbers, HalvesGoToEvenAndWhatDoesNotFitOverflows) {
    EXPECT_EQ(ToInteger(2.5), 2);
    EXPECT_EQ(ToInteger(3.5), 4);
    EXPECT_EQ(ToInteger(-32768.5), -32768);
    EXPECT_THROW(ToInteger(32767.5), RunError);
    EXPECT_THROW(ToLong(NAN), RunError);
    EXPECT_THROW(ToSingle(1e39), RunError);
    EXPECT_EQ(ClampToLong(INFINITY), 2147483647);
}

TEST(Numbers, AreWrittenInTheirShortestForm) {
    EXPECT_EQ(NumberText(10.0f), "10");
    EXPECT_EQ(NumberText(10.1f), "10.1");
    EXPECT_EQ(NumberText(-0.0), "0");
}

TEST(Ansi, EveryByteSurvivesAndStrangersBecomeQuestionMarks) {
    QByteArray bytes(256, 0);
    std::iota(bytes.begin(), bytes.end(), 0);
    EXPECT_EQ(ToAnsi(FromAnsi(bytes)), bytes);
    EXPECT_EQ(FromAnsi("\x80\xE9\x9F"), "€éŸ");
    EXPECT_EQ(ToAnsi(u"Ω\u0080"), "??");
}

TEST(StatusChannel, ABarInAFieldDoesNotShiftTheOthers) {
    EXPECT_EQ(StatusMessage({"WORD", "a|b", "c"}), "WORD|a b|c");
}

// Keeps what it is sent as its reply.
class EchoBox : public StatusBox {
public:
    void SetText(const QString& text) override { text_ = text; }
    QString Text() const override { return text_; }

private:
    QString text_;
};

TEST(StatusChannel, TheReplyIsOneShortLineAndAGoneBoxGivesNone) {
    auto box = std::make_shared<EchoBox>();
    const StatusChannel channel(box);
    const std::pair<QString, QString> cases[] = {
        {"12\r\n", "12"},
        {"a\tb  ", "a b"},
        {QString(100, u'x'), QString(79, u'x')},
        {QString(78, u'x') + "  y", QString(78, u'x')},
    };
    for (const auto& [text, reply] : cases) {
        channel.Send(text);
        EXPECT_EQ(channel.Reply(), reply) << text.toStdString();
    }
    box.reset();
    channel.Send("1");
    EXPECT_EQ(channel.Reply(), "");
    EXPECT_EQ(StatusChannel().Reply(), "");
}

}  // namespace
