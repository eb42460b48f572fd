#!/usr/bin/env python3
"""The icon drawer's PNG read back by a decoder of its own: every row's filter
undone gives exactly the colours the drawer computes, with and without alpha."""

import pathlib
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))
import make_icon  # noqa: E402


def paeth(left, up, up_left):
    guess = left + up - up_left
    distances = (abs(guess - left), abs(guess - up), abs(guess - up_left))
    return (left, up, up_left)[distances.index(min(distances))]


def decode(data):
    """(width, height, channels, pixel rows, filter types used) of an 8-bit PNG."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    position, compressed = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        assert zlib.crc32(kind + body) == struct.unpack(">I", data[position + 8 + length:position + 12 + length])[0]
        if kind == b"IHDR":
            width, height, depth, colour_type = struct.unpack(">IIBB", body[:10])
            assert depth == 8
        elif kind == b"IDAT":
            compressed += body
        position += 12 + length
    channels = {2: 3, 6: 4}[colour_type]
    raw, stride = zlib.decompress(compressed), width * channels
    rows, kinds, previous = [], set(), bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        kinds.add(kind)
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up_left = previous[i - channels] if i >= channels else 0
            guess = (0, left, previous[i], (left + previous[i]) >> 1, paeth(left, previous[i], up_left))[kind]
            row[i] = (row[i] + guess) & 0xFF
        rows.append(bytes(row))
        previous = row
    return width, height, channels, rows, kinds


class IconTest(unittest.TestCase):
    def test_the_picture_reads_back_as_drawn(self):
        size = 40
        for full_bleed in (False, True):
            with self.subTest(full_bleed=full_bleed), tempfile.TemporaryDirectory() as folder:
                out = pathlib.Path(folder) / "icon.png"
                command = [sys.executable, str(TOOLS / "make_icon.py"), str(size), str(out)]
                subprocess.run(command + (["--full-bleed"] if full_bleed else []), check=True)
                width, height, channels, rows, kinds = decode(out.read_bytes())
                self.assertEqual((width, height, channels), (size, size, 3 if full_bleed else 4))
                # The rows really are filtered, so the decoder's undoing is what is tested.
                self.assertGreater(len(kinds), 1)
                pixel = 1.0 / size
                for y, row in enumerate(rows):
                    expected = bytearray()
                    for x in range(size):
                        colour = make_icon.pixel_colour((x + 0.5) * pixel, (y + 0.5) * pixel, pixel, full_bleed)
                        expected += bytes(round(c * 255) for c in colour[:channels])
                    self.assertEqual(row, bytes(expected), f"row {y}")


if __name__ == "__main__":
    unittest.main()
