// Whole frames of the demo on its data: the layer's picture (fixedgl-
// screenshot) against Mesa's fixed-function one (qo-screenshot), by PSNR.
//
// Measured on Mesa 22.3 (llvmpipe): 95 dB at frame 1, 84.7 dB at frame 50
// and 83.5 dB in the fade-in at 40 %, 80.7 dB for the full scene at frames
// 400 and 450, with no channel off by more than 2. For scale, two Mesa frames
// 100 frames apart differ at about 51 dB, and a frame with the quads split
// on the wrong diagonal measured 24.8 dB. So 70 dB, far above the 40 dB the
// browser's pictures will be held to.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "picture_compare.h"

namespace {

const double kMinPsnr = 70.0;

std::string shot(const char* program, unsigned frame, const std::string& dir, const char* tag) {
    std::string out = dir + "/" + tag + std::to_string(frame) + ".png";
    ProgramRun run = run_program(std::string(program) + " " + QO_DATA_DIR + " " + std::to_string(frame) + " " + out);
    EXPECT_EQ(run.status, 0) << program;
    return out;
}

// FFmpeg's PSNR of two pictures, averaged over the channels.
double psnr(const std::string& a, const std::string& b) {
    ProgramRun run = run_program("ffmpeg -hide_banner -nostats -i " + a + " -i " + b +
                                 " -lavfi psnr -f null - 2>&1");
    for (const std::string& line : run.lines) {
        size_t at = line.find("average:");
        if (at != std::string::npos) return strtod(line.c_str() + at + 8, nullptr);
    }
    ADD_FAILURE() << "no PSNR from ffmpeg";
    return 0;
}

class LayerFrames : public ::testing::TestWithParam<unsigned> {};

TEST_P(LayerFrames, MatchesMesasFrame) {
    std::string dir = scratch_directory("frames");
    unsigned frame = GetParam();
    std::string mesa = shot(QO_SCREENSHOT, frame, dir, "mesa");
    std::string layer = shot(QO_FIXEDGL_SCREENSHOT, frame, dir, "layer");
    double db = psnr(mesa, layer);
    EXPECT_GE(db, kMinPsnr) << "frame " << frame;
    RecordProperty("psnr", std::to_string(db));
    printf("frame %u: %.2f dB\n", frame, db);
    remove_scratch_directory(dir);
}

INSTANTIATE_TEST_SUITE_P(Demo, LayerFrames, ::testing::Values(QO_FRAMES));

}  // namespace
