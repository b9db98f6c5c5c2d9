#!/usr/bin/env python3
"""Builds the bundled sound banks and their samples (Resources/Banks).

Every sample is synthesised here from sine waves and seeded noise, so the banks can be rebuilt on any
machine and carry no outside material. Effects are written as 16-bit WAV; the longer loops as Ogg Vorbis
through `oggenc` (Debian package vorbis-tools), or as WAV when --wav is given or oggenc is missing.
The bank format is described in README.md beside this script.

Usage: python3 Resources/Banks/build_banks.py [--wav]
"""
import json
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = os.path.join(HERE, "Samples")


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def write_loop(name, samples, use_ogg):
    """Writes a loop as Ogg when possible, else WAV; returns the file name used."""
    if use_ogg:
        with tempfile.TemporaryDirectory() as folder:
            wav = os.path.join(folder, name + ".wav")
            write_wav(wav, samples)
            target = os.path.join(SAMPLES, name + ".ogg")
            subprocess.run(["oggenc", "-Q", "-q", "2", "-o", target, wav], check=True)
        return name + ".ogg"
    write_wav(os.path.join(SAMPLES, name + ".wav"), samples)
    return name + ".wav"


def envelope(i, length, attack, release):
    a = min(1.0, i / max(1, attack))
    r = min(1.0, (length - i) / max(1, release))
    return a * r


def tone(freq, seconds, amp, harmonics=(1.0,), attack=0.01, release=0.05):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        v = sum(h * math.sin(2 * math.pi * freq * (k + 1) * t) for k, h in enumerate(harmonics))
        out.append(amp * v * envelope(i, n, attack * RATE, release * RATE))
    return out


def music_loop():
    """Eight seconds at 120 beats a minute: a chord pad with an arpeggio, bar boundaries on the loop point."""
    chords = [(220.0, 261.63, 329.63), (174.61, 220.0, 261.63), (196.0, 246.94, 293.66), (164.81, 207.65, 246.94)]
    out = [0.0] * (8 * RATE)
    for bar, chord in enumerate(chords):
        start = bar * 2 * RATE
        for note in chord:
            pad = tone(note, 2.0, 0.09, (1.0, 0.3, 0.1), attack=0.3, release=0.4)
            for i, v in enumerate(pad):
                out[start + i] += v
        for step in range(8):
            note = chord[step % 3] * 2
            pluck = tone(note, 0.25, 0.12, (1.0, 0.5, 0.25), attack=0.005, release=0.2)
            at = start + step * RATE // 4
            for i, v in enumerate(pluck):
                out[at + i] += v
    return out


def underworld_loop():
    """Six seconds of a slow, low drone whose beating repeats exactly over the loop."""
    n = 6 * RATE
    return [0.25 * math.sin(2 * math.pi * 55.0 * i / RATE) * (0.7 + 0.3 * math.sin(2 * math.pi * i / n))
            + 0.12 * math.sin(2 * math.pi * 82.5 * i / RATE) for i in range(n)]


def wind_loop(rng):
    """Four seconds of low-passed noise with a slow swell; the ends are cross-faded so it loops."""
    n = 4 * RATE
    raw, level = [], 0.0
    for _ in range(n):
        level += 0.02 * (rng.uniform(-1.0, 1.0) - level)
        raw.append(level)
    peak = max(abs(v) for v in raw) or 1.0
    fade = RATE // 2
    out = []
    for i in range(n):
        v = raw[i]
        if i < fade:
            v = v * (i / fade) + raw[n - fade + i] * (1 - i / fade)
        out.append(0.5 * v / peak * (0.75 + 0.25 * math.sin(2 * math.pi * i / n)))
    return out[: n - fade]


def chirp(f0, f1, seconds, amp, noise=0.0, rng=None):
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / RATE
        v = math.sin(phase) + (noise * rng.uniform(-1.0, 1.0) if rng else 0.0)
        out.append(amp * v * envelope(i, n, 0.003 * RATE, 0.6 * n))
    return out


def distance_parameter():
    return {"name": "Distance", "minimum": 0, "maximum": 100, "default": 0, "gain": [[0, 1], [100, 0]]}


def main():
    use_ogg = "--wav" not in sys.argv and shutil.which("oggenc") is not None
    rng = random.Random(7)
    os.makedirs(SAMPLES, exist_ok=True)
    for old in os.listdir(SAMPLES):
        os.remove(os.path.join(SAMPLES, old))

    music = write_loop("MainMusic", music_loop(), use_ogg)
    underworld = write_loop("Underworld", underworld_loop(), use_ogg)
    wind = write_loop("Wind", wind_loop(rng), use_ogg)
    effects = {
        "Jump": chirp(300, 700, 0.22, 0.5),
        "GrappleShoot": chirp(900, 350, 0.3, 0.35, noise=0.6, rng=rng),
        "GrappleHit": chirp(160, 60, 0.18, 0.6, noise=0.3, rng=rng),
        "ButtonClick": tone(1200, 0.06, 0.4, (1.0, 0.5), attack=0.002, release=0.04),
        "LightningRising": chirp(80, 900, 1.5, 0.4, noise=1.2, rng=rng),
    }
    for name, samples in effects.items():
        write_wav(os.path.join(SAMPLES, name + ".wav"), samples)

    def sample(name):
        return {"file": "Samples/" + name}

    master = {
        "format": "kestrin-bank",
        "version": 1,
        "vcas": ["Music", "Ambiance", "SFX", "Dialogue"],
        "events": [
            {"path": "event:/Music/MainMusic", "bus": "Music", "loop": True, "fadeOutMs": 1500, "volume": 0.8,
             "source": sample(music),
             "parameters": [{"name": "Paused", "minimum": 0, "maximum": 1, "default": 0,
                             "gain": [[0, 1], [1, 0.35]]}]},
            {"path": "event:/Music/Underworld", "bus": "Music", "loop": True, "fadeOutMs": 2000, "volume": 0.8,
             "source": sample(underworld),
             "parameters": [{"name": "Paused", "minimum": 0, "maximum": 1, "default": 0,
                             "gain": [[0, 1], [1, 0.35]]}]},
            {"path": "event:/Ambiance/Wind", "bus": "Ambiance", "loop": True, "fadeOutMs": 1000,
             "source": sample(wind),
             "parameters": [{"name": "Wind", "minimum": 0, "maximum": 100, "default": 0,
                             "gain": [[0, 0.15], [100, 1]]}]},
            {"path": "event:/SFX/Jump", "bus": "SFX", "source": sample("Jump.wav")},
            {"path": "event:/SFX/GrappleShoot", "bus": "SFX", "source": sample("GrappleShoot.wav")},
            {"path": "event:/SFX/GrappleHit", "bus": "SFX", "source": sample("GrappleHit.wav"),
             "parameters": [distance_parameter()]},
            {"path": "event:/SFX/ButtonClick", "bus": "SFX", "source": sample("ButtonClick.wav")},
            {"path": "event:/SFX/LightningRising", "bus": "SFX", "fadeOutMs": 400,
             "source": sample("LightningRising.wav"), "parameters": [distance_parameter()]},
        ],
    }
    with open(os.path.join(HERE, "Master Bank.bank"), "w") as out:
        json.dump(master, out, indent=2)
        out.write("\n")
    with open(os.path.join(HERE, "Master Bank.strings.bank"), "w") as out:
        json.dump({"format": "kestrin-bank", "version": 1}, out, indent=2)
        out.write("\n")
    print("banks written to", HERE, "(loops as", "Ogg)" if use_ogg else "WAV)")


if __name__ == "__main__":
    main()
