#!/usr/bin/env bash
# The built VST3 as a host outside JUCE sees it: Ardour's headless scanner loads the
# module, instantiates its classes and reports the plug-in's identity, buses and category.
# The scanner keeps a cache under $HOME; ctest points HOME at the test's own folder.
#
# Usage: check-vst3-scanner.sh VST3-BUNDLE
set -u

bundle=$1
scanner_dir=/usr/lib/ardour7
scanner=$scanner_dir/ardour-vst3-scanner
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expect() {
    grep -qF -- "$2" <<<"$1" || fail "no \"$2\" in the scanner's report"
}

[ -d "$bundle" ] || { echo "FAIL: no VST3 bundle at $bundle"; exit 1; }
[ -x "$scanner" ] || { echo "FAIL: $scanner is missing (Debian package ardour)"; exit 1; }
case "${HOME:-}" in
    */test-home/*) ;;
    *) echo "FAIL: HOME is not a test folder; run this through ctest"; exit 1 ;;
esac

# --force: scan even when an earlier run left a current cache entry.
report=$(LD_LIBRARY_PATH=$scanner_dir "$scanner" --force --verbose "$bundle" 2>&1)
status=$?
echo "$report"
[ "$status" -eq 0 ] || fail "the scanner exited with $status"

expect "$report" "FactoryInfo: 'Telvaro Audio Engineering'"
expect "$report" "Class: 0 'Telvaro Dither' 'Audio Module Class'"
expect "$report" "Found Plugin: Telvaro Dither"

# Ardour's summary of the one effect class: identity, category, stereo in and out, no aux
# buses, no MIDI. The class ID is made from the manufacturer and product codes (TLVA, TLVD);
# hosts store it in their sessions.
summary=$(grep -F "<VST3Info " <<<"$report")
for attribute in 'uid="ABCDEF019182FAEB544C5641544C5644"' 'name="Telvaro Dither"' \
                 'vendor="Telvaro Audio Engineering"' 'category="Fx|Mastering"' 'version="1.0.10"' \
                 'n_inputs="2"' 'n_outputs="2"' 'n_aux_inputs="0"' 'n_aux_outputs="0"' \
                 'n_midi_inputs="0"' 'n_midi_outputs="0"'; do
    grep -qF -- "$attribute" <<<"$summary" || fail "the plug-in's summary lacks $attribute"
done
expect_count=$(grep -c "<VST3Info " <<<"$report")
[ "$expect_count" -eq 1 ] || fail "$expect_count effect classes, expected 1"

# Main buses only, of two channels each.
expect "$report" "VST3: media: kAudio dir: kInput type: kMain n_busses: 1"
expect "$report" "VST3: media: kAudio dir: kOutput type: kMain n_busses: 1"
[ "$(grep -c -- '- bus: 0 count: 2' <<<"$report")" -eq 2 ] || fail "the main buses are not both stereo"
expect "$report" "VST3: media: kEvent dir: kInput type: kMain n_busses: 0"
expect "$report" "VST3: media: kEvent dir: kOutput type: kMain n_busses: 0"

# The cache went to the test's HOME and nowhere else.
saved=$(sed -n 's/.*Saved VST3 plugin cache to //p' <<<"$report")
case "$saved" in
    "$HOME"/*) ;;
    *) fail "the scanner wrote its cache to \"$saved\", outside the test HOME" ;;
esac

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "VST3 as Ardour's scanner reads it: all checks passed"
