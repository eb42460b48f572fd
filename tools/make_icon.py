#!/usr/bin/env python3
"""Draws the game's icon as a PNG of any size: a rounded dark tile, a large
pop with its ring and three coloured balls bouncing off it. Everything is
drawn from shapes here, edges smoothed by their distance to each pixel.
With --full-bleed the tile fills the whole square and the pop and balls keep
to its middle four fifths, for phones that cut an icon to a shape of their own.

    make_icon.py SIZE OUT.png [--full-bleed]"""

import math
import os
import struct
import sys
import zlib

# Colours as the game draws them (the first three ball materials of game.json).
TILE_TOP = (0.20, 0.23, 0.36)
TILE_BOTTOM = (0.09, 0.10, 0.16)
POP = (1.0, 0.62, 0.16)
POP_RING = (1.0, 0.95, 0.86)
BALLS = [((0.96, 0.26, 0.32), (0.27, 0.30, 0.105)),
         ((0.22, 0.6, 1.0), (0.76, 0.25, 0.09)),
         ((0.3, 0.85, 0.36), (0.80, 0.74, 0.075))]
# Shapes in units of the icon's side: (colour, (centre x, centre y), radius).
POP_CENTRE, POP_RADIUS, RING_WIDTH = (0.5, 0.58), 0.25, 0.035
TILE_INSET, TILE_CORNER = 0.04, 0.2
# A phone's mask may keep no more than the circle of 4/5 of the side.
SAFE_ZONE = 0.8


def coverage(distance, pixel):
    """How much of a pixel a shape covers, from the signed distance to its edge (in units)."""
    return min(1.0, max(0.0, 0.5 - distance / pixel))


def rounded_square_distance(x, y):
    half = 0.5 - TILE_INSET - TILE_CORNER
    dx, dy = max(abs(x - 0.5) - half, 0.0), max(abs(y - 0.5) - half, 0.0)
    return math.hypot(dx, dy) - TILE_CORNER


def blend(under, colour, alpha):
    return tuple(u + (c - u) * alpha for u, c in zip(under, colour))


def shade(colour, x, y, centre, radius):
    """A ball lit from the top left: brighter towards the light, darker at the rim."""
    lx, ly = (x - centre[0]) / radius + 0.35, (y - centre[1]) / radius + 0.35
    light = max(0.0, 1.0 - math.hypot(lx, ly)) * 0.45
    return tuple(min(1.0, c * 0.8 + light) for c in colour)


def pixel_colour(x, y, pixel, full_bleed):
    """The colour (r, g, b, a) at icon point (x, y), y down."""
    tile = 1.0 if full_bleed else coverage(rounded_square_distance(x, y), pixel)
    if tile == 0.0:
        return (0.0, 0.0, 0.0, 0.0)
    colour = blend(TILE_TOP, TILE_BOTTOM, y)
    if full_bleed:
        x, y, pixel = 0.5 + (x - 0.5) / SAFE_ZONE, 0.5 + (y - 0.5) / SAFE_ZONE, pixel / SAFE_ZONE
    from_pop = math.hypot(x - POP_CENTRE[0], y - POP_CENTRE[1])
    colour = blend(colour, POP_RING, coverage(from_pop - POP_RADIUS, pixel))
    colour = blend(colour, shade(POP, x, y, POP_CENTRE, POP_RADIUS),
                   coverage(from_pop - (POP_RADIUS - RING_WIDTH), pixel))
    for ball, (bx, by, radius) in BALLS:
        ball_alpha = coverage(math.hypot(x - bx, y - by) - radius, pixel)
        if ball_alpha > 0.0:
            colour = blend(colour, shade(ball, x, y, (bx, by), radius), ball_alpha)
    return (*colour, tile)


def paeth(left, up, up_left):
    guess = left + up - up_left
    to_left, to_up, to_up_left = abs(guess - left), abs(guess - up), abs(guess - up_left)
    if to_left <= to_up and to_left <= to_up_left:
        return left
    return up if to_up <= to_up_left else up_left


def filtered(row, previous, channels):
    """The row under the PNG filter that leaves the smallest differences, led by
    its type byte: the tile's gradient and the smooth shading then deflate to a
    fraction of their unfiltered size, the picture unchanged."""
    zeros = bytes(channels)
    left, up_left = zeros + row[:-channels], zeros + previous[:-channels]
    predictions = (
        bytes(len(row)),
        left,
        previous,
        bytes((a + b) >> 1 for a, b in zip(left, previous)),
        bytes(paeth(a, b, c) for a, b, c in zip(left, previous, up_left)),
    )
    candidates = [bytes((value - guess) & 0xFF for value, guess in zip(row, prediction))
                  for prediction in predictions]
    # The usual choice: the least sum of differences read as signed bytes.
    kind = min(range(len(candidates)), key=lambda k: sum(min(v, 256 - v) for v in candidates[k]))
    return bytes([kind]) + candidates[kind]


def png(size, rows, channels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    previous = bytes(size * channels)
    raw = bytearray()
    for row in rows:
        raw += filtered(row, previous, channels)
        previous = row
    colour_type = 6 if channels == 4 else 2  # 8-bit RGBA, or RGB when every pixel is opaque
    header = struct.pack(">IIBBBBB", size, size, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def draw(size, full_bleed):
    pixel = 1.0 / size
    rows = []
    for row in range(size):
        y = (row + 0.5) * pixel
        line = bytearray()
        for column in range(size):
            r, g, b, a = pixel_colour((column + 0.5) * pixel, y, pixel, full_bleed)
            line += bytes(round(channel * 255) for channel in (r, g, b, a))
        rows.append(bytes(line))
    # A full-bleed tile is opaque everywhere: its alpha channel would say nothing.
    if full_bleed:
        rows = [bytes(value for index, value in enumerate(row) if index % 4 != 3) for row in rows]
    return png(size, rows, 3 if full_bleed else 4)


def main():
    arguments = sys.argv[1:]
    full_bleed = "--full-bleed" in arguments
    if full_bleed:
        arguments.remove("--full-bleed")
    if len(arguments) != 2 or not arguments[0].isdigit() or not 16 <= int(arguments[0]) <= 1024:
        sys.exit("usage: make_icon.py SIZE OUT.png [--full-bleed] (SIZE from 16 to 1024)")
    os.makedirs(os.path.dirname(os.path.abspath(arguments[1])), exist_ok=True)
    with open(arguments[1], "wb") as out:
        out.write(draw(int(arguments[0]), full_bleed))


if __name__ == "__main__":
    main()
