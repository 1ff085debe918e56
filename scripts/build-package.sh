#!/usr/bin/env bash
# Builds the Debian source package and the binary packages velnorix and
# velnorix-cli with dpkg-buildpackage, from a copy of the source in FOLDER:
#   build-package.sh FOLDER
# The copy holds what git tracks and what it would track (uncommitted changes
# too, ignored files such as build trees not), so the source package is the
# project and nothing else, and dpkg-buildpackage leaves its files in FOLDER,
# not beside the clone. FOLDER is emptied first. DEB_BUILD_OPTIONS passes
# through (`nocheck` skips the tests).
set -euo pipefail
folder=$1
cd "$(dirname "$0")/.."

version=$(dpkg-parsechangelog --show-field Version)
source=$folder/velnorix-$version
rm -rf "$folder"
mkdir -p "$source"
# Files deleted but not yet committed are left out.
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
        if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
    done |
    tar --create --null --files-from=- | tar --extract --directory="$source"
# Its modes are those git knows, 644 and 755, whatever the umask of the clone
# and of the build, so that the source package comes out the same too.
chmod -R u+rwX,go=rX "$source"
cd "$source"
dpkg-buildpackage -us -uc --jobs-try="${JOBS:-2}"
