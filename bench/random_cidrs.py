#!/usr/bin/env python3
"""Prints COUNT random CIDR blocks, one a line, the same lines for the same
SEED. KIND any (the default): any IPv4 address, any prefix length from 0 to
32. KIND routes: IPv4 prefix lengths weighted as in a routing table, each
block's network address with no host bits set. KIND routes6: the same for
IPv6, networks inside 2000::/3, written as RFC 5952 has them.

usage: bench/random_cidrs.py COUNT SEED [any|routes|routes6]"""
import ipaddress
import random
import sys

# Prefix lengths per million routes, shaped like a full routing table: most at
# /24, then /22, /23, /20 and /16. The few short blocks are as rare as there,
# so that the union leaves most of the long ones standing.
ROUTE_LENGTHS = {
    8: 15, 9: 15, 10: 40, 11: 100, 12: 300, 13: 500, 14: 1000, 15: 1730,
    16: 15000, 17: 8000, 18: 12000, 19: 14000, 20: 40000, 21: 14000, 22: 110000, 23: 90000, 24: 678800,
    25: 2000, 26: 2000, 27: 1500, 28: 1500, 29: 2000, 30: 2000, 31: 500, 32: 3000}

# The same for the IPv6 table: most at /48, then /32, /44, /40, /36, /29, /47,
# /46 and /28; a few /64 and longer, a few from /16 to /27.
ROUTE_LENGTHS_6 = {
    16: 100, 17: 50, 18: 50, 19: 100, 20: 300, 21: 150, 22: 300, 23: 300, 24: 700, 25: 300, 26: 500, 27: 700,
    28: 15000, 29: 32000, 30: 6000, 31: 5000, 32: 125000, 33: 9000, 34: 9000, 35: 7000, 36: 31000, 37: 3500,
    38: 6000, 39: 4500, 40: 58000, 41: 4000, 42: 11000, 43: 4500, 44: 72000, 45: 10000, 46: 20000, 47: 21000,
    48: 530600, 49: 500, 50: 500, 52: 1500, 56: 3000, 60: 1000, 64: 3000, 96: 100, 112: 100, 124: 200, 126: 300,
    127: 200, 128: 1950}


def any_blocks(generator, count):
    for _ in range(count):
        address = generator.getrandbits(32)
        yield address, generator.randint(0, 32)


def route_blocks(generator, count, lengths=ROUTE_LENGTHS, space=ipaddress.ip_network('0.0.0.0/0')):
    """Networks inside space, with no host bits set."""
    width = space.max_prefixlen
    prefixes = generator.choices(list(lengths), weights=list(lengths.values()), k=count)
    for prefix in prefixes:
        host_bits = width - prefix
        address = int(space.network_address) | generator.getrandbits(width - space.prefixlen)
        yield address >> host_bits << host_bits, prefix


def ipv6_route_blocks(generator, count):
    return route_blocks(generator, count, ROUTE_LENGTHS_6, ipaddress.ip_network('2000::/3'))


def ipv4_lines(blocks):
    return ('%d.%d.%d.%d/%d\n' % (address >> 24, address >> 16 & 255, address >> 8 & 255, address & 255, prefix)
            for address, prefix in blocks)


def ipv6_lines(blocks):
    return ('%s/%d\n' % (ipaddress.IPv6Address(address).compressed, prefix) for address, prefix in blocks)


KINDS = {'any': (any_blocks, ipv4_lines), 'routes': (route_blocks, ipv4_lines), 'routes6': (ipv6_route_blocks, ipv6_lines)}
count, seed = int(sys.argv[1]), int(sys.argv[2])
blocks, lines = KINDS[sys.argv[3] if len(sys.argv) > 3 else 'any']
sys.stdout.write(''.join(lines(blocks(random.Random(seed), count))))
