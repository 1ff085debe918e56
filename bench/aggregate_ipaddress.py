#!/usr/bin/env python3
"""velnorix-cli aggregate in Python's ipaddress, for make bench: reads one
block a line (blank lines and # comments skipped) and prints the fewest CIDR
blocks covering exactly their union, sorted by address, one a line."""
import ipaddress
import sys

lines = (line.strip() for line in sys.stdin)
networks = [ipaddress.ip_network(text) for text in lines if text and not text.startswith('#')]
sys.stdout.write(''.join('%s\n' % block for block in ipaddress.collapse_addresses(networks)))
