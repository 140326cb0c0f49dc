#include <sys/resource.h>

#include <csignal>

#include <QFileInfo>

#include "page_fixture.h"
#include "platform/paths.h"
#include "platform/printer.h"

using testing::ElementsAre;
using testing::Optional;

using Replay = PageFixture;

TEST_F(Replay, StopsAtABadLineAndStillPrintsWhatWasDrawn) {
    const QByteArray bad_lines[] = {
        "\r\n",
        "no colon\r\n",
        Encoded("PRINTER Office||1|0"),
        Encoded("YADJUST 2mm"),
        Encoded("LOCATE 1e39|0"),
        Encoded("LOCATE 1e999|0"),
        Encoded("SCALEMODE 32768"),
        Encoded("FORECOLOR 1e10"),
        Encoded("FILLSTYLE 8"),
        Encoded("FONTSIZE -3"),
        Encoded("LINE 0|0|9|9|0|-2|"),
    };
    for (const QByteArray& bad : bad_lines) {
        SCOPED_TRACE(bad.data());
        EXPECT_THAT(Play(Encoded("S before") + bad + Encoded("S after"), kPrinterOutput),
                    Optional(HasText("line 2:")));
        EXPECT_EQ(Pdf(office.Jobs().back().path).Text(), "before");
    }
    EXPECT_EQ(office.Jobs().size(), std::size(bad_lines));
    EXPECT_TRUE(message_log.shown.empty());
}

TEST_F(Replay, BlankLinesAndCtrlZAtTheEndAreNoFailure) {
    for (const char* end : {"", "\x1A", "\r\n\r\n\r\n", "\r\n\x1A", "\r\n \r\n\x1A\r\n"}) {
        EXPECT_EQ(Play(QByteArray("VERSION:,1.01\r\nS:,41,") + end, kPrinterOutput), std::nullopt);
        EXPECT_GT(page.print_y, 0) << "the line is ended";
    }
}

TEST_F(Replay, ADamagedLinePlaysButTheDocumentIsNotWhole) {
    EXPECT_THAT(Play("S:,41,\r\nS:,424", kPrinterOutput), Optional(HasText("line 2:")));
    EXPECT_EQ(Play("S:,424\r\n", kPrinterOutput), std::nullopt);

    EXPECT_THAT(Play("U:,39\nS:,41,\r\nS:,42,\r\n", kPrinterOutput), Optional(HasText("line 1:")));
    EXPECT_EQ(Pdf(office.Jobs().back().path).Text(), "B");
}

TEST_F(Replay, AnUnknownWordIsShownAndSkipped) {
    EXPECT_EQ(Print("locate 50|50\nPRINTTEXT after").Text(), "after");
    EXPECT_THAT(message_log.Texts(),
                ElementsAre(kFile + ": Unknown print capture command: locate"));
}

// A damaged file can hold thousands, each as long as a line.
TEST_F(Replay, AFewUnknownWordsAreShownCutShortAndTheRestCounted) {
    QByteArray script = "PRINTTEXT before\n" + QByteArray(100'000, 'W') + " 1\n";
    for (int line = 0; line < 5'000; ++line) script += "BOGUS 1\n";
    EXPECT_EQ(Print(script + "PRINTTEXT after").Text(), "before after");
    EXPECT_THAT(message_log.Texts(),
                ElementsAre(kFile + ": Unknown print capture command: " + QString(40, u'W') + u'…',
                            kFile + ": Unknown print capture command: BOGUS",
                            kFile + ": Unknown print capture command: BOGUS",
                            kFile + ": Unknown print capture command: BOGUS",
                            kFile + ": Unknown print capture command: BOGUS",
                            kFile + ": 4996 more unknown print capture commands were passed over"));
    EXPECT_EQ(capture.LinesNotUnderstood(), 5'001);
}

TEST_F(Replay, AMissingFileOrAStoppedJobGivesAReason) {
    EXPECT_THAT(capture.Replay(kSpool + "none.kvq"), Optional(HasText("not found")));
    page.aborted = true;
    EXPECT_THAT(Play(Encoded("S text"), kPrinterOutput), Optional(HasText("stopped")));
    EXPECT_TRUE(office.Jobs().empty());
}

TEST_F(Replay, PassesOnWhatIsNotDrawing) {
    Play(Encoded("B Label|9|2.5|0\nC 2\nF 70\nL True") + "BAREXTENDED:,00FF2C,41", kScreenOutput);
    EXPECT_THAT(calls,
                ElementsAre("printer Label 9 2 0", "window 2", "zoom 70", "BAREXTENDED 00ff2c"));
    EXPECT_TRUE(page.page_numbers);
}

TEST_F(Replay, AliasesDrawWhatTheirWordsDraw) {
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    logo.save(HostPath("logo.png"));
    const QString commands[][3] = {
        {"YADJUST", "A", "3"},
        {"YADJUSTLINES", "2", "7"},
        {"FONTNAME", "T", "Courier New"},
        {"FONTSIZE", "U", "14"},
        {"FONTBOLD", "V", "True"},
        {"PRINTTEXT", "S", "a|;"},
        {"FONTITALIC", "W", "1"},
        {"PRINTTEXT", "S", "b|;"},
        {"FONTUNDERLINE", "X", "-1"},
        {"PRINTTEXT", "S", "c|;"},
        {"FONTSTRIKETHRU", "Y", "2"},
        {"FORECOLOR", "1", "255"},
        {"SETVTAB", "H", "2"},
        {"SETHTAB", "I", "3"},
        {"LOCATE", "Z", "10|20"},
        {"LOCATEINC", "D", "5|6"},
        {"PRINTTEXT", "S", QString("d") + Page::HTab(40) + Page::VTab(50) + "e"},
        {"LOCATELC", "E", "4|9"},
        {"BOX", "M", "-1|-1|9|9|255|0"},
        {"RIGHTJUSTIFY", "G", "100|50|right"},
        {"IMAGE", "J", "9|150|" + HostPath("logo.png")},
        {"FILLSTYLE", "O", "6"},
        {"FILLCOLOR", "P", "65280"},
        {"CIRCLE", "N", "100|200|20|0"},
        {"SCALEMODE", "K", "0"},
        {"LINE", "Q", "1|1|2|2|0|1|B"},
        {"NEWPAGE", "R", ""},
    };
    QString words, aliases;
    for (const auto& [word, alias, parameters] : commands) {
        words += word + ' ' + parameters + '\n';
        aliases += alias + ' ' + parameters + '\n';
    }
    EXPECT_TRUE(Preview(words) == Preview(aliases));
    EXPECT_TRUE(message_log.shown.empty());
}

TEST_F(Replay, EndDocStartsANewJobAndANewPreviewPage) {
    const QString script = "S first\nLINE 0|100|50|0|0|8|\nENDDOC\nS second\nENDDOC";
    const Pdf second = Print(script);
    ASSERT_EQ(office.Jobs().size(), 2u);
    const QRectF below_the_text(0, 50, 210, 100);
    EXPECT_FALSE(InkBounds(Pdf(office.Jobs()[0].path).Raster(), below_the_text).isNull());
    EXPECT_TRUE(InkBounds(second.Raster(), below_the_text).isNull());
    EXPECT_EQ(second.Text(), "second");

    EXPECT_EQ(Preview(script).size(), 2u);
    EXPECT_EQ(office.Jobs().size(), 2u);
}

TEST_F(Replay, SettingsPassToTheNextDocumentButNotToTheSameOneAgain) {
    const QString script = "Z 20|30\nS text\nU 20\nA 10\nK 0";
    const QRectF first = Print(script).Find("text");
    EXPECT_EQ(Print(script).Find("text"), first);

    WriteFile(kSpool + "next.kvq", Encoded("Z 0.39|0"));
    page.StartDoc();
    EXPECT_EQ(capture.Replay(kSpool + "next.kvq"), std::nullopt);
    EXPECT_EQ(page.FontSize(), 20);
    EXPECT_NEAR(page.print_x, 10, 0.001);
}

TEST_F(Replay, ARecordingPlaysBackWhatWasDrawnAndGoesWithItsRecorder) {
    Begin(kScreenOutput);
    SetLandscape(false);
    QString path;
    {
        PrintPreviewInterface recorder;
        recorder.SetPage(page);
        recorder.PrintText("not recorded");
        recorder.StartDoc();
        recorder.SetFontName("Courier New");
        recorder.SetFontSize(12.5);
        recorder.SetFontBold(true);
        recorder.SetFontItalic(true);
        recorder.SetFontUnderline(true);
        recorder.SetFontStrikeThru(true);
        recorder.SetForeColour(RGB(200, 0, 0));
        recorder.LaserLocate(3, 20);
        recorder.PrintText("total" + recorder.HTab(90) + "due", ";");
        recorder.Rule(236);
        recorder.PclLocateAt(10.25, 60);
        recorder.Background(118, 59);
        recorder.Rectangle(100, 120, 30, 70);
        recorder.NewPage();
        recorder.SetFillStyle(7);
        recorder.SetFillColour(RGB(0, 0, 255));
        recorder.DrawCircle(50, 60, 10, 0);
        EXPECT_NE(recorder.Replay({}), std::nullopt);
        recorder.EndDoc();
        EXPECT_THAT(calls, ElementsAre("end"));

        path = recorder.FilePath();
        EXPECT_THAT(ReadFile(path), HasText(Encoded("LOCATELC 20|3")));
        EXPECT_THAT(ReadFile(path), HasText(Encoded("BOX -1|-1|10|5|6579300|16777215\n"
                                                    "LINE 30|100|40|20|0|4|B")));
        const std::vector<QImage> drawn = screen_pages;
        ASSERT_EQ(drawn.size(), 2u);
        page.StartDoc();
        EXPECT_EQ(recorder.Replay({}), std::nullopt);
        PrintCoda();
        EXPECT_TRUE(screen_pages == drawn);
    }
    EXPECT_FALSE(paths::Exists(path));
}

TEST_F(Replay, TheTraceShowsItsNesting) {
    page.TraceIn("a");
    page.TraceIn("b");
    page.TraceOut();
    page.TraceIn("c");
    const QString trace = paths::TempFolder() + "\\trace.txt";
    EXPECT_EQ(ReadFile(trace), "|a\r\n||b\r\n||c\r\n");
    EXPECT_EQ(QFileInfo(paths::ToHost(trace)).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
}

using TextOutputFile = PageFixture;

TEST_F(TextOutputFile, HoldsEachTextOnceAndLeavesThePagesAlone) {
    const QString script = "S Part" + Page::HTab(8) + "Qty" + Page::HTab(3) + "back\n" +
                           "S ÉÍ»|;\nS end\nG 90|9|unwritten\nR\nS up" + Page::VTab(30) + "down";
    const std::vector<QImage> plain = Preview(script);

    WriteFile("C:\\Report.txt", QByteArray(500, 'x'));
    page.text_file = "C:\\Report.txt";
    EXPECT_TRUE(Preview(script) == plain);
    EXPECT_EQ(page.CloseTextOutput(), "C:\\Report.txt");
    EXPECT_EQ(ReadFile("C:\\Report.txt"), "Part   Qty\r\n  back\r\n+-+end\r\n\f\r\nup\r\ndown\r\n");
}

TEST_F(TextOutputFile, OneThatWillNotOpenIsReported) {
    page.text_file = "C:\\nowhere\\Report.txt";
    EXPECT_FALSE(InkBounds(Preview("S text").at(0)).isNull());
    EXPECT_EQ(page.CloseTextOutput(), "");
    EXPECT_THAT(message_log.Texts(),
                ElementsAre(HasText("File C:\\nowhere\\Report.txt would not open.\r\n")));
}

TEST_F(TextOutputFile, AFailingWriteIsReported) {
    for (const int length : {100, 300'000}) {  // fails on closing, and on the way
        page.text_file = "C:\\Report.txt";
        page.StartDoc();
        rlimit before;
        getrlimit(RLIMIT_FSIZE, &before);
        const rlimit tiny{10, before.rlim_max};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &tiny);
        page.PrintText(QString(length, 'x'));
        const QString path = page.CloseTextOutput();
        setrlimit(RLIMIT_FSIZE, &before);
        EXPECT_EQ(path, "");
    }
    const auto reported = HasText("could not be written");
    EXPECT_THAT(message_log.Texts(), ElementsAre(reported, reported));
}
