// Runs the platform's suite in the page: every test's outcome goes to the
// page as it ends (Module.qoTestResult), beside gtest's own output, which
// carries the failures' messages.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <string>

EM_JS(void, report_result, (const char* name, const char* outcome, int ms), {
    Module.qoTestResult(UTF8ToString(name), UTF8ToString(outcome), ms);
});

namespace {

class PageReporter : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override {
        const ::testing::TestResult& result = *info.result();
        const char* outcome = result.Skipped() ? "skipped" : result.Failed() ? "failed" : "passed";
        std::string name = std::string(info.test_suite_name()) + "." + info.name();
        report_result(name.c_str(), outcome, (int)result.elapsed_time());
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PageReporter);
    return RUN_ALL_TESTS();
}
