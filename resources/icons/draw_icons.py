#!/usr/bin/env python3
"""Draws the program's two icons and writes them as ICO files beside this script.

tallowfen.ico: the application icon, 48 x 48 at 32 bits per pixel: a rounded square in a
Steam-like blue with two white arrows that swap places (switching accounts).
launch.ico: the launch button's picture at 16 x 16, 24 x 24 and 32 x 32, each at 32 bits per
pixel: a white play arrow on a blue disc, drawn from the same geometry scaled to each size, so
the button picks the one that suits the screen's DPI instead of stretching the smallest.

Both are drawn from geometry with 8 x 8 samples per pixel, so edges are smooth and the alpha
channel is real. The output is the same on every run; the files are committed so the build
never needs Python. Run it again after changing a shape:  python3 resources/icons/draw_icons.py
"""
import os
import struct

SAMPLES = 8


def rounded_square(left, top, right, bottom, radius):
    def inside(x, y):
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return left <= x <= right and top <= y <= bottom and (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
    return inside


def disc(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def box(left, top, right, bottom):
    return lambda x, y: left <= x <= right and top <= y <= bottom


def triangle(a, b, c):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def inside(x, y):
        s1, s2, s3 = side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)
        return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
    return inside


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def vertical_gradient(size, top_colour, bottom_colour):
    def colour(x, y):
        t = min(max(y / size, 0.0), 1.0)
        return tuple(top + (bottom - top) * t for top, bottom in zip(top_colour, bottom_colour))
    return colour


def render(size, layers):
    """layers: (shape, colour function) pairs, bottom first. Gives rows of straight RGBA."""
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for shape, colour in layers:
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if shape(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                            hits += 1
                if not hits:
                    continue
                coverage = hits / (SAMPLES * SAMPLES)
                cr, cg, cb = colour(px + 0.5, py + 0.5)
                # "over" with straight alpha
                out_a = coverage + a * (1 - coverage)
                r = (cr * coverage + r * a * (1 - coverage)) / out_a
                g = (cg * coverage + g * a * (1 - coverage)) / out_a
                b = (cb * coverage + b * a * (1 - coverage)) / out_a
                a = out_a
            row.append(tuple(int(round(v)) for v in (r, g, b)) + (int(round(a * 255)),))
        pixels.append(row)
    return pixels


def bitmap_bytes(size, pixels):
    """One picture as an icon resource holds it: a 32-bit BGRA bitmap, bottom-up, with its AND mask."""
    mask_row_bytes = ((size + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(pixels):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
        bits = bytearray(mask_row_bytes)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + bytes(xor) + bytes(mask)


def ico_bytes(pictures):
    """An ICO file of (size, pixels) pictures, in the order given."""
    images = [bitmap_bytes(size, pixels) for size, pixels in pictures]
    data = struct.pack('<HHH', 0, 1, len(pictures))
    offset = 6 + 16 * len(pictures)
    for (size, _), image in zip(pictures, images):
        data += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return data + b''.join(images)


BLUE_TOP = (66, 160, 232)
BLUE_BOTTOM = (23, 88, 160)
WHITE = lambda x, y: (255, 255, 255)


def application_icon():
    size = 48
    background = rounded_square(2, 2, 46, 46, 10)
    upper = union(box(11, 14.5, 30, 19.5), triangle((29, 9.5), (29, 24.5), (37, 17)))
    lower = union(box(18, 28.5, 37, 33.5), triangle((19, 23.5), (19, 38.5), (11, 31)))
    return [(size, render(size, [(background, vertical_gradient(size, BLUE_TOP, BLUE_BOTTOM)),
                                 (union(upper, lower), WHITE)]))]


def launch_picture(size):
    """The 16 x 16 geometry, scaled to `size`."""
    k = size / 16
    play = triangle((6 * k, 4.2 * k), (6 * k, 11.8 * k), (12.2 * k, 8 * k))
    return size, render(size, [(disc(8 * k, 8 * k, 7.6 * k), vertical_gradient(size, BLUE_TOP, BLUE_BOTTOM)),
                               (play, WHITE)])


def launch_icon():
    return [launch_picture(size) for size in (16, 24, 32)]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, draw, expected in (('tallowfen.ico', application_icon, 9662),
                                 ('launch.ico', launch_icon, 1150 + 2 * 16 + 2440 + 4264)):
        pictures = draw()
        data = ico_bytes(pictures)
        if len(data) != expected:
            raise SystemExit(f'{name}: {len(data)} bytes, expected {expected}')
        with open(os.path.join(here, name), 'wb') as out:
            out.write(data)
        sizes = ', '.join(f'{size} x {size}' for size, _ in pictures)
        print(f'{name}: {sizes}, 32 bits per pixel, {len(data)} bytes')


if __name__ == '__main__':
    main()
