#include "threshold.h"

#include <gtest/gtest.h>
#include <string>

TEST(Threshold, ModesCycleWithTheirCaptionsAndLevelUse) {
    struct Step {
        int32_t mode;
        int32_t next;
        std::string caption;
        bool usesLevel;
    };
    const Step steps[] = {{0, 1, "-", false}, {1, 2, "LT", true}, {2, 0, "GT", true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mode);
        EXPECT_EQ(GRAPH_NextMode(step.mode), step.next);
        EXPECT_EQ(GRAPH_ModeCaption(step.mode), step.caption);
        EXPECT_EQ(GRAPH_ModeUsesLevel(step.mode), step.usesLevel);
    }
}

TEST(Threshold, ThreeClicksLeadBackToOff) {
    int32_t mode = 0;
    std::string captions;
    for (int click = 0; click < 3; ++click) {
        mode = GRAPH_NextMode(mode);
        captions += GRAPH_ModeCaption(mode);
        captions += " ";
    }
    EXPECT_EQ(captions, "LT GT - ");
    EXPECT_EQ(mode, 0);
}
