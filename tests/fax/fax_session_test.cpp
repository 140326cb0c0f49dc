#include "fax/fax_session.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "fax/fax_job.h"
#include "fax_bench.h"
#include "platform/paths.h"
#include "platform/serial_port.h"
#include "platform/settings.h"

namespace {

using testing::ElementsAre;

QWidget* ShownProgressWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "fNotify" && window->isVisible()) return window;
    }
    return nullptr;
}

QString ProgressText() {
    return ShownProgressWindow() ? ShownProgressWindow()->findChild<QLabel*>()->text() : QString();
}

class FaxSessionTest : public FaxBench {
public:
    // The outcome as the fax server reads it.
    QString Send(const QString& file, const QString& number = "555 0100",
                 const QString& header = {}) {
        std::int16_t port = 0;
        fax.ShowFaxing();
        fax.InitFax(file, port);
        if (port != -1) fax.SendFax(number, header);
        EXPECT_EQ(ShownProgressWindow(), nullptr);
        return fax.ErrorMessage();
    }

    FaxSession fax;
};

TEST_F(FaxSessionTest, TheProbeFindsTheModemAndSavesItsPort) {
    qputenv("KARVANE_COM2", "/no/such/device");
    qputenv("KARVANE_COM3", "/dev/null");
    qputenv("KARVANE_COM9", line.Device().toUtf8());
    EXPECT_EQ(fax.DeterminePort(), 9);
    EXPECT_EQ(settings::Get(settings::kPrinting, "FaxPort"), "9");
    EXPECT_EQ(ShownProgressWindow(), nullptr);

    SavePort(4);
    EXPECT_EQ(fax.DeterminePort(), 4);
}

TEST_F(FaxSessionTest, WithoutAModemNothingIsSavedAndNoFaxIsMade) {
    qputenv("KARVANE_COM3", "/dev/null");
    EXPECT_EQ(fax.DeterminePort(), 0);
    EXPECT_EQ(settings::Get(settings::kPrinting, "FaxPort"), "");
    EXPECT_THAT(message_log.Texts(), ElementsAre("No Fax Modem Found!"));

    const QString file = TakeFaxFileName();
    fax.InitFaxFile({}, file);
    EXPECT_NE(fax.AddPage(SheetFile(1), file), 0);
    EXPECT_FALSE(fax.FinishFaxFile(file));
}

TEST_F(FaxSessionTest, AFaxWithAPageMissingIsGivenUpAndTheUserTold) {
    SavePort();
    const QString file = TakeFaxFileName();
    fax.InitFaxFile({}, file);
    EXPECT_EQ(fax.AddPage(SheetFile(1), file), 0);
    EXPECT_EQ(fax.AddPage(HostPath("lost.bmp"), file), 32008);
    EXPECT_EQ(fax.AddPage(SheetFile(3), file), 0);

    EXPECT_FALSE(fax.FinishFaxFile(file));
    EXPECT_FALSE(paths::Exists(file));
    EXPECT_THAT(message_log.Texts(), ElementsAre(HasText("will not be sent")));
}

TEST_F(FaxSessionTest, EveryEndButSuccessIsAFailure) {
    SavePort();
    const QString file = MakeFax();
    const std::pair<const char*, const char*> kCases[] = {
        {"exit 1", "Phone is busy."},
        {"exit 2", "unable to connect"},
        {"exit 3", "not completed"},
        {"exit 4", "timed out"},
        {"exit 77", "not completed"},
        {"kill -KILL $$", "not completed"},
        {"while :; do say 'header:[]'; sleep 0.05; done", "timed out"},  // a page always rejected
    };
    for (const auto& [script, outcome] : kCases) {
        ScriptEfax(script);
        EXPECT_THAT(Send(file), HasText(outcome)) << script;
    }
    ScriptEfax("exit 0");
    EXPECT_EQ(Send(file), "");
    fax.DescribeError(32010);
    EXPECT_NE(fax.ErrorMessage(), "");
}

TEST_F(FaxSessionTest, ABadNumberOrFileIsNeverDialled) {
    SavePort();
    EXPECT_THAT(Send(MakeFax(), "555\rATZ"), HasText("cannot dial"));
    EXPECT_THAT(Send(TakeFaxFileName()), HasText("send file is not a valid"));
    EXPECT_TRUE(line.Calls().empty());
}

TEST_F(FaxSessionTest, TheHeaderLineReachesTheDriverAsHarmlessLatin1) {
    SavePort();
    WriteFile("C:\\header.txt", "Caf\xe9 \"100%s\" Motor Works Ltd\r\nsecond line\r\n");
    ScriptEfax("printf '%s\\n' \"$@\" > arguments");
    EXPECT_EQ(Send(MakeFax(), "(09) 555-0100", "C:\\header.txt"), "");

    const QByteArrayList given = ReadFile("arguments").split('\n');
    const auto after = [&](const char* option) { return given.value(given.indexOf(option) + 1); };
    EXPECT_EQ(after("-l"), "Caf\xe9 '100%s' Motor W");
    EXPECT_THAT(after("-h"), HasText(" From: Caf\xe9 \"100%%s\" Motor Works Ltd "));
    EXPECT_EQ(after("-t"), "T095550100");
}

TEST_F(FaxSessionTest, TheCancelButtonEndsACallInMidPage) {
    SavePort();
    line.Expect({FarEnd::StallsInMidPage});
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (!ProgressText().contains(". Sending Page (1, ")) return;
        QTest::mouseClick(ShownProgressWindow()->findChild<QPushButton*>(), Qt::LeftButton);
        EXPECT_EQ(ProgressText(), "Cancelling, Please wait");
    });
    user.start(20);
    EXPECT_EQ(Send(MakeFax()), "The fax was aborted by the user or by the fax modem.");
}

TEST_F(FaxSessionTest, ACancelBeforeDiallingIsNotLost) {
    SavePort();
    const QString file = MakeFax();
    std::int16_t port = 0;
    fax.InitFax(file, port);
    fax.CancelFax();
    fax.SendFax("5550100", {});
    EXPECT_THAT(fax.ErrorMessage(), HasText("aborted"));
    EXPECT_TRUE(line.Calls().empty());
}

TEST_F(FaxSessionTest, APortInUseIsLeftAloneOrWaitedFor) {
    SavePort();
    const QString file = MakeFax();
    std::optional<SerialPort> other(3);
    ASSERT_TRUE(other->TryLock());
    EXPECT_EQ(Send(file), "Modem failed to initialise.");

    QTimer release;
    QObject::connect(&release, &QTimer::timeout, [&] {
        if (ProgressText().contains("... Initialising Fax Modem on Port 3")) other.reset();
    });
    release.start(20);
    FaxSession patient(FaxSession::BusyPort::Wait);
    std::int16_t port = 0;
    patient.ShowFaxing();
    patient.InitFax(file, port);
    EXPECT_EQ(port, 3);
    EXPECT_FALSE(other);
}

}  // namespace
