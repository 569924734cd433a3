/*
 * Reads and writes the run notation for scripted input, and builds seeded random scripts.
 * ParseInputScript removes '#' comments, splits the rest at whitespace and turns each
 * '<count>x<keys>' run into count copies of one InputFrame filled by ReadKeys. FormatInputScript
 * goes the other way: it joins equal neighbours and spells each frame's set bits in LETTERS order.
 * Because both use LETTERS, a letter added there is read and written alike. RandomInputScript
 * depends only on the PlayRandom sequence that its seed starts.
 */
#include "tests/game/play/golden/InputScript.h"

#include <cctype>
#include <cstdlib>

#include "game/play/PlayRandom.h"

namespace {

const uint16_t DIR_LEFT = 1, DIR_RIGHT = 2, DIR_UP = 4, DIR_DOWN = 8;
const uint16_t BUTTON_1 = 1, BUTTON_2 = 2;
// A run longer than ten minutes of play is a typing error.
const long MAX_RUN = 36000;

struct KeyLetter {
    char c;
    bool bButton;
    uint16_t nBit;
};
const KeyLetter LETTERS[] = {
    {'L', false, DIR_LEFT}, {'R', false, DIR_RIGHT}, {'U', false, DIR_UP},
    {'D', false, DIR_DOWN}, {'Z', true, BUTTON_1},   {'X', true, BUTTON_2},
};

// ORs each letter's bit into the frame, so repeated letters are harmless. "." alone means no keys.
// An empty string, or any letter not in LETTERS (including a '.' mixed with letters), gives false.
bool ReadKeys(const std::string& strKeys, InputFrame& frame)
{
    if (strKeys == ".") return true;
    for (char c : strKeys) {
        bool bKnown = false;
        for (const KeyLetter& k : LETTERS) {
            if (k.c != c) continue;
            (k.bButton ? frame.nButtons : frame.nDirections) |= k.nBit;
            bKnown = true;
        }
        if (!bKnown) return false;
    }
    return !strKeys.empty();
}

std::string StripComments(const std::string& s)
{
    std::string out;
    bool bComment = false;
    for (char c : s) {
        // The newline is kept because the flag clears before the append, so a comment never joins
        // two runs into one.
        if (c == '#') bComment = true;
        else if (c == '\n') bComment = false;
        if (!bComment) out += c;
    }
    return out;
}

}  // namespace

bool ParseInputScript(const std::string& strScript, std::vector<InputFrame>& frames, std::string* pError)
{
    std::vector<InputFrame> parsed;
    const std::string s = StripComments(strScript);
    size_t i = 0;
    while (i < s.size()) {
        if (std::isspace(static_cast<unsigned char>(s[i]))) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j]))) ++j;
        const std::string strRun = s.substr(i, j - i);
        i = j;
        // Only the first 'x' counts. strtol must stop exactly on it and the count must lie in
        // 1..MAX_RUN, so "0xR", "-2xR", "3R" and "3yxR" all fail. "3xRZ" gives three frames with
        // right (2) and button 1 (1).
        const size_t x = strRun.find('x');
        char* pEnd = nullptr;
        const long nCount = x == std::string::npos ? 0 : std::strtol(strRun.c_str(), &pEnd, 10);
        InputFrame frame;
        if (x == std::string::npos || pEnd != strRun.c_str() + x || nCount < 1 || nCount > MAX_RUN ||
            !ReadKeys(strRun.substr(x + 1), frame)) {
            if (pError) *pError = "input run \"" + strRun + "\" is not <frames>x<keys>";
            return false;
        }
        // Runs collect in a local vector first, so a bad run later in the script leaves the
        // caller's frames untouched.
        parsed.insert(parsed.end(), static_cast<size_t>(nCount), frame);
    }
    frames.insert(frames.end(), parsed.begin(), parsed.end());
    return true;
}

std::string FormatInputScript(const std::vector<InputFrame>& frames)
{
    std::string out;
    for (size_t i = 0; i < frames.size();) {
        size_t j = i;
        while (j < frames.size() && frames[j] == frames[i]) ++j;
        std::string keys;
        for (const KeyLetter& k : LETTERS)
            if (((k.bButton ? frames[i].nButtons : frames[i].nDirections) & k.nBit) != 0) keys += k.c;
        if (!out.empty()) out += ' ';
        // A frame with right and button 1 held for 12 frames prints "12xRZ". Bits that have no
        // letter are not written.
        out += std::to_string(j - i) + "x" + (keys.empty() ? "." : keys);
        i = j;
    }
    return out;
}

std::vector<InputFrame> RandomInputScript(uint32_t nSeed, int32_t nFrames)
{
    PlayRandom random;
    random.Seed(nSeed);
    std::vector<InputFrame> frames;
    while (static_cast<int32_t>(frames.size()) < nFrames) {
        InputFrame frame;
        // 0 means no direction (one in five), 1 or 2 means left, and 3 or 4 means right (two in
        // five each).
        const int32_t nWay = random.Next() % 5;
        if (nWay == 1 || nWay == 2) frame.nDirections = DIR_LEFT;
        else if (nWay >= 3) frame.nDirections = DIR_RIGHT;
        // The extra Next call happens only on the one-in-six branch, so the call order here fixes
        // the whole sequence for every seed. Reordering these calls changes all generated scripts.
        if (random.Next() % 6 == 0) frame.nDirections |= random.Next() % 2 ? DIR_UP : DIR_DOWN;
        if (random.Next() % 3 == 0) frame.nButtons |= BUTTON_1;
        if (random.Next() % 4 == 0) frame.nButtons |= BUTTON_2;
        const int32_t nRun = 1 + random.Next() % 40;
        // The last run is cut short so the result has exactly nFrames frames. A count of zero or
        // less yields an empty list.
        for (int32_t k = 0; k < nRun && static_cast<int32_t>(frames.size()) < nFrames; ++k) frames.push_back(frame);
    }
    return frames;
}
