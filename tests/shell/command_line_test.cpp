#include "shell/command_line.h"

#include <QDir>

#include "platform/paths.h"
#include "platform/settings.h"
#include "workshop.h"

using testing::ElementsAre;

TEST(CommandLine, IsReadAsUpperCasedSwitches) {
    EXPECT_THAT(ParseCommandLine(" /df:   stray / /uStraße.kvq /D F:"),
                ElementsAre(Switch{'D', "F:", "f:"}, Switch{'U', "STRAßE.KVQ", "Straße.kvq"},
                            Switch{'D', "", ""}));
}

TEST(CommandLine, OnlySwitchesThatMayOpenAWindowKeepTheProgramAlive) {
    for (const char* line : {"/i", "/N /E", "/?", "/Ua.kvq /s"}) EXPECT_TRUE(KeepsAlive(line));
    for (const char* line : {"", "/Qa /X", "/U/srv/a.kvq", "I"}) EXPECT_FALSE(KeepsAlive(line));
}

class Switches : public Workshop {};

TEST_F(Switches, RootMovesTheSpoolFolderAndServerDriveTheTemplates) {
    WriteFile("C:\\yard\\main\\spool\\a.kvq", CaptureFile().Text("Moved").Bytes());
    WriteFile("pellmark.cfg", "F: is the server\n");
    EXPECT_EQ(Start("/Jyard\\").status, 0);
    EXPECT_THAT(Printed(), ElementsAre("Moved"));
    EXPECT_TRUE(paths::IsFile("F:\\yard\\main\\template\\default\\jobcard1.rpt"));

    EXPECT_EQ(Start("/dg: /T").status, 0);
    EXPECT_TRUE(paths::IsFile("G:\\brindle\\main\\template\\default.rpt"));
}

// A resident keeps the root that a line moved it to; the drive is each line's own.
TEST_F(Switches, RootHandedToAResidentHoldsForItsLaterLines) {
    WriteFile("C:\\yard\\main\\spool\\b.kvq", CaptureFile().Text("Moved").Bytes());
    Spool("b.kvq", "Home");
    Pellrun resident({"/R", "/T"}, HeadlessEnvironment());
    HandOver("/Jyard\\ /DF: /T\n/Ub.kvq\n/V\n");
    EXPECT_EQ(resident.Wait().status, 0);
    EXPECT_THAT(Printed(), ElementsAre("Moved"));
    EXPECT_THAT(SpoolFolder(), ElementsAre("b.kvq"));
    EXPECT_TRUE(paths::IsFile("F:\\yard\\main\\template\\default.rpt"));
    EXPECT_TRUE(paths::IsFile("C:\\yard\\main\\template\\default.rpt"));
}

TEST_F(Switches, MalformedDriveStopsTheBatch) {
    Spool("a.kvq", "Waiting");
    const Outcome run = Start("/DFF");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasText("The server drive FF is incorrectly formatted."));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq"));
}

TEST_F(Switches, LocalOverrideIsAppendedUnlessSwitchedOff) {
    for (const char* name : {"a", "b", "c"}) Spool(QString(name) + ".kvq", name);
    WriteFile("pellmark.1", "/#c.kvq\r\n/I\r\n");
    Start("/Ub.kvq");
    Start("/Ub.kvq /@");
    EXPECT_THAT(Printed(), ElementsAre("c", "b"));
}

TEST_F(Switches, FirstStartInstallsTemplatesAndFormsWithoutOverwriting) {
    WriteFile(kTemplates + "default\\land.rpt", "ours");
    WriteFile("C:\\pellmark\\logfile.txt", "old");
    Print(CaptureFile().Text("First"));

    EXPECT_EQ(ReadFile(kTemplates + "default\\land.rpt"), "ours");
    EXPECT_TRUE(paths::IsFile(kTemplates + "default\\default.rpt"));
    EXPECT_FALSE(paths::Exists("C:\\pellmark\\logfile.txt"));
    EXPECT_EQ(settings::Get(settings::kKvx, "Forms"), "3.0");
    // Adding the label forms has not left one of them selected.
    EXPECT_EQ(office.Jobs().at(0).ticket["form"].toString(), "A4");
}

TEST_F(Switches, WithoutADisplayWindowModesFailAndLeaveTheFile) {
    Spool("a.kvq", "Waiting");
    for (const char* line : {"/I", "/G", "/S", "/C5550100", "/Aa@example.com", "/I /Ma.kvq"}) {
        const Outcome run = Start(line);
        EXPECT_EQ(run.status, 1) << line;
        EXPECT_THAT(run.err, HasText("no display")) << line;
    }
    const Outcome usage = Start("/?");
    EXPECT_EQ(usage.status, 0);
    EXPECT_THAT(usage.out, HasText(" PARAMETER USAGE: \n\n/AEmailAddress = "));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq"));
}

TEST_F(Switches, KeepAliveSwitchThatOpensNoWindowStillEnds) {
    Spool("a.kvq", "Plain");
    EXPECT_EQ(Start("/F /H").status, 0);
    EXPECT_THAT(Printed(), ElementsAre("Plain"));
}

TEST_F(Switches, QueryListsThePrintersAndEndsTheRun) {
    SetPrinters({QJsonObject{{"name", "Counter"},
                             {"port", "LPT1:"},
                             {"folder", "out/counter"},
                             {"margin_mm", 4.25},
                             {"bins", QJsonArray{QJsonArray{1, "Upper"}, QJsonArray{7, "Auto"}}}},
                 QJsonObject{{"name", "Büro"},
                             {"port", "COM2:"},
                             {"folder", "out/back"},
                             {"margin_mm", 0},
                             {"bins", QJsonArray{}}}});
    Spool("a.kvq", "Waiting");
    const QByteArray bins = QByteArray("1\xFEUpper\xFD") + "7\xFE" + "Auto";
    const auto answer = [&](const QByteArray& first_mark) {
        return "LPT1:\t201.5\t288.5\t" + first_mark + "\tCounter\t" + bins +
               "\r\nCOM2:\t210\t297\t*\tB\xFCro\t\r\n";
    };

    EXPECT_EQ(Start("/QC:\\printers.txt").status, 0);
    EXPECT_EQ(ReadFile("C:\\printers.txt"), answer("*"));

    settings::Save(settings::kPrinting, "DeviceName", "BÜRO");
    Start("/QC:\\printers.txt");
    EXPECT_EQ(ReadFile("C:\\printers.txt"), answer(" "));
    EXPECT_EQ(ReadFile("temp.tmp"), answer(" "));
    EXPECT_THAT(SpoolFolder(), ElementsAre("a.kvq"));

    // A new file takes the caller's spelling, an existing one is found whatever the case.
    const QDir drive(paths::ToHost("C:\\"));
    EXPECT_EQ(Start("/Qc:\\Query.txt").status, 0);
    Start("/Qc:\\PRINTERS.TXT");
    EXPECT_EQ(drive.entryList({"*.txt"}, QDir::Files, QDir::Name),
              QStringList({"Query.txt", "printers.txt"}));

    EXPECT_EQ(Start("/QC:\\nowhere\\printers.txt").status, 1);
    SetPrinters({});
    Start("/QC:\\none.txt");
    EXPECT_FALSE(paths::Exists("C:\\none.txt"));
}

TEST_F(Switches, DecoderWritesAReadableCopyButNeverOverItsInput) {
    InstallRecorder("xdg-open");
    const QByteArray capture = CaptureFile()
                                   .Add("LOCATE", 10.5, 20)
                                   .Raw("no colon")
                                   .Add("FONTBOLD", "True")
                                   .Add("ODD", "caf\xE9")
                                   .Add("NEWPAGE")
                                   .Bytes();
    const QByteArray decoded = "LOCATE:10.5,20\r\nFONTBOLD:-1\r\nODD:caf\xE9\r\nNEWPAGE\r\n";

    WriteFile("D:\\spool.old\\a.kvq", capture);
    EXPECT_EQ(Start("/XD:\\Spool.old\\a.kvq").status, 0);
    EXPECT_EQ(ReadFile("D:\\spool.___"), decoded);
    EXPECT_EQ(QDir(paths::ToHost("D:\\")).entryList({"*.___"}), QStringList("Spool.___"));
    ASSERT_TRUE(WaitUntil([&] { return !RecordedCalls("xdg-open").empty(); }));
    EXPECT_THAT(RecordedCalls("xdg-open")[0], ElementsAre(paths::ToHost("D:\\Spool.___")));

    WriteFile("D:\\b.___", capture);
    Start("/XD:\\b.___");
    EXPECT_EQ(ReadFile("D:\\b.___"), capture);
    EXPECT_EQ(ReadFile("D:\\b.___.___"), decoded);
    EXPECT_TRUE(WaitUntil([&] { return RecordedCalls("xdg-open").size() == 2; }));
}
