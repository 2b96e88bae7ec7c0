// The layout of the grid, worked out once: slots, units, boxes.
//
// The candidate tables have 10 x 11 slots, numbered 11 * i + j.  Slot [r][c]
// with r and c in 1-9 is cell (r, c); the other 29 slots summarise one unit
// each, listing the digits not yet placed in it:
//
//            j=0    j=1 ........ j=9    j=10
//     i=0   [main]  col 1 ..... col 9  [anti]      main / anti: the diagonals
//     i=1   row 1   (1,1) ..... (1,9)  box 1
//      :      :       :           :      :
//     i=9   row 9   (9,1) ..... (9,9)  box 9
//
// Boxes have two numberings.  The summary slot [b][10] is addressed by the
// slot number b, which runs down the stacks; the technique scans visit the
// boxes in reading order, across the bands:
//
//     slot numbering (SlotBox)      reading numbering (ReadingBox)
//          1 4 7                         1 2 3
//          2 5 8                         4 5 6
//          3 6 9                         7 8 9
//
// Each box numbering is a distinct type and `to_slot_box`/`to_reading_box` is
// the one conversion between them (a transposition, so both directions are
// the same formula).
//
// Conventions used everywhere: a digit d (1-9) is bit d-1 of a digit mask; a
// position p is the place 0-8 of a cell within its unit, bit p of a position
// mask.  A unit lists its cells in the order the scans walk it: a column top
// to bottom, a row left to right, a box row by row, each diagonal by
// ascending row (the anti-diagonal cell of row r is (r, 10 - r)).
#pragma once

#include <cstdint>

namespace kz {

inline constexpr int kDigits = 9;
inline constexpr int kSlotRows = 10;  // index 0 plus rows 1-9
inline constexpr int kSlotCols = 11;  // index 0, columns 1-9, box summaries at 10
inline constexpr int kSlots = kSlotRows * kSlotCols;
inline constexpr int kBoxSummaryColumn = 10;   // second index of the box summaries [b][10]
inline constexpr int kAntiSummaryColumn = 10;  // second index of the anti-diagonal summary [0][10]

// A set of digits (bit d-1 for digit d) or of unit positions (bit p), nine bits.
inline constexpr int kAllDigits = 0x1FF;
constexpr int digit_bit(int d) { return 1 << (d - 1); }

// Slot number of [i][j], and back.
constexpr int slot_at(int i, int j) { return kSlotCols * i + j; }
constexpr int slot_row(int s) { return s / kSlotCols; }
constexpr int slot_col(int s) { return s % kSlotCols; }

struct SlotBox {
    int n;  // 1-9 down the stacks: box n covers rows 3*((n-1)%3)+1.. and columns 3*((n-1)/3)+1..
};
struct ReadingBox {
    int n;  // 1-9 across the bands: box n covers rows 3*((n-1)/3)+1.. and columns 3*((n-1)%3)+1..
};

namespace geometry_detail {
constexpr int transpose_box(int n) { return 3 * ((n - 1) % 3) + (n - 1) / 3 + 1; }
}  // namespace geometry_detail

constexpr SlotBox to_slot_box(ReadingBox k) { return {geometry_detail::transpose_box(k.n)}; }
constexpr ReadingBox to_reading_box(SlotBox b) { return {geometry_detail::transpose_box(b.n)}; }

// Box of cell (r, c), and the first row and column of a box less one.
constexpr SlotBox box_of(int r, int c) { return {3 * ((c - 1) / 3) + (r - 1) / 3 + 1}; }
constexpr int box_row_offset(SlotBox b) { return 3 * ((b.n - 1) % 3); }
constexpr int box_col_offset(SlotBox b) { return 3 * ((b.n - 1) / 3); }
constexpr int box_row_offset(ReadingBox k) { return 3 * ((k.n - 1) / 3); }
constexpr int box_col_offset(ReadingBox k) { return 3 * ((k.n - 1) % 3); }

// Third 0-2 of a unit position 0-8, and the offset 0, 3 or 6 of the band or
// stack that holds row or column x (1-9).
constexpr int third_of(int p) { return p / 3; }
constexpr int band_offset(int x) { return 3 * ((x - 1) / 3); }

// Unit numbers: columns 1-9, rows 1-9, boxes in reading order, the diagonals.
inline constexpr int kUnitCount = 29;
inline constexpr int kFirstColumnUnit = 0;
inline constexpr int kFirstRowUnit = 9;
inline constexpr int kFirstBoxUnit = 18;
inline constexpr int kMainDiagonalUnit = 27;
inline constexpr int kAntiDiagonalUnit = 28;
inline constexpr int kNoUnit = 0xFF;
inline constexpr std::uint32_t kEveryUnit = (1u << kUnitCount) - 1;  // bit u for unit u

struct UnitCells {
    std::uint8_t cell[9];  // cell slots in scan order
    std::uint8_t summary;  // the unit's summary slot
};

// The units a cell belongs to; kNoUnit for a diagonal it is not on.
struct CellUnits {
    std::uint8_t column, row, box, main, anti;
};

struct Geometry {
    UnitCells unit[kUnitCount];
    CellUnits units_of[kSlots];  // meaningful for cell slots only
    std::uint8_t row_of[kSlots];
    std::uint8_t col_of[kSlots];
    std::uint8_t pos_in_box[kSlots];  // position 0-8 of a cell within its box
    // The cells of box k (reading order, index k-1) in the three orders the
    // claiming scans walk a box in: row by row (its unit order), column by
    // column (columns outer, rows inner), and row by row with the columns
    // right to left.
    std::uint8_t box_by_rows[9][9];
    std::uint8_t box_by_columns[9][9];
    std::uint8_t box_mirrored[9][9];
    // For each line (column, row, diagonal) and each third of it, the six
    // cells of the box holding that third that lie off the line, in box
    // order; unused for the boxes.
    std::uint8_t off_line[kUnitCount][3][6];
    // For each slot, bit u for every unit u that holds it, as a cell or as
    // its summary.
    std::uint32_t units_through[kSlots];

    constexpr Geometry()
        : unit{}, units_of{}, row_of{}, col_of{}, pos_in_box{}, box_by_rows{}, box_by_columns{}, box_mirrored{},
          off_line{}, units_through{} {
        for (int s = 0; s < kSlots; ++s) {
            row_of[s] = static_cast<std::uint8_t>(slot_row(s));
            col_of[s] = static_cast<std::uint8_t>(slot_col(s));
            units_of[s] = {kNoUnit, kNoUnit, kNoUnit, kNoUnit, kNoUnit};
        }
        for (int x = 1; x <= 9; ++x) {
            UnitCells& column = unit[kFirstColumnUnit + x - 1];
            UnitCells& row = unit[kFirstRowUnit + x - 1];
            column.summary = static_cast<std::uint8_t>(slot_at(0, x));
            row.summary = static_cast<std::uint8_t>(slot_at(x, 0));
            for (int p = 0; p < 9; ++p) {
                column.cell[p] = static_cast<std::uint8_t>(slot_at(p + 1, x));
                row.cell[p] = static_cast<std::uint8_t>(slot_at(x, p + 1));
            }
            const ReadingBox k{x};
            const int row0 = box_row_offset(k), col0 = box_col_offset(k);
            UnitCells& box = unit[kFirstBoxUnit + x - 1];
            box.summary = static_cast<std::uint8_t>(slot_at(to_slot_box(k).n, kBoxSummaryColumn));
            for (int p = 0; p < 9; ++p) {
                box.cell[p] = static_cast<std::uint8_t>(slot_at(row0 + p / 3 + 1, col0 + p % 3 + 1));
                box_by_rows[x - 1][p] = box.cell[p];
                pos_in_box[box.cell[p]] = static_cast<std::uint8_t>(p);
                box_by_columns[x - 1][p] = static_cast<std::uint8_t>(slot_at(row0 + p % 3 + 1, col0 + p / 3 + 1));
                box_mirrored[x - 1][p] = static_cast<std::uint8_t>(slot_at(row0 + p / 3 + 1, col0 + 3 - p % 3));
            }
        }
        UnitCells& main = unit[kMainDiagonalUnit];
        UnitCells& anti = unit[kAntiDiagonalUnit];
        main.summary = static_cast<std::uint8_t>(slot_at(0, 0));
        anti.summary = static_cast<std::uint8_t>(slot_at(0, kAntiSummaryColumn));
        for (int p = 0; p < 9; ++p) {
            main.cell[p] = static_cast<std::uint8_t>(slot_at(p + 1, p + 1));
            anti.cell[p] = static_cast<std::uint8_t>(slot_at(p + 1, 9 - p));
        }
        for (int u = 0; u < kUnitCount; ++u) {
            if (u >= kFirstBoxUnit && u < kMainDiagonalUnit) continue;
            for (int t = 0; t < 3; ++t) {
                const std::uint8_t* third = unit[u].cell + 3 * t;
                const int r = slot_row(third[0]), c = slot_col(third[0]);
                const UnitCells& box = unit[kFirstBoxUnit + 3 * ((r - 1) / 3) + (c - 1) / 3];
                int n = 0;
                for (const std::uint8_t s : box.cell) {
                    if (s != third[0] && s != third[1] && s != third[2]) off_line[u][t][n++] = s;
                }
            }
        }
        for (int u = 0; u < kUnitCount; ++u) {
            units_through[unit[u].summary] |= 1u << u;
            for (int p = 0; p < 9; ++p) {
                units_through[unit[u].cell[p]] |= 1u << u;
                CellUnits& of = units_of[unit[u].cell[p]];
                const auto n = static_cast<std::uint8_t>(u);
                if (u < kFirstRowUnit) of.column = n;
                else if (u < kFirstBoxUnit) of.row = n;
                else if (u < kMainDiagonalUnit) of.box = n;
                else if (u == kMainDiagonalUnit) of.main = n;
                else of.anti = n;
            }
        }
    }
};

inline constexpr Geometry kGeometry{};

inline constexpr const UnitCells& column_unit(int c) { return kGeometry.unit[kFirstColumnUnit + c - 1]; }
inline constexpr const UnitCells& row_unit(int r) { return kGeometry.unit[kFirstRowUnit + r - 1]; }
inline constexpr const UnitCells& box_unit(ReadingBox k) { return kGeometry.unit[kFirstBoxUnit + k.n - 1]; }
inline constexpr const UnitCells& box_unit(SlotBox b) { return box_unit(to_reading_box(b)); }
inline constexpr const UnitCells& main_diagonal_unit() { return kGeometry.unit[kMainDiagonalUnit]; }
inline constexpr const UnitCells& anti_diagonal_unit() { return kGeometry.unit[kAntiDiagonalUnit]; }

// Reading-order box of a cell slot.
inline constexpr ReadingBox reading_box_of(int s) { return {kGeometry.units_of[s].box - kFirstBoxUnit + 1}; }

// Row and column (1-9) of a cell slot.
inline constexpr int row_of(int s) { return kGeometry.row_of[s]; }
inline constexpr int col_of(int s) { return kGeometry.col_of[s]; }

}  // namespace kz
