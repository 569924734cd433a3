#pragma once
// Scripted input for headless play: player 1's direction and button words, one
// pair per play frame, written compactly as runs "<frames>x<keys>", separated by
// spaces, for example "30x. 60xR 12xRZ 40xL". Keys: L R U D the directions, Z
// (button 1) and X (button 2), "." none. A '#' starts a comment to the end of the
// line. The seeded generator makes runs of random keys from a seed alone.
#include <cstdint>
#include <string>
#include <vector>

struct InputFrame {
    uint16_t nDirections = 0;  // bit 0 left, 1 right, 2 up, 3 down
    uint16_t nButtons = 0;     // bit i: button i + 1
    bool operator==(const InputFrame& o) const { return nDirections == o.nDirections && nButtons == o.nButtons; }
};

// Appends the frames of a script; false with a description in *pError for a run
// that cannot be read (nothing is appended then).
bool ParseInputScript(const std::string& strScript, std::vector<InputFrame>& frames, std::string* pError);
// The compact form of a list of frames (equal neighbours joined into runs).
std::string FormatInputScript(const std::vector<InputFrame>& frames);
// nFrames frames of runs of 1 to 40 frames, each holding no direction, left or
// right (now and then with up or down) and, at random, buttons 1 and 2; the same
// seed gives the same frames.
std::vector<InputFrame> RandomInputScript(uint32_t nSeed, int32_t nFrames);
