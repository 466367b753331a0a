"""Reads the PCM wave files OpenAL Soft's wave driver writes, and finds a sound's strongest tone."""

import cmath
import math
import struct


def read_mono(path):
    """Samples in [-1, 1], channels mixed down, and the sample rate. A file whose writer was
    stopped early still reads: its data runs to the end of the file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError("not a wave file")
    pos = 12
    channels = rate = bits = None
    while pos + 8 <= len(data):
        kind, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = pos + 8
        if kind == b"fmt ":
            _, channels, rate = struct.unpack("<HHI", data[body:body + 8])
            bits = struct.unpack("<H", data[body + 14:body + 16])[0]
        elif kind == b"data":
            end = min(len(data), body + size) if size else len(data)
            return _samples(data[body:end], channels, bits), rate
        pos = body + size + (size & 1)
    raise ValueError("no data in the wave file")


def _samples(raw, channels, bits):
    if bits == 16:
        count = len(raw) // 2
        values = struct.unpack("<%dh" % count, raw[:count * 2])
        scale = 32768.0
    elif bits == 32:
        count = len(raw) // 4
        values = struct.unpack("<%df" % count, raw[:count * 4])
        scale = 1.0
    else:
        values = [b - 128 for b in raw]
        scale = 128.0
    frames = len(values) // channels
    return [sum(values[i * channels:(i + 1) * channels]) / (channels * scale) for i in range(frames)]


def _fft(values):
    n = len(values)
    if n == 1:
        return values
    even = _fft(values[0::2])
    odd = _fft(values[1::2])
    out = [0j] * n
    for k in range(n // 2):
        twiddle = cmath.exp(-2j * math.pi * k / n) * odd[k]
        out[k] = even[k] + twiddle
        out[k + n // 2] = even[k] - twiddle
    return out


def average_spectrum(samples, rate, size=8192):
    """Magnitudes averaged over Hann-windowed blocks, and the width of one bin in hertz."""
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / (size - 1)) for i in range(size)]
    total = [0.0] * (size // 2)
    blocks = 0
    for start in range(0, len(samples) - size + 1, size // 2):
        spectrum = _fft([complex(samples[start + i] * window[i]) for i in range(size)])
        for k in range(size // 2):
            total[k] += abs(spectrum[k])
        blocks += 1
    if blocks == 0:
        raise ValueError("too few samples for a spectrum")
    return [t / blocks for t in total], rate / size


def dominant_frequency(samples, rate, low=60.0, high=4000.0):
    spectrum, bin_width = average_spectrum(samples, rate)
    first, last = int(low / bin_width), int(high / bin_width)
    peak = max(range(first, last), key=lambda k: spectrum[k])
    # The true peak between bins, from the parabola through the strongest bin and its neighbours.
    a, b, c = spectrum[peak - 1], spectrum[peak], spectrum[peak + 1]
    shift = 0.5 * (a - c) / (a - 2 * b + c) if (a - 2 * b + c) != 0 else 0.0
    return (peak + shift) * bin_width


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / max(len(samples), 1))
