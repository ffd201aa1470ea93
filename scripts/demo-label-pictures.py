#!/usr/bin/env python3
"""Draws the demo installation's label pictures (joystick-type arrows) as GIF files.

Run from the repository root: python3 scripts/demo-label-pictures.py
Writes demo/layouts/images/{8way,4way,2way,v2way}.gif.
"""
import math
import os
import struct

SIZE = 64
OUT = os.path.join("demo", "layouts", "images")


def arrow_pixels(directions):
    """White picture with a thick black arrow from the centre towards each direction (degrees)."""
    pixels = [[0] * SIZE for _ in range(SIZE)]
    c = SIZE / 2
    for angle in directions:
        dx, dy = math.cos(math.radians(angle)), -math.sin(math.radians(angle))
        for y in range(SIZE):
            for x in range(SIZE):
                px, py = x + 0.5 - c, y + 0.5 - c
                along = px * dx + py * dy
                across = abs(-px * dy + py * dx)
                shaft = 4 <= along <= 22 and across <= 2.5
                head = 18 <= along <= 29 and across <= (29 - along) * 0.8
                if shaft or head:
                    pixels[y][x] = 1
    for y in range(SIZE):
        for x in range(SIZE):
            if (x + 0.5 - c) ** 2 + (y + 0.5 - c) ** 2 <= 20:
                pixels[y][x] = 1
    return pixels


def gif_bytes(pixels):
    """A two-colour GIF. The LZW stream sends a clear code before every pair of
    pixels, so every code stays three bits wide and no table is needed."""
    width, height = len(pixels[0]), len(pixels)
    flat = [p for row in pixels for p in row]
    codes = []
    for i in range(0, len(flat), 2):
        codes.append(4)
        codes.extend(flat[i:i + 2])
    codes.append(5)
    bits, nbits, data = 0, 0, bytearray()
    for code in codes:
        bits |= code << nbits
        nbits += 3
        while nbits >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        data.append(bits & 0xFF)
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", width, height, 0x80, 0, 0)  # global table of 2 colours
    out += bytes([255, 255, 255, 0, 0, 0])
    out += b"," + struct.pack("<HHHHB", 0, 0, width, height, 0)
    out.append(2)  # minimum code size
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out += b"\x00;"
    return bytes(out)


PICTURES = {
    "8way.gif": [0, 45, 90, 135, 180, 225, 270, 315],
    "4way.gif": [0, 90, 180, 270],
    "2way.gif": [0, 180],
    "v2way.gif": [90, 270],
}

if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, directions in PICTURES.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(gif_bytes(arrow_pixels(directions)))
