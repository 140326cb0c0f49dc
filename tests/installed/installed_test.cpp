#include <QCoreApplication>
#include <QDirIterator>

#include "platform/paths.h"
#include "support/installation.h"
#include "support/pdf.h"
#include "support/virtual_display.h"

namespace {

using testing::IsEmpty;
using testing::Not;

class Installed : public Installation {
protected:
    void SetUp() override {
        const QString build = QCoreApplication::applicationDirPath() + "/../..";
        ASSERT_EQ(RunProcess("cmake", {"--install", build, "--prefix", prefix}).status, 0);
    }

    QString Program(const QString& name) const { return prefix + "/bin/" + name; }

    const QString prefix = HostPath("prefix");
};

TEST_F(Installed, TheSevenDeliverablesNeedNothingOfTheBuildFolder) {
    QStringList names;
    for (QDirIterator file(prefix, QDir::Files, QDirIterator::Subdirectories); file.hasNext();) {
        const QString libraries = RunProcess("ldd", {file.next()}).out;
        EXPECT_THAT(libraries, Not(HasText("not found")));
        EXPECT_THAT(libraries, Not(HasText(ProgramPath(""))));
        names.append(file.fileName());
    }
    EXPECT_THAT(names, testing::UnorderedElementsAre("pellrun", "pellmark", "pictor", "pictorun",
                                                     "KVFax", "libKvTools.so", "libSkein.so"));
}

TEST_F(Installed, TheLauncherPrintsLabelsThatScan) {
    WriteFile(kSpool + "labels.mrg", ReadFile(SourcePath("samples/labels.mrg")));
    EXPECT_EQ(RunProcess(Program("pellmark"), {"/Mlabels.mrg"}, HeadlessEnvironment()).status, 0);
    ASSERT_TRUE(WaitUntil([] { return !paths::Exists(kSpool + "labels.mrg"); }));
    EXPECT_THAT(Pdf(office.Jobs().at(0).path).Barcodes(), Not(IsEmpty()));
}

TEST_F(Installed, TheFaxServerStartsAndSaysWhomItServes) {
    EXPECT_THAT(RunProcess(Program("KVFax"), {}).err, HasText("the print manager starts this"));
}

TEST_F(Installed, TheViewerShowsAPicture) {
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save("picture.bmp");

    const VirtualDisplay display;
    ASSERT_EQ(RunProcess(Program("pictorun"), {"picture.bmp"}, display.Environment()).status, 0);
    const QString window = display.WaitForWindow("picture");
    ASSERT_FALSE(window.isEmpty());
    display.Close(window);
}

}  // namespace
