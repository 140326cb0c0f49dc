#include <QDir>

#include "fuzz/targets.h"

namespace {

class Fuzzing : public testing::TestWithParam<FuzzTarget> {};

// cases/<target> holds the inputs that once found a fault.
TEST_P(Fuzzing, SeedsAndEarlierFindingsEndInPagesOrAnError) {
    FuzzSite site;
    QByteArrayList inputs = GetParam().seeds();
    const QDir cases(SourcePath("tests/fuzz/cases/") + GetParam().name);
    for (const QFileInfo& file : cases.entryInfoList(QDir::Files)) {
        inputs.append(Installation::ReadFile(file.filePath()));
    }
    for (const QByteArray& input : inputs) EXPECT_NO_THROW((site.*GetParam().run)(input));
}

INSTANTIATE_TEST_SUITE_P(Of, Fuzzing, testing::ValuesIn(FuzzTargets().begin(), FuzzTargets().end()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
