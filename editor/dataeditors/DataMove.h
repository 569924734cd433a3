#pragma once
// The data-move operation of a palette: a run of consecutive entries A..B moved before
// entry C, copied in before entry C, or deleted. Entry 0 of a palette is never
// addressed: the values, which the dialog's edits may still hold unclamped, are
// clamped into 1..n - 1 (A and B) and 1..n (C) first.
#include <algorithm>
#include <cstdint>
#include <vector>

enum DataMoveOperation : int32_t {
    DATA_MOVE_MOVE = 0,    // "移動"
    DATA_MOVE_COPY = 1,    // "コピー＆挿入"
    DATA_MOVE_DELETE = 2,  // "削除"
};

// What the dialog asks: first entry A, last entry B, target C and the operation.
struct DataMoveRequest {
    int32_t nFirst = 1;
    int32_t nLast = 1;
    int32_t nTarget = 1;
    int32_t nOperation = DATA_MOVE_MOVE;
};

// Applies the request to the palette. A run with B < A changes nothing; a move whose
// target lies inside the run (A + 1 < C <= B) changes nothing either.
template <class T>
void ApplyDataMove(std::vector<T>& palette, const DataMoveRequest& request)
{
    const int32_t n = static_cast<int32_t>(palette.size());
    if (n < 2) return;
    const int32_t a = std::clamp(request.nFirst, 1, n - 1);
    const int32_t b = std::clamp(request.nLast, 1, n - 1);
    const int32_t c = std::clamp(request.nTarget, 1, n);
    if (b < a) return;
    const int32_t k = b - a + 1;
    switch (request.nOperation) {
    case DATA_MOVE_MOVE: {
        if (c >= a && c <= b + 1) return;
        std::vector<T> run(palette.begin() + a, palette.begin() + b + 1);
        palette.erase(palette.begin() + a, palette.begin() + b + 1);
        const int32_t nAt = c < a ? c : c - k;
        palette.insert(palette.begin() + nAt, run.begin(), run.end());
        break;
    }
    case DATA_MOVE_COPY: {
        std::vector<T> run(palette.begin() + a, palette.begin() + b + 1);
        palette.insert(palette.begin() + c, run.begin(), run.end());
        break;
    }
    case DATA_MOVE_DELETE:
        palette.erase(palette.begin() + a, palette.begin() + b + 1);
        break;
    default:
        break;
    }
}
