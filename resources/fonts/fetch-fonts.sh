#!/usr/bin/env bash
# Fetches the four Source Sans Pro faces that the plug-in embeds (Regular, Italic, Bold,
# Bold Italic) from the npm package source-sans-pro at a pinned version, checks them against
# the checksums recorded beside this script and places them in download/, where the build
# looks for them. The build itself never reaches the network.
#
# Safe to run again: faces already in place with the recorded checksums are kept as they are,
# without asking the registry.
set -euo pipefail

package=source-sans-pro
version=3.6.0
faces=(SourceSansPro-Regular.ttf SourceSansPro-It.ttf SourceSansPro-Bold.ttf SourceSansPro-BoldIt.ttf)

here="$(cd "$(dirname "$0")" && pwd)"
sums="$here/SHA256SUMS"
dest="$here/download"

# Prints the recorded checksum of one file named in SHA256SUMS.
recorded_sum() {
    awk -v name="$1" '$2 == name { print $1 }' "$sums"
}

# Checks the named files in a folder against the recorded checksums; quiet on success.
verify_in() {
    local folder="$1"; shift
    local name expected actual ok=0
    for name in "$@"; do
        expected="$(recorded_sum "$name")"
        if [ -z "$expected" ]; then
            echo "fetch-fonts: no checksum recorded for $name" >&2
            return 1
        fi
        if [ ! -f "$folder/$name" ]; then
            ok=1
            continue
        fi
        actual="$(sha256sum "$folder/$name" | cut -d' ' -f1)"
        if [ "$actual" != "$expected" ]; then
            echo "fetch-fonts: checksum mismatch for $name" >&2
            echo "  expected $expected" >&2
            echo "  found    $actual" >&2
            ok=1
        fi
    done
    return $ok
}

# The licence shipped in the repository must be the one that comes with the package.
if ! verify_in "$here" LICENSE.md 2>/dev/null; then
    echo "fetch-fonts: $here/LICENSE.md differs from the recorded licence" >&2
    exit 1
fi

if verify_in "$dest" "${faces[@]}" 2>/dev/null; then
    echo "fetch-fonts: Source Sans Pro $version already in place in $dest"
    exit 0
fi

if ! command -v npm >/dev/null 2>&1; then
    echo "fetch-fonts: npm is needed to fetch $package@$version (Debian: apt-get install npm)" >&2
    exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "fetch-fonts: fetching $package@$version"
(cd "$work" && npm pack --silent "$package@$version" >/dev/null)
tarball="$work/$package-$version.tgz"
if [ ! -f "$tarball" ]; then
    echo "fetch-fonts: npm did not produce $package-$version.tgz" >&2
    exit 1
fi

members=(package/LICENSE.md)
for face in "${faces[@]}"; do
    members+=("package/TTF/$face")
done
tar -xzf "$tarball" -C "$work" "${members[@]}"

staged="$work/staged"
mkdir -p "$staged"
for face in "${faces[@]}"; do
    cp "$work/package/TTF/$face" "$staged/$face"
done
cp "$work/package/LICENSE.md" "$staged/LICENSE.md"

if ! verify_in "$staged" "${faces[@]}" LICENSE.md; then
    echo "fetch-fonts: the fetched package does not match the recorded checksums; nothing placed" >&2
    exit 1
fi
mkdir -p "$dest"
for face in "${faces[@]}"; do
    cp "$staged/$face" "$dest/$face.part"
    mv -f "$dest/$face.part" "$dest/$face"
done
# The faces travel with their licence wherever they are copied.
cp "$here/LICENSE.md" "$dest/LICENSE.md"

echo "fetch-fonts: placed ${faces[*]} in $dest"
