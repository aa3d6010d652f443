#!/usr/bin/python3
"""Points a Windows executable's delay-import directory entry at its table
of delay-import descriptors, which Debian 12's linker builds but does not
enter (the entry stays 0, and tools that list a program's libraries miss the
delay-loaded ones). The table's place comes from the linker's map: the
descriptors (__DELAY_IMPORT_DESCRIPTOR_*) and, right after them, the
all-zero one that ends the table (kDelayImportEnd). Also sets the header's
checksum again. Needs Debian's python3-pefile.

Usage: set_delay_import_directory.py EXE MAP
"""

import re
import sys

import pefile

DESCRIPTOR_SIZE = 32


def symbols(map_path):
    """The addresses of the descriptors and of the table's end, from the map."""
    line = re.compile(r"^\s+0x([0-9a-f]+)\s+(__DELAY_IMPORT_DESCRIPTOR_\S+|kDelayImportEnd)$")
    descriptors, end = [], None
    with open(map_path, encoding="utf-8", errors="replace") as lines:
        for text in lines:
            match = line.match(text)
            if not match:
                continue
            address = int(match.group(1), 16)
            if match.group(2) == "kDelayImportEnd":
                end = address
            else:
                descriptors.append(address)
    return sorted(set(descriptors)), end


def main(exe, map_path):
    descriptors, end = symbols(map_path)
    if not descriptors or end is None:
        sys.exit(f"{map_path}: no delay-import descriptors or no end of their table")
    table = descriptors[0]
    expected = [table + DESCRIPTOR_SIZE * k for k in range(len(descriptors) + 1)]
    if descriptors + [end] != expected:
        sys.exit(f"{map_path}: the delay-import descriptors and their end are not one table")
    pe = pefile.PE(exe, fast_load=True)
    entry = pe.OPTIONAL_HEADER.DATA_DIRECTORY[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT"]]
    entry.VirtualAddress = table - pe.OPTIONAL_HEADER.ImageBase
    entry.Size = end + DESCRIPTOR_SIZE - table
    pe.OPTIONAL_HEADER.CheckSum = pe.generate_checksum()
    data = pe.write()
    pe.close()
    with open(exe, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: set_delay_import_directory.py EXE MAP")
    main(sys.argv[1], sys.argv[2])
