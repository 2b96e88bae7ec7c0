// The grid as sets of cells, one bit a cell in reading order, and the fixed
// sets the exact counts search with: each unit (rows, columns, boxes, then
// the two long diagonals), each cell's peers without and with the diagonals,
// and each crossing of a box with a line through it.
#pragma once

#include <bit>
#include <cstdint>

namespace kz::cell_sets {

__extension__ typedef unsigned __int128 Cells;  // bit i: cell i in reading order

constexpr int kCells = 81;
constexpr int kDigits = 9;
constexpr int kUnits = 29;  // rows, columns, boxes, then the two long diagonals
constexpr int kUnitsWithoutDiagonals = 27;

constexpr Cells cell_bit(int i) { return Cells{1} << i; }
constexpr Cells kAllCells = cell_bit(kCells) - 1;

inline int lowest_cell(Cells x) {
    const auto low = static_cast<std::uint64_t>(x);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(x >> 64));
}

inline int cell_count(Cells x) {
    return std::popcount(static_cast<std::uint64_t>(x)) + std::popcount(static_cast<std::uint64_t>(x >> 64));
}

constexpr bool at_most_one(Cells x) { return (x & (x - 1)) == 0; }

// Two units that share more than one cell: a box and a row, a column or a
// diagonal through it.
struct Crossing {
    Cells shared;
    Cells only_box;   // the box's other cells
    Cells only_line;  // the line's other cells
};
constexpr int kCrossings = 54;               // box with row or column
constexpr int kCrossingsWithDiagonals = 60;  // and the boxes on the diagonals

struct Tables {
    Cells unit[kUnits];
    Cells peers[2][kCells];  // without and with the diagonals
    Crossing crossing[kCrossingsWithDiagonals];

    constexpr Tables() : unit{}, peers{}, crossing{} {
        for (int i = 0; i < kCells; ++i) {
            const int r = i / 9, c = i % 9;
            unit[r] |= cell_bit(i);
            unit[9 + c] |= cell_bit(i);
            unit[18 + r / 3 * 3 + c / 3] |= cell_bit(i);
            if (r == c) unit[27] |= cell_bit(i);
            if (r + c == 8) unit[28] |= cell_bit(i);
        }
        for (int i = 0; i < kCells; ++i) {
            for (int u = 0; u < kUnits; ++u) {
                if ((unit[u] & cell_bit(i)) == 0) continue;
                if (u < kUnitsWithoutDiagonals) peers[0][i] |= unit[u];
                peers[1][i] |= unit[u];
            }
            peers[0][i] &= ~cell_bit(i);
            peers[1][i] &= ~cell_bit(i);
        }
        int n = 0;
        for (int l = 0; l < kUnits; ++l) {
            if (l == 18) l = 27;  // the boxes are the other side
            for (int b = 18; b < 27; ++b) {
                const Cells shared = unit[b] & unit[l];
                if (at_most_one(shared)) continue;
                crossing[n++] = Crossing{shared, unit[b] & ~shared, unit[l] & ~shared};
            }
        }
    }
};
inline constexpr Tables kTables{};

}  // namespace kz::cell_sets
