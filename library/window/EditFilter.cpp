#include "library/window/EditFilter.h"

#include <algorithm>

#include "library/core/DbcsText.h"
#include "library/core/StringUtil.h"

int32_t EditTextLength(const std::string& strText, size_t nBegin, size_t nEnd, bool bCountChars)
{
    if (nEnd <= nBegin) return 0;
    if (!bCountChars) return static_cast<int32_t>(nEnd - nBegin);
    return CountChars(strText.substr(nBegin, nEnd - nBegin).c_str());
}

int32_t EditLineCount(const std::string& strText)
{
    if (strText.empty()) return 0;
    return 1 + static_cast<int32_t>(std::count(strText.begin(), strText.end(), '\n'));
}

namespace {

size_t LineEnd(const std::string& strText, size_t nPos)
{
    size_t nEnd = strText.find('\r', nPos);
    return nEnd == std::string::npos ? strText.size() : nEnd;
}

// Where the line after the line break at nBreak begins.
size_t NextLineStart(const std::string& strText, size_t nBreak)
{
    size_t nPos = nBreak + 1;
    if (nPos < strText.size() && strText[nPos] == '\n') ++nPos;
    return nPos;
}

void ShiftFrom(int32_t& nSel, size_t nAt, int32_t nDelta)
{
    if (nSel >= static_cast<int32_t>(nAt)) nSel += nDelta;
}

// Joining a line to a full previous line (Backspace at the start of a line): the
// previous line, from the last line break before the caret, is already at the limit.
bool JoinsFullLine(const EditState& now, const std::string& strLast, const EditLimits& limits)
{
    if (now.nSelStart != now.nSelEnd) return false;
    if (strLast.size() != now.strText.size() + 2) return false;
    if (EditLineCount(strLast) <= EditLineCount(now.strText)) return false;
    size_t nCaret = std::min(static_cast<size_t>(std::max(now.nSelStart, 0)), strLast.size());
    std::string strHead = strLast.substr(0, nCaret);
    size_t nBreak = strHead.rfind('\r');
    size_t nLineStart = nBreak == std::string::npos ? 0 : NextLineStart(strHead, nBreak);
    return EditTextLength(strHead, nLineStart, strHead.size(), limits.bCountChars != 0) >= limits.nCharsPerLine;
}

// Cuts every line that is too long, for at most the maximum number of lines: the
// overflow moves to the start of the next line. False when a line cannot hold even
// its first character.
bool Reflow(EditState& st, const EditLimits& limits)
{
    const bool bChars = limits.bCountChars != 0;
    std::string& s = st.strText;
    size_t nPos = 0;
    for (int32_t nLine = 0; limits.nMaxLines <= 0 || nLine < limits.nMaxLines; ++nLine) {
        size_t nEnd = LineEnd(s, nPos);
        if (EditTextLength(s, nPos, nEnd, bChars) <= limits.nCharsPerLine) {
            if (nEnd >= s.size()) break;
            nPos = NextLineStart(s, nEnd);
            continue;
        }
        size_t nCut = nEnd;
        while (nCut > nPos && EditTextLength(s, nPos, nCut, bChars) > limits.nCharsPerLine) --nCut;
        nCut = nPos + DbcsSafeLength(s.data() + nPos, nCut - nPos);
        if (nCut == nPos) return false;

        s.insert(nCut, "\r\n");
        ShiftFrom(st.nSelStart, nCut, 2);
        ShiftFrom(st.nSelEnd, nCut, 2);
        // The cut-off text runs into the next line: its line break goes.
        size_t nMovedEnd = nEnd + 2;
        if (nMovedEnd < s.size() && s[nMovedEnd] == '\r') {
            size_t nLen = (nMovedEnd + 1 < s.size() && s[nMovedEnd + 1] == '\n') ? 2 : 1;
            s.erase(nMovedEnd, nLen);
            ShiftFrom(st.nSelStart, nMovedEnd + nLen, -static_cast<int32_t>(nLen));
            ShiftFrom(st.nSelEnd, nMovedEnd + nLen, -static_cast<int32_t>(nLen));
        }
        nPos = nCut + 2;
    }
    return true;
}

// The text up to (not including) the break that ends line nLines.
std::string FirstLines(const std::string& strText, int32_t nLines)
{
    size_t nPos = 0;
    for (int32_t i = 0; i < nLines; ++i) {
        size_t nEnd = LineEnd(strText, nPos);
        if (nEnd >= strText.size()) return strText;
        if (i == nLines - 1) return strText.substr(0, nEnd);
        nPos = NextLineStart(strText, nEnd);
    }
    return std::string();
}

// A caret never rests on a line feed (between CR and LF) or inside a double-byte
// character, nor beyond the text.
int32_t SnapSelection(const std::string& strText, int32_t nSel)
{
    int32_t nSize = static_cast<int32_t>(strText.size());
    if (nSel < 0) nSel = 0;
    if (nSel < nSize && strText[nSel] == '\n') ++nSel;
    if (nSel > nSize) nSel = nSize;
    for (int32_t i = 0; i < nSel;) {
        if (IsDbcsPair(strText.c_str() + i)) {
            if (i + 1 == nSel) return nSel + 1;
            i += 2;
        } else {
            ++i;
        }
    }
    return nSel;
}

}  // namespace

EditState FilterEditText(const EditState& now, const std::string& strLast, const EditLimits& limits,
                         bool bSetup, bool bBackspaceDown)
{
    EditState st = now;
    const bool bPerLine = limits.nCharsPerLine > 0;
    const bool bLineLimit = limits.nMaxLines > 0;
    if (!bPerLine && !bLineLimit) return st;

    if (bPerLine && bBackspaceDown && JoinsFullLine(now, strLast, limits)) {
        st.strText = strLast;
        return st;
    }

    bool bFits = !bPerLine || Reflow(st, limits);
    if (!bFits || (bLineLimit && EditLineCount(st.strText) > limits.nMaxLines)) {
        if (bSetup) {
            // The program's own text: keep as much of it as the limits allow.
            if (bLineLimit) st.strText = FirstLines(st.strText, limits.nMaxLines);
        } else {
            st.strText = strLast;
            st.nSelStart = now.nSelStart;
            st.nSelEnd = now.nSelEnd;
        }
    }
    st.nSelStart = SnapSelection(st.strText, st.nSelStart);
    st.nSelEnd = SnapSelection(st.strText, st.nSelEnd);
    return st;
}
