#!/usr/bin/env python3
"""Prints COUNT random IPv4 CIDR blocks, one a line: any address, any prefix
length from 0 to 32, the same lines for the same SEED.

usage: bench/random_cidrs.py COUNT SEED"""
import random
import sys

count, seed = int(sys.argv[1]), int(sys.argv[2])
generator = random.Random(seed)
lines = []
for _ in range(count):
    address = generator.getrandbits(32)
    prefix = generator.randint(0, 32)
    lines.append('%d.%d.%d.%d/%d\n' % (address >> 24, address >> 16 & 255, address >> 8 & 255, address & 255, prefix))
sys.stdout.write(''.join(lines))
