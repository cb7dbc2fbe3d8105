#!/usr/bin/env python3
# Writes the seed corpus of the save-file reader fuzzer into corpus/nrbf/: a valid player
# record, truncations of it, a root of another class, a string root and a system class root.
# Run from anywhere: python3 fuzz/make_nrbf_corpus.py
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "nrbf")


def lps(text):
    data = text.encode("utf-8")
    n, prefix = len(data), b""
    while n >= 0x80:
        prefix += bytes([(n & 0x7F) | 0x80])
        n >>= 7
    return prefix + bytes([n]) + data


def i32(v):
    return struct.pack("<i", v)


def header(root=1):
    return b"\x00" + i32(root) + i32(-1) + i32(1) + i32(0)


def library(lid=2, name="Pindrow"):
    return b"\x0c" + i32(lid) + lps(name)


def klass(name, members, oid=1, lib=2):
    out = b"\x05" + i32(oid) + lps(name) + i32(len(members))
    out += b"".join(lps(m) for m, _, _ in members)
    out += bytes(b for _, b, _ in members)
    out += bytes(p for _, b, p in members if b == 0)
    return out + i32(lib)


PLAYER = [("level", 0, 8), ("highscore", 0, 8), ("coins", 0, 8), ("maxEnergy", 0, 11),
          ("energyFillrate", 0, 11), ("maxSpeed", 0, 11), ("acceleration", 0, 11),
          ("deceleration", 0, 11), ("vibration", 0, 1), ("tutorialPlayed", 0, 1), ("failCounter", 0, 8)]


def player_values(level=3, highscore=120, coins=45):
    return (i32(level) + i32(highscore) + i32(coins) + struct.pack("<5f", 10.0, 0.5, 7.25, 2.0, 3.0)
            + b"\x01\x01" + i32(0))


def main():
    os.makedirs(OUT, exist_ok=True)
    valid = header() + library() + klass("PlayerData", PLAYER) + player_values() + b"\x0b"
    seeds = {
        "valid.save": valid,
        "truncated-header.save": valid[:9],
        "truncated-library.save": valid[:24],
        "truncated-members.save": valid[:120],
        "truncated-values.save": valid[:210],
        "no-end.save": valid[:-1],
        "other-class.save": header() + library(2, "Other") + klass(
            "Settings", [("volume", 0, 11), ("name", 1, 0), ("when", 0, 13)])
            + struct.pack("<f", 0.5) + b"\x06" + i32(5) + lps("Ada") + i32(0) + i32(0) + b"\x0b",
        "string-root.save": header() + b"\x06" + i32(1) + lps("hello") + b"\x0b",
        "system-class.save": header() + b"\x04" + i32(1) + lps("System.Int32") + i32(1) + lps("m_value")
            + b"\x00\x08" + i32(42) + b"\x0b",
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
