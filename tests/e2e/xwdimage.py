"""Screenshots of an X display read back through xwd, as RGB rows, and written as PNG."""

import struct
import subprocess
import zlib


class Image:
    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb  # bytes, 3 per pixel, rows from the top

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, left, top, width, height):
        rows = []
        for y in range(top, top + height):
            start = (y * self.width + left) * 3
            rows.append(self.rgb[start:start + width * 3])
        return Image(width, height, b"".join(rows))

    def save_png(self, path):
        raw = b"".join(b"\0" + self.rgb[y * self.width * 3:(y + 1) * self.width * 3] for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6))
                      + chunk(b"IEND", b""))


def parse_xwd(data):
    """Reads a ZPixmap xwd dump of 24 or 32 bits per pixel."""
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, depth, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    colormap_entries = fields[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise ValueError("unexpected xwd layout: format %d, %d bits" % (pixmap_format, bits_per_pixel))
    start = header_size + colormap_entries * 12
    step = bits_per_pixel // 8
    rgb = bytearray(width * height * 3)
    for y in range(height):
        row = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        out = y * width * 3
        if byte_order == 0:  # least significant byte first: B G R (X)
            rgb[out:out + width * 3:3] = row[2::step]
            rgb[out + 1:out + width * 3:3] = row[1::step]
            rgb[out + 2:out + width * 3:3] = row[0::step]
        else:
            offset = step - 3
            rgb[out:out + width * 3:3] = row[offset::step]
            rgb[out + 1:out + width * 3:3] = row[offset + 1::step]
            rgb[out + 2:out + width * 3:3] = row[offset + 2::step]
    return Image(width, height, bytes(rgb))


def grab(display, window_id=None):
    command = ["xwd", "-silent", "-display", display]
    command += ["-id", str(window_id)] if window_id else ["-root"]
    return parse_xwd(subprocess.run(command, check=True, capture_output=True).stdout)
