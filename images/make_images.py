#!/usr/bin/env python3
"""Draws the four images the puzzle and answer pages refer to.

    back.gif    a quiet, light tile for the page background
    nan1.bmp    the narrow spacer between the boxes of a grid row
    nan2.bmp    the thin band separator under grid rows 3 and 6
    modoru.gif  the small "back" button under the puzzle

Chromium with DejaVu Sans draws a one-character text field (size=1) of
the grid 46 x 21 pixels, border included, with nothing between neighbours;
so the spacer is 4 x 21 and the band separator spans nine fields and two
spacers, 422 x 4.  The pages put the spacer at the top of its row's line
(align=top), level with the fields beside it, and draw the band separator
at the width of a row as laid out, which other fonts make narrower or wider.  The browser test measures
both on the rendered page.
Plain Python with no libraries: the files are written byte by byte (24-bit
BMP, GIF89a with its own LZW coder), so running this again gives the same
bytes.  Run it from anywhere; it writes beside itself.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

FIELD_W, FIELD_H = 46, 21
SPACER_W = 4
BAND_H = 4
GRID_W = 9 * FIELD_W + 2 * SPACER_W

NAVY = (0x1F, 0x2F, 0x6F)


def write_bmp(name, width, height, pixel):
    """24-bit uncompressed BMP; pixel(x, y) gives (r, g, b), y from the top."""
    row_size = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + info + data)


def lzw_encode(indices, min_code_size):
    """GIF flavour of LZW: variable code width up to 12 bits, LSB first."""
    clear = 1 << min_code_size
    end = clear + 1
    out = bytearray()
    bit_buffer = 0
    bit_count = 0

    def emit(code, width):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += width
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    def fresh_table():
        return {(i,): i for i in range(clear)}

    table = fresh_table()
    next_code = end + 1
    width = min_code_size + 1
    emit(clear, width)
    current = ()
    for index in indices:
        candidate = current + (index,)
        if candidate in table:
            current = candidate
            continue
        emit(table[current], width)
        if next_code < 4096:
            table[candidate] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear, width)
            table = fresh_table()
            next_code = end + 1
            width = min_code_size + 1
        current = (index,)
    if current:
        emit(table[current], width)
    emit(end, width)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    return bytes(out)


def write_gif(name, width, height, palette, pixel):
    """GIF89a with a global palette (padded to a power of two)."""
    size_bits = 1
    while (1 << size_bits) < len(palette):
        size_bits += 1
    colours = list(palette) + [(0, 0, 0)] * ((1 << size_bits) - len(palette))
    indices = [pixel(x, y) for y in range(height) for x in range(width)]
    min_code_size = max(2, size_bits)
    data = lzw_encode(indices, min_code_size)
    blocks = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        blocks += bytes((len(chunk),)) + chunk
    blocks += b"\0"
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0x80 | (size_bits - 1), 0, 0)
    for r, g, b in colours:
        out += bytes((r, g, b))
    out += b"," + struct.pack("<HHHHB", 0, 0, width, height, 0)
    out += bytes((min_code_size,)) + blocks + b";"
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(out)


def spacer(x, y):
    # A navy rule with a softer pixel either side, so it reads as a box edge.
    return NAVY if 1 <= x <= 2 else (0x8C, 0x96, 0xB8)


def band(x, y):
    return NAVY if 1 <= y <= 2 else (0x8C, 0x96, 0xB8)


def background(x, y):
    # Pale cream with a sparse, faint dot lattice on a 16-pixel tile.
    return 1 if (x % 8 == 0 and y % 8 == 0 and (x + y) % 16 == 0) else 0


# 5 x 7 capitals for the button's label.
GLYPHS = {
    "B": ["1111.", "1...1", "1...1", "1111.", "1...1", "1...1", "1111."],
    "A": [".111.", "1...1", "1...1", "11111", "1...1", "1...1", "1...1"],
    "C": [".1111", "1....", "1....", "1....", "1....", "1....", ".1111"],
    "K": ["1...1", "1..1.", "1.1..", "11...", "1.1..", "1..1.", "1...1"],
}
BUTTON_W, BUTTON_H = 64, 22


def button_pixels():
    # 0 outside, 1 face, 2 frame, 3 label.
    grid = [[1] * BUTTON_W for _ in range(BUTTON_H)]
    for y in range(BUTTON_H):
        for x in range(BUTTON_W):
            edge = x in (0, BUTTON_W - 1) or y in (0, BUTTON_H - 1)
            corner = (x in (0, BUTTON_W - 1)) and (y in (0, BUTTON_H - 1))
            if corner:
                grid[y][x] = 0
            elif edge:
                grid[y][x] = 2
    # A left-pointing arrow head and shaft.
    cx, cy = 9, BUTTON_H // 2
    for d in range(5):
        for y in range(cy - d, cy + d + 1):
            grid[y][cx + d] = 3
    for x in range(cx + 5, cx + 12):
        for y in (cy - 1, cy, cy + 1):
            grid[y][x] = 3
    # "BACK" after the arrow.
    x0, y0 = 26, (BUTTON_H - 7) // 2
    for n, letter in enumerate("BACK"):
        for gy, row in enumerate(GLYPHS[letter]):
            for gx, bit in enumerate(row):
                if bit == "1":
                    grid[y0 + gy][x0 + n * 8 + gx] = 3
    return grid


def main():
    write_bmp("nan1.bmp", SPACER_W, FIELD_H, spacer)
    write_bmp("nan2.bmp", GRID_W, BAND_H, band)
    write_gif("back.gif", 16, 16, [(0xFB, 0xF8, 0xEE), (0xEC, 0xE6, 0xD2)], background)
    pixels = button_pixels()
    write_gif("modoru.gif", BUTTON_W, BUTTON_H,
              [(0xFB, 0xF8, 0xEE), (0xDC, 0xE3, 0xF0), NAVY, NAVY],
              lambda x, y: pixels[y][x])


if __name__ == "__main__":
    main()
