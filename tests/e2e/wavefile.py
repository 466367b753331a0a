"""Reads the PCM wave files OpenAL Soft's wave driver writes, and compares the pitch of two passages."""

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


def _log_spectrum(samples, rate, low, high, steps_per_octave):
    """The average spectrum's square-rooted magnitudes, read at frequencies spaced evenly in pitch
    from `low` to `high`, so that a change of pitch is a shift along the list."""
    spectrum, bin_width = average_spectrum(samples, rate)
    count = int(math.log2(high / low) * steps_per_octave)
    out = []
    for step in range(count):
        at = low * 2.0 ** (step / steps_per_octave) / bin_width
        k = int(at)
        out.append(math.sqrt(spectrum[k] + (spectrum[k + 1] - spectrum[k]) * (at - k)))
    return out


def pitch_ratio(lower, higher, rate, low=60.0, high=4000.0, steps_per_octave=400):
    """How much higher `higher` sounds than `lower`, between half and twice: the shift in pitch
    that lines up their whole spectra best, so that every note and overtone of a passage counts
    and not only the loudest, which differs between two recordings of the same tune."""
    a = _log_spectrum(lower, rate, low, high, steps_per_octave)
    b = _log_spectrum(higher, rate, low, high, steps_per_octave)

    def match(shift):
        pairs = list(zip(a[max(0, -shift):], b[max(0, shift):]))
        dot = sum(x * y for x, y in pairs)
        norm = math.sqrt(sum(x * x for x, _ in pairs) * sum(y * y for _, y in pairs))
        return dot / norm if norm > 0 else 0.0

    best = max(range(-steps_per_octave, steps_per_octave + 1), key=match)
    return 2.0 ** (best / steps_per_octave)


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / max(len(samples), 1))
