/*
 * Checks the three threshold modes: their numbers, captions, cycle order and whether they use the
 * level.
 */
#include "threshold.h"

#include <gtest/gtest.h>
#include <string>

TEST(Threshold, ModesCycleWithTheirCaptionsAndLevelUse) {
    struct Step {
        int32_t number;
        ThresholdMode mode;
        ThresholdMode next;
        std::string caption;
        bool usesLevel;
    };
    // Each row's next mode is the mode of the following row, and the last leads back to the first.
    const Step steps[] = {{0, ThresholdMode::Off, ThresholdMode::Below, "-", false},
                          {1, ThresholdMode::Below, ThresholdMode::Above, "LT", true},
                          {2, ThresholdMode::Above, ThresholdMode::Off, "GT", true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.caption);
        EXPECT_EQ(GRAPH_ModeOf(step.number), step.mode);
        EXPECT_EQ(GRAPH_NextMode(step.mode), step.next);
        EXPECT_EQ(GRAPH_ModeCaption(step.mode), step.caption);
        EXPECT_EQ(GRAPH_ModeUsesLevel(step.mode), step.usesLevel);
    }
}

TEST(Threshold, ThreeClicksLeadBackToOff) {
    ThresholdMode mode = ThresholdMode::Off;
    std::string captions;
    for (int click = 0; click < 3; ++click) {
        mode = GRAPH_NextMode(mode);
        // The caption is added after the step, so the text begins with LT and the dash of Off
        // comes last.
        captions += GRAPH_ModeCaption(mode);
        captions += " ";
    }
    EXPECT_EQ(captions, "LT GT - ");
    EXPECT_EQ(mode, ThresholdMode::Off);
}

TEST(Threshold, ANumberOutsideTheModesIsOff) {
    // -1 and 3 lie just outside the valid numbers 0 to 2.
    for (int32_t number : {-1, 3, 1000})
        EXPECT_EQ(GRAPH_ModeOf(number), ThresholdMode::Off) << number;
}
