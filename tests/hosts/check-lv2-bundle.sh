#!/usr/bin/env bash
# The built LV2 bundle as lilv, the library most LV2 hosts load plug-ins with, reads it:
# lv2ls finds the plug-in by its URI, lv2info shows its identity and ports, and
# lv2-parameters (our lilv-based lister) shows the five parameters with their labels.
#
# Usage: check-lv2-bundle.sh LV2-BUNDLE-FOLDER LV2-PARAMETERS-TOOL
set -u

bundle=$1
lister=$2
uri="urn:telvaro:dither"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The output must hold this line (leading and trailing blanks ignored).
expect_line() {
    local text=$1 line=$2
    if ! sed -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' <<<"$text" | grep -qxF -- "$line"; then
        fail "no line \"$line\""
    fi
}

expect_count() {
    local text=$1 pattern=$2 wanted=$3 what=$4
    local got
    got=$(grep -cE -- "$pattern" <<<"$text")
    [ "$got" -eq "$wanted" ] || fail "$what: $got, expected $wanted"
}

[ -d "$bundle" ] || { echo "FAIL: no LV2 bundle at $bundle"; exit 1; }

# Only the build's LV2 folder: nothing installed on the machine can stand in for it.
export LV2_PATH
LV2_PATH=$(dirname "$bundle")

listed=$(lv2ls) || fail "lv2ls failed"
[ "$listed" = "$uri" ] || fail "lv2ls lists \"$listed\", expected exactly $uri"

info=$(lv2info "$uri") || { echo "FAIL: lv2info cannot read $uri"; exit 1; }
echo "$info"

expect_line "$info" "Name:              Telvaro Dither"
expect_line "$info" "Author:            Telvaro Audio Engineering"
expect_line "$info" "Class:             Plugin"

# Two audio inputs, two audio outputs, in this order, as left and right.
for port in "0 audio_in_1 Input left" "1 audio_in_2 Input right" \
            "2 audio_out_1 Output left" "3 audio_out_2 Output right"; do
    read -r index symbol direction side <<<"$port"
    block=$(awk -v p="Port $index:" '$0 ~ "^\t"p"$" {on=1; next} /^\tPort [0-9]+:$/ {on=0} on' <<<"$info")
    grep -q "lv2core#AudioPort" <<<"$block" || fail "port $index is not an audio port"
    grep -q "lv2core#${direction}Port" <<<"$block" || fail "port $index is not an ${direction,,} port"
    grep -q "Symbol:      $symbol" <<<"$block" || fail "port $index is not $symbol"
    grep -q "port-groups#$side" <<<"$block" || fail "port $index is not the $side channel"
done
expect_count "$info" "lv2core#AudioPort$" 4 "audio ports"

# The host's master bypass: the standard 'enabled' control port, not one of the parameters.
expect_line "$info" "Designation: http://lv2plug.in/ns/lv2core#enabled"

# Version and MIDI from lilv's own description of the plug-in.
description=$(mktemp)
trap 'rm -f "$description"' EXIT
lv2info -p "$description" "$uri" >/dev/null || fail "lv2info -p failed"
grep -q "lv2:minorVersion 0 ;" "$description" || fail "minor version is not 0"
grep -q "lv2:microVersion 10 ;" "$description" || fail "micro version is not 10"
if grep -q "midi#MidiEvent" "$description"; then fail "a port takes or sends MIDI"; fi

# The five parameters: URI, label, default, minimum, maximum.
parameters=$("$lister" "$bundle" "$uri") || fail "lv2-parameters failed"
echo "$parameters"
expect_count "$parameters" "." 5 "parameters"
for row in "bypass|Bypass" "ditherType|Dither Type" "noiseShaping|Noiseshaping Type" \
           "bitDepth|Bitdepth" "ab|AB"; do
    id=${row%%|*}
    label=${row#*|}
    expect_line "$parameters" "$uri:$id"$'\t'"$label"$'\t'"0"$'\t'"0"$'\t'"1"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "LV2 bundle as lilv reads it: all checks passed"
