#!/usr/bin/env python3
"""Writes a measurement file of COMPONENTS checked components of POINTS points each."""
import struct
import sys


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: make-lby.py COMPONENTS POINTS OUT.lby")
    components, points, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    data = bytearray(b"MORVANTE.LB.".ljust(15, b"\0"))
    data += struct.pack("<hi", 2, components)
    for c in range(components):
        data += ("B%d" % (c + 1)).encode().ljust(32, b"\0")
        data += ("%d层板" % (c + 1)).encode("gbk").ljust(256, b"\0")
        data += struct.pack("<iiiBi", 120, 8, -5, 1, points)
        data += struct.pack("<%di" % points, *[110 + (c * 7 + k) % 25 for k in range(points)])
        data += struct.pack("<%di" % points, *range(1, points + 1))
    with open(out, "wb") as f:
        f.write(data)


main()
