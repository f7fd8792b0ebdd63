#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

// An animated GIF or WebP as a viewer shows it: each frame whole, drawn over
// the one before as the file says, and how long it stays.
struct AnimationFrames {
    std::vector<QImage> frames; // Format_ARGB32
    std::vector<int> delaysMs;
    int loopCount = -1; // 0 for forever; -1 where the file states none
};

// Reads the file by its first bytes; throws std::runtime_error where it is
// neither or cannot be read.
AnimationFrames ReadAnimation(const QByteArray& file);
