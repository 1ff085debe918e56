#!/usr/bin/env python3
"""velnorix-cli aggregate in Python's ipaddress, for make bench: reads one
block a line (blank lines and # comments skipped) and prints the fewest CIDR
blocks covering exactly their union, sorted by address, one a line: the IPv4
ones first, then the IPv6 ones in RFC 5952 form, as collapse_addresses takes
one family at a time."""
import ipaddress
import sys

families = {ipaddress.IPv4Network: [], ipaddress.IPv6Network: []}
for line in sys.stdin:
    text = line.strip()
    if text and not text.startswith('#'):
        # Chosen by the text: ip_network would try IPv4 first and fail on each IPv6 line.
        family = ipaddress.IPv6Network if ':' in text else ipaddress.IPv4Network
        families[family].append(family(text))
sys.stdout.write(''.join('%s\n' % block for networks in families.values()
                         for block in ipaddress.collapse_addresses(networks)))
