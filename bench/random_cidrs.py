#!/usr/bin/env python3
"""Prints COUNT random IPv4 CIDR blocks, one a line, the same lines for the
same SEED. KIND any (the default): any address, any prefix length from 0 to
32. KIND routes: prefix lengths weighted as in a routing table, each block's
network address with no host bits set.

usage: bench/random_cidrs.py COUNT SEED [any|routes]"""
import random
import sys

# Prefix lengths per million routes, shaped like a full routing table: most at
# /24, then /22, /23, /20 and /16. The few short blocks are as rare as there,
# so that the union leaves most of the long ones standing.
ROUTE_LENGTHS = {
    8: 15, 9: 15, 10: 40, 11: 100, 12: 300, 13: 500, 14: 1000, 15: 1730,
    16: 15000, 17: 8000, 18: 12000, 19: 14000, 20: 40000, 21: 14000, 22: 110000, 23: 90000, 24: 678800,
    25: 2000, 26: 2000, 27: 1500, 28: 1500, 29: 2000, 30: 2000, 31: 500, 32: 3000}


def any_blocks(generator, count):
    for _ in range(count):
        address = generator.getrandbits(32)
        yield address, generator.randint(0, 32)


def route_blocks(generator, count):
    lengths = generator.choices(list(ROUTE_LENGTHS), weights=list(ROUTE_LENGTHS.values()), k=count)
    for prefix in lengths:
        host_bits = 32 - prefix
        yield generator.getrandbits(32) >> host_bits << host_bits, prefix


count, seed = int(sys.argv[1]), int(sys.argv[2])
kind = sys.argv[3] if len(sys.argv) > 3 else 'any'
blocks = {'any': any_blocks, 'routes': route_blocks}[kind](random.Random(seed), count)
sys.stdout.write(''.join('%d.%d.%d.%d/%d\n' % (address >> 24, address >> 16 & 255, address >> 8 & 255, address & 255, prefix)
                         for address, prefix in blocks))
