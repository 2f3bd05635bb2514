#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""vst3host against crafted sound files, presets and command lines.

Each case writes its odd files into a fresh folder that also holds an
earlier render (out.wav) and preset (kept.vstpreset) the user wants to keep,
runs the host once and checks its exit status, its message, that those files
are untouched unless the case writes them, and that no temporary file is
left. Runs the Linux host, or the Windows one under Wine (--wine), whose
16/24-bit files must then match the Linux host's byte for byte (--native).

  crafted_inputs_test.py --host EXE --brisvan BUNDLE --gain BUNDLE --work DIR
                         [--wine WINE_RUN --native LINUX_BUILD]
"""
import argparse
import array
import math
import os
import shutil
import struct
import subprocess
import sys

PRECIOUS_RENDER = b"an earlier render the user wants to keep"
PRECIOUS_PRESET = b"an earlier preset the user wants to keep"
FORMAT_PCM, FORMAT_FLOAT = 1, 3


def wav_bytes(fmt_tag, channels, rate, bits, data, block_align=None, chunks=b"", data_size=None):
    """A WAV file with the given format fields, extra chunks before the data
    and, when given, a data size other than the data's own."""
    block_align = channels * ((bits + 7) // 8) if block_align is None else block_align
    fmt = struct.pack("<HHIIHH", fmt_tag, channels, rate, (rate * block_align) & 0xFFFFFFFF, block_align, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + chunks
    body += b"data" + struct.pack("<I", len(data) if data_size is None else data_size) + data
    return b"RIFF" + struct.pack("<I", min(len(body), 0xFFFFFFFF)) + body


def float_wav(samples, channels=2, rate=48000):
    return wav_bytes(FORMAT_FLOAT, channels, rate, 32, array.array("f", samples).tobytes())


def signal(frames, channels=2):
    return [0.5 * math.sin(2 * math.pi * (220 + 110 * c) * f / 48000) for f in range(frames) for c in range(channels)]


def read_wav(path):
    """(format tag, channels, rate, bits, data bytes) of a WAV file."""
    with open(path, "rb") as f:
        raw = f.read()
    assert raw[:4] == b"RIFF" and raw[8:12] == b"WAVE", path
    at, fmt = 12, None
    while at + 8 <= len(raw):
        tag, size = raw[at:at + 4], struct.unpack("<I", raw[at + 4:at + 8])[0]
        if tag == b"fmt ":
            fmt = struct.unpack("<HHIIHH", raw[at + 8:at + 24])
        if tag == b"data":
            return fmt[0], fmt[1], fmt[2], fmt[5], raw[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)
    raise AssertionError(path + " has no data chunk")


def read_float_samples(path):
    tag, _, _, bits, data = read_wav(path)
    assert tag == FORMAT_FLOAT and bits == 32, path
    return array.array("f", data)


class Case:
    def __init__(self, name, args, status, message="", setup=None, check=None, writes=(), linux_only=False):
        self.name, self.args, self.status, self.message = name, args, status, message
        self.setup, self.check, self.writes, self.linux_only = setup, check, writes, linux_only


# --- fixtures --------------------------------------------------------------

def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


# Samples as their containers hold them: 12 bits in 16, 20 bits in 24.
TWELVE_BIT = [v << 4 for v in (-2048, -1000, -1, 0, 1, 1000, 2047, 512)]
TWENTY_BIT = [v << 4 for v in (-524288, -300000, -1, 0, 1, 300000, 524287, 4096)]


def odd_bit_depth(bits, container_bytes, values):
    def setup(d):
        shift = 32 - 8 * container_bytes
        write(d.path("in.wav"), wav_bytes(FORMAT_PCM, 2, 48000, bits,
                                          b"".join(struct.pack("<i", v << shift)[4 - container_bytes:] for v in values)))
    return setup


def read_as(values, container_bytes):
    def check(d):
        got = list(read_float_samples(d.path("out.wav")))
        want = [v / float(1 << (8 * container_bytes - 1)) for v in values]
        expect(got == want, "read as %s, not %s" % (got, want))
    return check


def huge_chunk(d):
    # A chunk claiming 0xFFFFFFFF bytes, holding what looks like audio data:
    # read as chunks, it would play two frames of full scale.
    inner = b"data" + struct.pack("<I", 16) + array.array("f", [1.0, -1.0, 1.0, -1.0]).tobytes()
    fmt = struct.pack("<HHIIHH", FORMAT_FLOAT, 2, 48000, 48000 * 8, 8, 32)
    body = b"WAVEfmt " + struct.pack("<I", 16) + fmt + b"JUNK" + struct.pack("<I", 0xFFFFFFFF) + inner
    write(d.path("in.wav"), b"RIFF" + struct.pack("<I", len(body)) + body)


def sparse(name, size):
    def setup(d):
        with open(d.path(name), "wb") as f:
            f.truncate(size)
    return setup


def folder(name):
    return lambda d: os.mkdir(d.path(name))


def expect(condition, text):
    if not condition:
        raise AssertionError(text)


def mode_of(path):
    return os.stat(path).st_mode & 0o777


def private_output(d):
    os.chmod(d.path("out.wav"), 0o600)


def read_only_output(d):
    os.chmod(d.path("out.wav"), 0o444)


def linked_output(d):
    os.mkdir(d.path("real"))
    os.rename(d.path("out.wav"), d.path("real/out.wav"))
    os.chmod(d.path("real/out.wav"), 0o640)
    os.symlink("real/out.wav", d.path("out.wav"))


def hard_linked_output(d):
    os.link(d.path("out.wav"), d.path("second name.wav"))


LONG_NAME = "n" * 250 + ".wav"  # 254 bytes: legal, with no room for a suffix


def cases():
    render = ["render", "{brisvan}", "{in}", "{out}", "--quiet"]
    gain = ["render", "{gain}", "{in}", "{out}", "--quiet", "--tail", "0"]
    more_than_wav_holds = "is longer than a WAV file can hold (4 GB)"

    def rendered(d):
        expect(read_wav(d.path("out.wav"))[4], "an empty render")

    return [
        Case("--state-out naming the input", render + ["--state-out", "{in}"], 2,
             "--state-out must be another file than IN.wav"),
        Case("--state-out naming the output", render + ["--state-out", "{out}"], 2,
             "--state-out must be another file than OUT.wav"),
        Case("--state-out naming the output, neither there yet",
             ["render", "{brisvan}", "{in}", "{dir}/new.wav", "--state-out", "{dir}/./new.wav"], 2,
             "--state-out must be another file than OUT.wav"),
        Case("16-bit output past 4 GB", render + ["--sample-rate", "1536000", "--tail", "800", "--format", "pcm16"],
             1, "cannot write {out}: the render, 1228802400 frames of 2 channels (the input and up to 800 s of tail), "
             + more_than_wav_holds),
        Case("24-bit output past 4 GB", render + ["--sample-rate", "1536000", "--tail", "500", "--format", "pcm24"],
             1, more_than_wav_holds),
        Case("float output past 4 GB", render + ["--sample-rate", "1536000", "--max-tail", "400"], 1,
             more_than_wav_holds),
        Case("a sound file's own sample rate out of range", render, 1,
             "{in}: its sample rate, 2000000000 Hz, lies outside 1000 to 1536000 Hz",
             setup=lambda d: write(d.path("in.wav"), float_wav(signal(64), rate=2000000000))),
        Case("--state-out in a missing folder", render + ["--tail", "0", "--state-out", "{dir}/missing/s.vstpreset"],
             1, "cannot write {dir}/missing/s.vstpreset"),
        Case("12-bit samples in 16-bit containers", gain, 0, setup=odd_bit_depth(12, 2, TWELVE_BIT),
             check=read_as(TWELVE_BIT, 2), writes=["out.wav"]),
        Case("20-bit samples in 24-bit containers", gain, 0, setup=odd_bit_depth(20, 3, TWENTY_BIT),
             check=read_as(TWENTY_BIT, 3), writes=["out.wav"]),
        Case("a chunk of 0xFFFFFFFF bytes", gain, 1, "cannot read {in}", setup=huge_chunk),
        Case("--set above the range", ["state", "save", "{brisvan}", "{preset}", "--set", "Volume=2"], 2,
             'value 2 is outside the range of "Volume" (0.1 to 1)'),
        Case("--set below the range", ["state", "save", "{brisvan}", "{preset}", "--set", "Volume=-5"], 2,
             'value -5 is outside the range of "Volume" (0.1 to 1)'),
        Case("--ramp past the range", render + ["--ramp", "Depth=50@0,500@0.05"], 2,
             'value 500 is outside the range of "Depth" (0 to 100)'),
        Case("a numeric id with a leading zero is decimal",
             ["state", "save", "{brisvan}", "{preset}", "--set", "010=2"], 2,
             'value 2 is outside the range of "VolumeR" (0.1 to 1)'),
        Case("a preset of 3 GB", render + ["--state-in", "{dir}/big.vstpreset"], 1,
             "{dir}/big.vstpreset is too large", setup=sparse("big.vstpreset", 3 << 30)),
        Case("a preset just over 4 GiB", ["state", "load", "{brisvan}", "{dir}/big.vstpreset"], 1,
             "{dir}/big.vstpreset is too large", setup=sparse("big.vstpreset", (4 << 30) + 10)),
        Case("a device as a preset", ["state", "load", "{brisvan}", "/dev/zero"], 1,
             "cannot read /dev/zero: it is not a regular file", linux_only=True),
        Case("a folder as a preset", render + ["--state-in", "{dir}/folder"], 1,
             "cannot read {dir}/folder: it is a folder", setup=folder("folder")),
        Case("a folder as a preset to load", ["state", "load", "{brisvan}", "{dir}/folder"], 1,
             "cannot read {dir}/folder: it is a folder", setup=folder("folder")),
        Case("an output name as long as a name may be",
             ["render", "{brisvan}", "{in}", "{dir}/" + LONG_NAME, "--quiet", "--tail", "0"], 0,
             writes=[LONG_NAME], check=lambda d: read_wav(d.path(LONG_NAME))),
        Case("a read-only output", render + ["--tail", "0"], 1, "cannot write {out}: it is read-only",
             setup=read_only_output),
        Case("a private output stays private", render + ["--tail", "0"], 0, setup=private_output,
             check=lambda d: (rendered(d), expect(mode_of(d.path("out.wav")) == 0o600, "its mode changed")),
             writes=["out.wav"], linux_only=True),
        Case("an output that is a link is written through it", render + ["--tail", "0"], 0,
             setup=linked_output, writes=["real"], linux_only=True,
             check=lambda d: (expect(os.path.islink(d.path("out.wav")), "the link is gone"),
                              read_wav(d.path("real/out.wav")),
                              expect(mode_of(d.path("real/out.wav")) == 0o640, "its mode changed"))),
        Case("an output's second name keeps the old contents", render + ["--tail", "0"], 0,
             setup=hard_linked_output, writes=["out.wav"], linux_only=True,
             check=lambda d: (rendered(d), expect(open(d.path("second name.wav"), "rb").read() == PRECIOUS_RENDER,
                                                  "the second name changed"))),
        Case("--cc at a time past any render", gain + ["--cc", "7=0@1e300"], 0, writes=["out.wav"],
             check=lambda d: expect(read_float_samples(d.path("out.wav")) == read_float_samples(d.path("in.wav")),
                                    "the controller came early")),
    ]


# --- running ---------------------------------------------------------------

class Folder:
    def __init__(self, root, index):
        self.root = os.path.join(root, "case%02d" % index)
        shutil.rmtree(self.root, ignore_errors=True)
        os.makedirs(self.root)

    def path(self, name):
        return os.path.join(self.root, name)


def host_path(options, path):
    """A path as the host takes it: through drive Z: under Wine."""
    return "Z:" + path if options.wine and path.startswith("/") else path


def run(options, args):
    command = ([options.wine] if options.wine else []) + [options.host] + args
    try:
        result = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    except subprocess.TimeoutExpired:
        return -1, "(still running after 60 s: stopped)"
    return result.returncode, result.stderr.decode("utf-8", "replace")


def snapshot(path):
    """What a file holds (its size alone when large), its link if it is one."""
    if os.path.islink(path):
        return "-> " + os.readlink(path)
    if not os.path.isfile(path):
        return None
    size = os.path.getsize(path)
    return open(path, "rb").read() if size < 1 << 20 else size


def run_case(options, index, case):
    d = Folder(options.work, index)
    write(d.path("in.wav"), float_wav(signal(2400)))
    write(d.path("out.wav"), PRECIOUS_RENDER)
    write(d.path("kept.vstpreset"), PRECIOUS_PRESET)
    if case.setup:
        case.setup(d)
    before = {name: snapshot(d.path(name)) for name in os.listdir(d.root)}
    places = {"dir": d.root, "in": d.path("in.wav"), "out": d.path("out.wav"), "preset": d.path("kept.vstpreset")}
    host_places = {key: host_path(options, value) for key, value in places.items()}
    host_places.update(brisvan=host_path(options, options.brisvan), gain=host_path(options, options.gain))
    args = [a.format(**host_places) for a in case.args]
    status, err = run(options, args)

    problems = []
    if status != case.status:
        problems.append("exit status %d, not %d" % (status, case.status))
    message = case.message.format(**host_places)
    if message not in err:
        problems.append("no message \"%s\"" % message)
    for name, contents in before.items():
        if name not in case.writes and snapshot(d.path(name)) != contents:
            problems.append(name + " changed")
    stray = sorted(set(os.listdir(d.root)) - set(before) - set(case.writes))
    if stray:
        problems.append("files left behind: " + ", ".join(stray))
    if not problems and case.check:
        try:
            case.check(d)
        except (AssertionError, OSError) as failure:
            problems.append("check: %s" % failure)
    if problems:
        print("FAIL %s\n  %s\n  %s" % (case.name, " ".join(args), "\n  ".join(problems + [err.strip()])))
        return False
    print("ok   %s" % case.name)
    shutil.rmtree(d.root, ignore_errors=True)
    return True


def edge_samples():
    """Values where a float-to-integer rule shows itself: full scale, past it,
    ties between two steps at 16 and 24 bits, tiny values of either sign."""
    values = [1.0, -1.0, 1.5, -1.5, 0.0, -0.0, 2.3e-10, -2.3e-10, 0.99999994, -0.99999994, float("nan")]
    for k in range(-40, 40):
        values += [(k + 0.5) / 32768, (k + 0.5) / 8388608, k / 65536]
    values += [math.sin(i * 0.37) * 1.1 for i in range(2000)]
    return values + [0.0] * (len(values) % 2)


def same_bytes_as_linux(options):
    """16- and 24-bit renders of the gain plug-in by both builds agree byte
    for byte."""
    native_host = os.path.join(options.native, "tools/vst3host/vst3host")
    native_gain = os.path.join(options.native, "tests/vst3host/HostTestGain.vst3")
    if not (os.access(native_host, os.X_OK) and os.path.isdir(native_gain)):
        print("skip the byte comparison: no Linux host and gain bundle in " + options.native)
        return True
    d = Folder(options.work, 99)
    write(d.path("edges.wav"), float_wav(edge_samples()))
    ok = True
    for fmt in ("pcm16", "pcm24"):
        common = ["--quiet", "--tail", "0", "--format", fmt]
        linux = subprocess.run([native_host, "render", native_gain, d.path("edges.wav"), d.path("linux.wav")] + common)
        status, err = run(options, ["render", host_path(options, options.gain), host_path(options, d.path("edges.wav")),
                                    host_path(options, d.path("windows.wav"))] + common)
        same = linux.returncode == 0 and status == 0 and \
            open(d.path("linux.wav"), "rb").read() == open(d.path("windows.wav"), "rb").read()
        print(("ok   " if same else "FAIL ") + fmt + " files of both builds are the same bytes" + ("" if same else "\n  " + err))
        ok = ok and same
    return ok


def main():
    parser = argparse.ArgumentParser()
    for name in ("host", "brisvan", "gain", "work"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--wine")
    parser.add_argument("--native")
    options = parser.parse_args()
    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.work)
    ok = True
    for index, case in enumerate(cases()):
        if case.linux_only and options.wine:
            continue
        ok = run_case(options, index, case) and ok
    if options.wine and options.native:
        ok = same_bytes_as_linux(options) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
